/*
 * Works out from the platform's records and the day's own counts what seven reports ought to show,
 * drives the controllers behind them and compares the two. theDayInTheReports picks the day's
 * session, then runs the checks one after another; each reads the platform through get or state,
 * sets the period on its controller, waits for the answer and sums the rows into maps. Amounts are
 * compared as whole cents, so equality is exact. Differences and summary lines gather in one
 * shared Findings; a check that cannot go on writes its reason and returns, and the next still
 * runs.
 */
#pragma once

// The owner reads the restaurant's day in the reports after the closing, as the staff opens
// them: each report's controller (or its screen) on the period of the day, and each figure it
// shows held against what the day booked and what the platform keeps, to the cent. Nothing
// expected here is read from the report under test.

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>

#include "e2e/restaurant_day_shift.h"
#include "features/caixa/controllers/caixa_report_controller.h"
#include "features/caixa/domain/models/caixa_session_model.h"
#include "features/caixa/domain/models/caixa_transacao_model.h"
#include "features/commission/controllers/commission_controller.h"
#include "features/expense/controllers/despesa_report_controller.h"
#include "features/expense/domain/models/despesa_report_result_model.h"
#include "features/neighborhood_report/controllers/neighborhood_report_controller.h"
#include "features/neighborhood_report/domain/models/neighborhood_report_model.h"
#include "features/print_job/controllers/print_job_activity.h"
#include "features/print_job/domain/models/print_job_report_model.h"
#include "features/reports/controllers/order_report_controller.h"
#include "features/reports/controllers/report_controller.h"
#include "features/reports/controllers/totals_openings.h"
#include "features/reports/controllers/totals_report_controller.h"
#include "features/reports/domain/models/food_report_model.h"
#include "features/reports/domain/models/order_report_item.h"
#include "features/service_fee/controllers/service_fee_controller.h"
#include "helper/get_di.h"
#include "helper/text/date_basis.h"
#include "support/double_control.h"
#include "support/task_runner.h"
#include "util/json.h"

namespace RestaurantDay {

// What the day was, as the test counted it, for the reports to be held against.
struct TheDay final {
    // The moment the day began on the PCs' clock, which the platform started at.
    QDateTime start;
    // Its sums per method, its top-ups and its withdrawals have to be in cents, since they are
    // compared with cents unconverted.
    Booked booked;
    // The tables' bills the cashier closed in the evening.
    int closedBills = 0;
    // The platform's orders of the day are taken to have consecutive ids: with 500 here and 12
    // below, they are 500 to 511.
    qint64 firstPlatformOrder = 0;
    int platformOrders = 0;
    // Jobs in the platform's queue with a lower id than this count as the day's reprints.
    qint64 firstPlatformJob = 0;
    // How many of those reprints the print-job report has to list, no more and no fewer.
    int queuedJobs = 0;
};

namespace Reports {

// The sanitized build on two busy cores: a report answers well within it, or never.
constexpr int answerBudgetMs = 90'000;

// Amounts come as numbers or as text, so 12.5 and "12.50" have to end as the same cents. Null, any
// other kind of value and text that is no number give 0.
inline qint64 centsOf(const Json& value) {
    if (value.is_number()) return cents(value.get<double>());
    if (value.is_string())
        return cents(QString::fromStdString(value.get<std::string>()).toDouble());
    return 0;
}

// An absent key, a null and a value that is not text all give an empty string, so callers need no
// check of their own; passed on to dayOf, it becomes an invalid date.
inline QString textOf(const Json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                                 : QString();
}

// The first ten characters are the date in "2024-05-01 13:45:00" and in "2024-05-01T13:45:00"
// alike. A text without a date there gives an invalid QDate, which Qt orders before every valid
// one.
inline QDate dayOf(const QString& stamp) {
    return QDate::fromString(stamp.left(10), Qt::ISODate);
}

// QString::number ignores the locale: the text has a decimal point and no thousands separator.
inline QString moneyOf(qint64 amount) {
    return QString::number(money(amount), 'f', 2);
}

// A failure names the report and what differs; the figures are written as the reports show them.
struct Findings final {
    // One text per difference; an empty list at the end is what makes the whole reading pass.
    QStringList wrong;
    // Figures for the person who reads the test's output; nothing is decided on them.
    QStringList summary;

    // T is deduced from both values, so they must have exactly the same type: an int against a
    // qint64 does not compile, hence the casts at the calls. A new type also needs its own
    // textOfValue.
    template <class T>
    void expect(const QString& what, const T& shown, const T& expected) {
        if (shown != expected)
            wrong << QStringLiteral("%1: the report shows %2, the day holds %3")
                         .arg(what, textOfValue(shown), textOfValue(expected));
    }

    static QString textOfValue(qint64 value) { return QString::number(value); }
    static QString textOfValue(int value) { return QString::number(value); }
    // Writes a map as {sangria dinheiro 5000, venda dinheiro 12000}, with amounts in plain cents.
    // QMap walks its keys in order, so the shown and the expected text line up.
    static QString textOfValue(const QMap<QString, qint64>& values) {
        QStringList parts;
        for (auto it = values.begin(); it != values.end(); ++it)
            parts << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
};

// Every movement the platform's register holds, of every session, as its own ledger lists them.
inline QList<Json> ledgerOfEverySession(DoubleControl& platform, Json& sessions) {
    // The history gives the sessions, then one request per session gives its movements. The
    // sessions go back to the caller as well, who needs the dates of one of them.
    QList<Json> movements;
    const Json history = platform.get(QStringLiteral("/api/v1/vendor/caixa/historico"));
    // An answer that is no object leaves an empty array, so the loop below and the caller's search
    // simply find nothing.
    sessions = history.is_object() ? history.value("caixas", Json::array()) : Json::array();
    for (const Json& session : sessions) {
        const Json ledger =
            platform.get(QStringLiteral("/api/v1/vendor/caixa/transacoes?session_id=%1")
                             .arg(session.value("id", qint64(0))));
        // An answer without a ledger adds no movement, and the loop goes on to the next session.
        if (!ledger.is_object()) continue;
        for (const Json& m : ledger.value("transacoes", Json::array())) movements.append(m);
    }
    return movements;
}

// The cash transaction report over the days the platform dated the day's session in: its count,
// its totals and its rows per kind and method are every movement the platform dated in those
// days, and the day's session's rows are what the day booked.
inline void cashReport(DoubleControl& platform, const TheDay& day, qint64 sessionId,
                       Findings& findings) {
    // Declared out here because `ours` points into it: it must neither change nor go away while
    // that pointer is in use.
    Json sessions;
    const QList<Json> everyMovement = ledgerOfEverySession(platform, sessions);
    const Json* ours = nullptr;
    for (const Json& session : sessions)
        if (session.value("id", qint64(0)) == sessionId) ours = &session;
    if (!ours) {
        findings.wrong
            << QStringLiteral("cash report: the platform holds no session %1").arg(sessionId);
        return;
    }
    // The period comes from the platform's own stamps, not from the PC's clock: a session opened
    // on the 1st and closed after midnight gives the 1st to the 2nd.
    const QDate opened = dayOf(textOf(*ours, "opened_at"));
    const QDate closed = dayOf(textOf(*ours, "closed_at"));
    // A session still open has no closing stamp, so its date is invalid and there is no period to
    // ask for.
    if (!opened.isValid() || !closed.isValid()) {
        findings.wrong << QStringLiteral("cash report: the day's session is not closed");
        return;
    }
    int inPeriod = 0;
    int ofTheSession = 0;
    // The first two maps take the movements of all sessions in the period, the third those of the
    // day's session alone. They are compared apart because the report is asked by date and can
    // list other sessions too.
    QMap<QString, qint64> byKind;
    QMap<QString, qint64> byKindAndMethod;
    QMap<QString, qint64> sessionByKindAndMethod;
    for (const Json& m : everyMovement) {
        const QDate at = dayOf(textOf(m, "created_at"));
        // Both end days belong to the period. A movement without a readable date is skipped here
        // as well, since an invalid date is before `opened`.
        if (at < opened || at > closed) continue;
        ++inPeriod;
        const QString kind = textOf(m, "tipo");
        // Kind, a space, method, as in "venda dinheiro". The booked and the shown maps build their
        // keys the same way, and a movement without a method keeps the trailing space in both.
        const QString key = kind + QLatin1Char(' ') + textOf(m, "metodo_pagamento");
        byKind[kind] += centsOf(m.value("valor", Json()));
        byKindAndMethod[key] += centsOf(m.value("valor", Json()));
        // This comes after the period's sums on purpose: another session's movement counts for the
        // period and stops here.
        if (m.value("caixa_session_id", qint64(0)) != sessionId) continue;
        ++ofTheSession;
        sessionByKindAndMethod[key] += centsOf(m.value("valor", Json()));
    }
    // What the day booked, per kind and method, as the test counted it.
    QMap<QString, qint64> booked;
    // The ledger holds counter sales and table payments under the same kind, "venda", so both
    // loops add to the same keys: 30000 at the counter and 20000 at the tables in one method make
    // 50000.
    for (auto it = day.booked.salesByMethod.begin(); it != day.booked.salesByMethod.end(); ++it)
        booked[QStringLiteral("venda ") + it.key()] += it.value();
    for (auto it = day.booked.tablePaidByMethod.begin(); it != day.booked.tablePaidByMethod.end();
         ++it)
        booked[QStringLiteral("venda ") + it.key()] += it.value();
    // Without the test, a day with no top-up would still get a key with 0 in the map, and maps
    // with different keys are not equal even when the extra amount is 0.
    if (day.booked.topUps) booked[QStringLiteral("suprimento dinheiro")] += day.booked.topUps;
    if (day.booked.withdrawals)
        booked[QStringLiteral("sangria dinheiro")] += day.booked.withdrawals;

    // The controller comes from the shared registry, so the period set here stays on it after this
    // check.
    CaixaReportController& report = Get::find<CaixaReportController>();
    // The end is given as midnight at the start of the closing day, yet the expected figures hold
    // that whole day: the comparison needs the report to read the end as a date and not as a
    // moment.
    report.setDateRange(QDateTime(opened, QTime(0, 0)), QDateTime(closed, QTime(0, 0)));
    // The wait runs the event loop, which the answer needs in order to arrive. It asks for a
    // result as well as the end of loading, as not loading does not by itself mean that something
    // came.
    if (!QTest::qWaitFor([&report] { return !report.isLoading() && report.transacoes(); },
                         answerBudgetMs)) {
        findings.wrong << QStringLiteral("cash report: page 1 never came");
        return;
    }
    // A missing total becomes -1, which no count can equal, so it is reported as a difference
    // instead of passing for an empty report.
    findings.expect(QStringLiteral("cash report: movements"), report.totalLinhas().value_or(-1),
                    qint64(inPeriod));
    findings.expect(QStringLiteral("cash report: sales"), cents(report.somaVendas()),
                    byKind.value(QStringLiteral("venda")));
    findings.expect(QStringLiteral("cash report: top-ups"), cents(report.somaEntradas()),
                    byKind.value(QStringLiteral("suprimento")));
    findings.expect(QStringLiteral("cash report: withdrawals"), cents(report.somaSaidas()),
                    byKind.value(QStringLiteral("sangria")));
    // The export is compared with the whole period's count, so it has to bring all the rows and
    // not just the page shown.
    const QList<CaixaTransacaoModel> rows = awaitTask(report.fetchExportRows());
    QMap<QString, qint64> shown;
    QMap<QString, qint64> shownOfTheSession;
    int rowsOfTheSession = 0;
    for (const CaixaTransacaoModel& row : rows) {
        const QString key = row.tipo.value_or(QString()) + QLatin1Char(' ') +
                            row.metodoPagamento.value_or(QString());
        shown[key] += cents(row.valor.value_or(0));
        if (row.caixaSessionId != sessionId) continue;
        ++rowsOfTheSession;
        shownOfTheSession[key] += cents(row.valor.value_or(0));
    }
    // rows.size() is a qsizetype; the cast gives it the type of the counter it is compared with.
    findings.expect(QStringLiteral("cash report: rows exported"), int(rows.size()), inPeriod);
    findings.expect(QStringLiteral("cash report: per kind and method"), shown, byKindAndMethod);
    findings.expect(QStringLiteral("cash report: the session's rows"), rowsOfTheSession,
                    ofTheSession);
    findings.expect(QStringLiteral("cash report: the session per kind and method"),
                    shownOfTheSession, sessionByKindAndMethod);
    // The checks above hold the report against the platform, whose records could themselves lack a
    // sale. This one holds it against what the test booked, so a movement lost before the report
    // was asked shows up too.
    findings.expect(QStringLiteral("cash report: the session against the day's bookings"),
                    shownOfTheSession, booked);
    // Written even when a figure above differed, so the numbers stand beside the failure; the
    // early returns leave it out.
    findings.summary << QStringLiteral(
                            "reports: cash %1 movements from %2 to %3 (%4 of the day's session), "
                            "sales R$ %5, top-ups R$ %6, withdrawals R$ %7")
                            .arg(report.totalLinhas().value_or(-1))
                            .arg(opened.toString(Qt::ISODate), closed.toString(Qt::ISODate))
                            .arg(rowsOfTheSession)
                            .arg(moneyOf(cents(report.somaVendas())),
                                 moneyOf(cents(report.somaEntradas())),
                                 moneyOf(cents(report.somaSaidas())));
}

// One employee's figures of a fee kind, in cents: pending and paid.
struct EarningSums final {
    qint64 pending = 0;
    qint64 paid = 0;
    // A count of records, not an amount.
    qint64 orders = 0;
    // QMap's comparison relies on this. It goes member by member, so 500 pending and 0 paid
    // differs from 0 pending and 500 paid although the total is the same.
    bool operator==(const EarningSums&) const = default;
};

// The platform's records of a fee kind dated in the period, per employee, voided ones left out.
inline QMap<qint64, EarningSums> recordsOfThePeriod(DoubleControl& platform, const char* kind,
                                                    const char* amountKey, QDate from, QDate to) {
    // `kind` is the last part of the state's path and `amountKey` the field with the money, so one
    // function serves both service fees and commissions.
    QMap<qint64, EarningSums> sums;
    for (const Json& record :
         platform.state(QStringLiteral("table_closing/") + QString::fromLatin1(kind))) {
        const QDate at = dayOf(textOf(record, "created_at"));
        if (at < from || at > to) continue;
        const QString status = textOf(record, "status");
        // Left before the map is touched: an employee whose records were all voided gets no entry,
        // where an entry of zeros would make the maps differ.
        if (status == QLatin1String("voided")) continue;
        // The first access creates the employee's entry with zeros. Of what remains, a record that
        // is not "paid" counts as pending, whatever its status says.
        EarningSums& sum = sums[record.value("employee_id", qint64(0))];
        (status == QLatin1String("paid") ? sum.paid : sum.pending) +=
            centsOf(record.value(amountKey, Json()));
        ++sum.orders;
    }
    return sums;
}

// Puts the report's answer in the shape recordsOfThePeriod gives, so the two compare directly.
// Lines are assigned, not added: a second line for the same employee would replace the first.
inline QMap<qint64, EarningSums> shownSums(const StaffEarningSummaryResponse& response) {
    QMap<qint64, EarningSums> sums;
    for (const StaffEarningSummary& line : response.summary)
        sums[line.employeeId] = {cents(line.pendingAmount), cents(line.paidAmount),
                                 line.totalOrders};
    return sums;
}

// Amounts are in cents here, as in "#7 3 orders, 1250 pending, 0 paid".
inline QString textOfSums(const QMap<qint64, EarningSums>& sums) {
    QStringList parts;
    for (auto it = sums.begin(); it != sums.end(); ++it)
        parts << QStringLiteral("#%1 %2 orders, %3 pending, %4 paid")
                     .arg(it.key())
                     .arg(it->orders)
                     .arg(it->pending)
                     .arg(it->paid);
    return parts.join(QStringLiteral("; "));
}

// Pending and paid together, as the reports' total is expected to be; 1250 pending and 500 paid
// give 1750.
inline qint64 totalOf(const QMap<qint64, EarningSums>& sums) {
    qint64 total = 0;
    for (const EarningSums& sum : sums) total += sum.pending + sum.paid;
    return total;
}

// The service-fee and commission reports and the overall summary of the day: each employee's
// figures are the records the tables' closings wrote that day, and the summary adds the two.
inline void feeReports(DoubleControl& platform, QDate today, Findings& findings) {
    // Start and end are the same midnight, which stands for one whole day, as the records are
    // picked from `today` to `today`.
    const QDateTime from(today, QTime(0, 0));
    const QDateTime to(today, QTime(0, 0));
    const QMap<qint64, EarningSums> fees =
        recordsOfThePeriod(platform, "service-fees", "fee_amount", today, today);
    const QMap<qint64, EarningSums> commissions =
        recordsOfThePeriod(platform, "commissions", "commission_amount", today, today);

    // Both controllers are used through StaffEarningReport, so the same steps check the two
    // reports and only the expected map and the name change.
    const auto read = [&findings](StaffEarningReport& report, const QDateTime& first,
                                  const QDateTime& last, const QString& name,
                                  const QMap<qint64, EarningSums>& expected) {
        // The controller is shared and could hold a filter from earlier use, while the expected
        // map has all employees.
        report.dropEmployeeFilter();
        report.setDateRange(first, last);
        // The summary is asked for and awaited explicitly after the range is set, so what is read
        // next belongs to this period.
        awaitTask(report.fetchSummary());
        if (!report.summaryResponse()) {
            findings.wrong << name + QStringLiteral(": no summary came");
            return;
        }
        const QMap<qint64, EarningSums> shown = shownSums(*report.summaryResponse());
        if (shown != expected)
            findings.wrong << QStringLiteral("%1: the report shows %2, the day holds %3")
                                  .arg(name, textOfSums(shown), textOfSums(expected));
        // The total is the answer's own field, held against the sum of the records: lines that are
        // all right do not prove it.
        findings.expect(name + QStringLiteral(": total"), cents(report.summaryResponse()->total),
                        totalOf(expected));
    };
    read(Get::find<ServiceFeeController>(), from, to, QStringLiteral("service-fee report"), fees);
    read(Get::find<CommissionController>(), from, to, QStringLiteral("commission report"),
         commissions);

    // Each opening of the summary makes its own controller, as the screen's does.
    const std::unique_ptr<TotalsReportController> opened(
        Get::find<TotalsOpenings>().newReport(Clock::now()));
    // `opened` owns the controller until the function returns, so this reference and the one the
    // wait's lambda holds stay valid.
    TotalsReportController& totals = *opened;
    totals.setDateRange(from, to);
    if (!QTest::qWaitFor([&totals] { return !totals.isLoading() && totals.feeSummary(); },
                         answerBudgetMs)) {
        findings.wrong << QStringLiteral("overall summary: no answer came");
        return;
    }
    QMap<qint64, qint64> shownTotals;
    for (const EmployeeTotals& line : totals.lines())
        shownTotals[line.employeeId] += cents(line.grandTotal());
    // Adding joins the two kinds: 500 in fees and 300 in commissions give the employee one entry
    // of 800, and whoever has just one of them still gets an entry.
    QMap<qint64, qint64> expectedTotals;
    for (auto it = fees.begin(); it != fees.end(); ++it)
        expectedTotals[it.key()] += it->pending + it->paid;
    for (auto it = commissions.begin(); it != commissions.end(); ++it)
        expectedTotals[it.key()] += it->pending + it->paid;
    // Findings can write maps with text keys, so the employee ids are turned into text before the
    // comparison.
    QMap<QString, qint64> shownText;
    QMap<QString, qint64> expectedText;
    for (auto it = shownTotals.begin(); it != shownTotals.end(); ++it)
        shownText[QString::number(it.key())] = it.value();
    for (auto it = expectedTotals.begin(); it != expectedTotals.end(); ++it)
        expectedText[QString::number(it.key())] = it.value();
    findings.expect(QStringLiteral("overall summary per employee"), shownText, expectedText);
    // The amounts here are the expected ones, added up from the platform's records, not those the
    // reports showed.
    findings.summary << QStringLiteral(
                            "reports: service fee R$ %1 for %2 waiters, commissions R$ %3 for %4 "
                            "employees, overall R$ %5")
                            .arg(moneyOf(totalOf(fees)))
                            .arg(fees.size())
                            .arg(moneyOf(totalOf(commissions)))
                            .arg(commissions.size())
                            .arg(moneyOf(totalOf(fees) + totalOf(commissions)));
}

// The print-job report of the day: every job the platform's queue dated today, printed, failed
// or still waiting, as the queue holds it; the day's own jobs (the reprints and the platform's
// orders') each once.
inline void printJobReport(DoubleControl& platform, const TheDay& day, QDate today,
                           Findings& findings) {
    // Expected jobs are kept both as counts per status and as a set of ids, because each catches
    // what the other misses.
    QMap<QString, qint64> expected;
    QSet<qint64> expectedIds;
    // Gathered without looking at the date. The last check intersects them with the ids the report
    // listed, so a reprint that the report leaves out lowers the count and is found.
    QSet<qint64> reprints;
    // Used for both of the platform's lists. A job must be in just one of them: in both, its
    // status would be counted twice while its id stayed single in the set.
    const auto take = [&](const Json& job) {
        if (dayOf(textOf(job, "created_at")) != today) return;
        ++expected[textOf(job, "status")];
        expectedIds.insert(job.value("id", qint64(0)));
    };
    for (const Json& job : platform.state(QStringLiteral("print_queue/jobs"))) {
        take(job);
        if (job.value("id", qint64(0)) < day.firstPlatformJob)
            reprints.insert(job.value("id", qint64(0)));
    }
    // These rows count as jobs of the day but are not looked at for reprints, which are taken from
    // the queue's list.
    for (const Json& row : platform.state(QStringLiteral("print_queue/report"))) take(row);
    const QList<PrintJobReportModel> jobs =
        awaitTask(Get::find<PrintJobActivity>().jobsOfPeriod(today, today));
    QMap<QString, qint64> shown;
    QSet<qint64> shownIds;
    int twice = 0;
    for (const PrintJobReportModel& job : jobs) {
        ++shown[job.status];
        // Looked up before the id is inserted, so the first listing does not count: a job listed
        // three times adds 2.
        if (shownIds.contains(job.id)) ++twice;
        shownIds.insert(job.id);
        // A failed job has to tell its reason, whatever the counts say.
        if (job.status == QLatin1String("failed") && !job.errorMessage)
            findings.wrong
                << QStringLiteral("print-job report: job %1 failed without its reason").arg(job.id);
    }
    findings.expect(QStringLiteral("print-job report: jobs per status"), shown, expected);
    findings.expect(QStringLiteral("print-job report: jobs listed twice"), twice, 0);
    // Equal counts can hide a swap: job 12 listed in place of job 11 with the same status leaves
    // the counts per status right and only the ids differ.
    if (shownIds != expectedIds)
        findings.wrong << QStringLiteral("print-job report: %1 jobs listed, %2 of the day")
                              .arg(shownIds.size())
                              .arg(expectedIds.size());
    // The reprints put in at midday are the day's as well: none of them is missing.
    findings.expect(QStringLiteral("print-job report: the day's reprints"),
                    int((shownIds & reprints).size()), day.queuedJobs);
    // The last figure is what remains: of 20 jobs with 15 done and 2 failed, 3 are otherwise.
    findings.summary << QStringLiteral(
                            "reports: print jobs %1 of the day: %2 printed, %3 failed, "
                            "%4 otherwise")
                            .arg(jobs.size())
                            .arg(shown.value(QStringLiteral("done")))
                            .arg(shown.value(QStringLiteral("failed")))
                            .arg(jobs.size() - shown.value(QStringLiteral("done")) -
                                 shown.value(QStringLiteral("failed")));
}

// An order's kind as the day tells them apart: a sale of the counter, a table's bill, or an order
// that came by delivery.
inline QString kindOf(const QString& type, bool onATable) {
    // Whatever is not "pos" is a delivery, an empty type included; the table matters for "pos"
    // orders alone.
    if (type != QLatin1String("pos")) return QStringLiteral("delivery");
    return onATable ? QStringLiteral("table") : QStringLiteral("counter");
}

// A count and an amount in cents. The neighbourhood report uses it too, for deliveries and their
// fees.
struct OrderSums final {
    int count = 0;
    qint64 amount = 0;
    bool operator==(const OrderSums&) const = default;
};

// Writes entries such as "table delivered: 4 R$ 210.00", in the order of the keys.
inline QString textOfOrders(const QMap<QString, OrderSums>& sums) {
    QStringList parts;
    for (auto it = sums.begin(); it != sums.end(); ++it)
        parts
            << QStringLiteral("%1: %2 R$ %3").arg(it.key()).arg(it->count).arg(moneyOf(it->amount));
    return parts.join(QStringLiteral(", "));
}

// Every order the platform keeps, and the days it dated the day's orders in (the platform's
// orders, the counter's sales and the tables' orders).
struct OrdersOfTheDay final {
    // All orders of the platform, older ones included: the days below narrow nothing here, and the
    // callers filter for themselves.
    QList<Json> orders;
    // The lines of each order placed at the counter or the tables, by the order's id.
    QMap<qint64, Json> placedLines;
    // Both days stay invalid when no order of the day is found, which is how the callers tell that
    // there is nothing to compare.
    QDate first;
    QDate last;
};

// The end is exclusive: from 500 with 12 orders, 511 belongs and 512 does not. With 0 orders no id
// fits.
inline bool isPlatformOrder(const TheDay& day, qint64 id) {
    return id >= day.firstPlatformOrder && id < day.firstPlatformOrder + day.platformOrders;
}

// The platform keeps its orders in two places of its state. This joins them in one list and keeps
// the lines of the placed ones aside, as those lie beside the order and not inside it.
inline OrdersOfTheDay ordersOfTheDay(DoubleControl& platform, const TheDay& day) {
    OrdersOfTheDay out;
    for (const Json& order : platform.state(QStringLiteral("orders"))) out.orders.append(order);
    // Kept in a variable because items() below only refers to the object and does not hold it.
    const Json placed = platform.state(QStringLiteral("placed_orders"));
    if (placed.is_object())
        for (const auto& [id, record] : placed.items()) {
            // The test must come before record["order"]: on a constant object, nlohmann's
            // operator[] may not be used with a key that is absent.
            if (!record.is_object() || !record.contains("order")) continue;
            out.orders.append(record["order"]);
            out.placedLines.insert(record["order"].value("id", qint64(0)),
                                   record.value("details", Json::array()));
        }
    for (const Json& order : out.orders) {
        // An order that came by delivery has to be one of the day's run of ids, so older ones do
        // not stretch the period; "pos" orders all count towards it.
        if (textOf(order, "order_type") != QLatin1String("pos") &&
            !isPlatformOrder(day, order.value("id", qint64(0))))
            continue;
        const QDate at = dayOf(textOf(order, "created_at"));
        // The first order needs the validity test: an invalid date is before all valid ones, so no
        // date would ever be earlier and `first` would stay unset.
        if (!out.first.isValid() || at < out.first) out.first = at;
        if (!out.last.isValid() || at > out.last) out.last = at;
    }
    return out;
}

// The order report over the days the platform dated the day's orders in (the platform's orders,
// the counter's sales and the tables' orders): its counts and totals per kind and status are the
// orders the platform holds for those days, each counter sale's order is there once with what
// the register took for it, and each platform order of the day once.
inline void orderReport(DoubleControl& platform, const TheDay& day, qint64 sessionId,
                        Findings& findings) {
    const OrdersOfTheDay ofTheDay = ordersOfTheDay(platform, day);
    // Without a day to ask for, the report is not opened at all; foodReport counts on this finding
    // and stays silent in the same case.
    if (!ofTheDay.first.isValid()) {
        findings.wrong << QStringLiteral("order report: the platform holds no order of the day");
        return;
    }
    const QList<Json>& orders = ofTheDay.orders;
    const QDate first = ofTheDay.first;
    const QDate last = ofTheDay.last;
    QMap<QString, OrderSums> expected;
    qint64 expectedCount = 0;
    // The report splits its totals in two, so tables and counter share `mesa`, while the rows
    // further down keep the three kinds apart.
    qint64 mesa = 0;
    qint64 delivery = 0;
    qint64 mesaReceived = 0;
    qint64 deliveryReceived = 0;
    for (const Json& order : orders) {
        const QDate at = dayOf(textOf(order, "created_at"));
        // Any order dated within these days is expected, not just the day's own, since the report
        // is asked by date and cannot tell them apart.
        if (at < first || at > last) continue;
        ++expectedCount;
        // A table number that is absent or null marks a sale of the counter.
        const QString kind =
            kindOf(textOf(order, "order_type"), !order.value("table_number", Json()).is_null());
        // The key joins kind and status, as in "table delivered", so an order in the right kind
        // but the wrong status still shows as a difference.
        OrderSums& sum = expected[kind + QLatin1Char(' ') + textOf(order, "order_status")];
        ++sum.count;
        const qint64 amount = centsOf(order.value("order_amount", Json()));
        sum.amount += amount;
        const bool paid = textOf(order, "payment_status") == QLatin1String("paid");
        (kind == QLatin1String("delivery") ? delivery : mesa) += 1;
        // Received amounts take paid orders alone, whereas the counts and the amounts per status
        // take the unpaid ones too.
        if (paid) (kind == QLatin1String("delivery") ? deliveryReceived : mesaReceived) += amount;
    }
    // What the register took for each counter sale's order, as its own ledger holds it.
    QMap<qint64, qint64> takenFor;
    const Json ledger = platform.get(
        QStringLiteral("/api/v1/vendor/caixa/transacoes?session_id=%1").arg(sessionId));
    // Both branches give a Json by value, which the loop keeps alive until it ends.
    for (const Json& m :
         ledger.is_object() ? ledger.value("transacoes", Json::array()) : Json::array()) {
        // Payments of tables are sales in the ledger too and are told apart by a description that
        // begins with "Mesa "; what remains is the counter's.
        if (textOf(m, "tipo") != QLatin1String("venda") ||
            textOf(m, "descricao").startsWith(QStringLiteral("Mesa ")))
            continue;
        const Json order = m.value("order_id", Json());
        // A sale that placed no order has no number here and is left out. The amounts add up
        // because one sale can be paid in parts: 3000 in one method and 2000 in another make 5000
        // for the order.
        if (order.is_number_integer())
            takenFor[order.get<qint64>()] += centsOf(m.value("valor", Json()));
    }

    OrderReportController& report = Get::find<OrderReportController>();
    // The expected orders were picked by their creation date, so the report has to date them on
    // the matching basis. It is set before the range, whose task is the one awaited.
    report.setDateBasis(DateBasis::lancamento);
    awaitTask(report.setDateRange(QDateTime(first, QTime(0, 0)), QDateTime(last, QTime(0, 0))));
    findings.expect(QStringLiteral("order report: orders"), report.totalSize().value_or(-1),
                    expectedCount);
    findings.expect(QStringLiteral("order report: table and counter orders"), report.mesaCount(),
                    mesa);
    findings.expect(QStringLiteral("order report: delivery orders"), report.deliveryCount(),
                    delivery);
    findings.expect(QStringLiteral("order report: received on table and counter orders"),
                    cents(report.mesaReceivedAmount()), mesaReceived);
    findings.expect(QStringLiteral("order report: received on delivery orders"),
                    cents(report.deliveryReceivedAmount()), deliveryReceived);
    const QList<OrderExportRow> rows = awaitTask(report.fetchExportRows());
    QMap<QString, OrderSums> shown;
    QMap<qint64, int> seen;
    int platformShown = 0;
    int billsShown = 0;
    QMap<qint64, qint64> counterShown;
    for (const OrderExportRow& row : rows) {
        // An empty table number in a row counts as none, like the null on the platform's side.
        const QString kind = kindOf(row.orderType.value_or(QString()),
                                    row.tableNumber.has_value() && !row.tableNumber->isEmpty());
        OrderSums& sum = shown[kind + QLatin1Char(' ') + row.orderStatus.value_or(QString())];
        ++sum.count;
        sum.amount += cents(row.orderAmount.value_or(0));
        const qint64 id = row.orderId.value_or(0);
        // A row without an id is counted under 0.
        ++seen[id];
        if (isPlatformOrder(day, id)) ++platformShown;
        // A bill that ended: a table's order both delivered and paid. This count goes to the
        // summary and is not compared.
        if (kind == QLatin1String("table") && row.orderStatus == QStringLiteral("delivered") &&
            row.paymentStatus == QStringLiteral("paid"))
            ++billsShown;
        // Assigned, not added: an order listed twice keeps its own amount here and is caught by
        // the check on `seen`.
        if (kind == QLatin1String("counter")) counterShown[id] = cents(row.orderAmount.value_or(0));
    }
    if (shown != expected)
        findings.wrong << QStringLiteral("order report: the rows show %1, the platform holds %2")
                              .arg(textOfOrders(shown), textOfOrders(expected));
    int twice = 0;
    // Counts orders and not surplus rows: an order listed three times adds 1.
    for (const int times : seen) twice += times > 1;
    findings.expect(QStringLiteral("order report: orders listed twice"), twice, 0);
    findings.expect(QStringLiteral("order report: the platform's orders of the day"), platformShown,
                    day.platformOrders);
    // Each counter sale that placed an order has it once, for what the register took.
    QStringList unlike;
    // An order the report does not list reads as -1, so it differs from whatever the register
    // took, even from 0.
    for (auto it = takenFor.begin(); it != takenFor.end(); ++it)
        if (counterShown.value(it.key(), -1) != it.value())
            unlike << QStringLiteral("#%1 (register %2, report %3)")
                          .arg(it.key())
                          .arg(it.value())
                          .arg(counterShown.value(it.key(), -1));
    if (!unlike.isEmpty())
        findings.wrong << QStringLiteral("order report: counter sales unlike the register: ") +
                              unlike.join(QStringLiteral(", "));
    // The other direction: the loop above cannot notice a counter order with no sale behind it. A
    // counter order dated in these days therefore needs a sale in this session's ledger.
    QStringList orphans;
    for (auto it = counterShown.begin(); it != counterShown.end(); ++it)
        if (!takenFor.contains(it.key())) orphans << QStringLiteral("#%1").arg(it.key());
    if (!orphans.isEmpty())
        findings.wrong << QStringLiteral("order report: counter orders of no sale: ") +
                              orphans.join(QStringLiteral(", "));
    findings.summary << QStringLiteral("reports: orders %1 from %2 to %3: %4")
                            .arg(report.totalSize().value_or(-1))
                            .arg(first.toString(Qt::ISODate), last.toString(Qt::ISODate),
                                 textOfOrders(shown));
    // The first figure can be lower than the second, as sales without an order number are not in
    // `takenFor`.
    findings.summary << QStringLiteral(
                            "  %1 of the %2 counter sales placed their order, each once for what "
                            "the register took; %3 platform orders; %4 of the %5 closed bills "
                            "ended and paid")
                            .arg(takenFor.size())
                            .arg(day.booked.sales)
                            .arg(platformShown)
                            .arg(billsShown)
                            .arg(day.closedBills);
}

// Units sold and their amount in cents, for one product name.
struct FoodSums final {
    qint64 units = 0;
    qint64 amount = 0;
    bool operator==(const FoodSums&) const = default;
};

// Writes entries such as "Suco 3 (2700)", the units first and then the cents.
inline QString textOfFoods(const QMap<QString, FoodSums>& sums) {
    QStringList parts;
    for (auto it = sums.begin(); it != sums.end(); ++it)
        parts << QStringLiteral("%1 %2 (%3)").arg(it.key()).arg(it->units).arg(it->amount);
    return parts.join(QStringLiteral(", "));
}

// The food report over the days of the day's orders: each product's units and amount are what
// the counter's sales took as the register holds their items, and what the tables' and the
// platform's orders of the day hold, cancelled ones left out.
inline void foodReport(DoubleControl& platform, const TheDay& day, qint64 sessionId,
                       Findings& findings) {
    const OrdersOfTheDay ofTheDay = ordersOfTheDay(platform, day);
    // No finding is written here: orderReport runs before this check and has already named the
    // same lack.
    if (!ofTheDay.first.isValid()) return;
    // Written in the layout of the platform's stamps so that plain text comparison follows time:
    // "2024-05-01 09:00:00" is before "2024-05-01 10:30:00". It keeps out table and platform
    // orders made before the day began, even on the same date.
    const QString since = day.start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QMap<QString, FoodSums> expected;
    // Products are joined by name, the key the report's rows are read with further down; two
    // products of one name become one entry on both sides.
    const auto add = [&expected](const QString& name, qint64 units, qint64 amount) {
        FoodSums& sum = expected[name];
        sum.units += units;
        sum.amount += amount;
    };
    // The counter: each sale's items once, however many methods paid it.
    const Json ledger = platform.get(
        QStringLiteral("/api/v1/vendor/caixa/transacoes?session_id=%1").arg(sessionId));
    // The description identifies a sale. One paid in two methods has two movements with the same
    // description, and its items are taken from the first alone; two separate sales must not share
    // one.
    QSet<QString> salesSeen;
    int counterSales = 0;
    for (const Json& m :
         ledger.is_object() ? ledger.value("transacoes", Json::array()) : Json::array()) {
        const QString sale = textOf(m, "descricao");
        if (textOf(m, "tipo") != QLatin1String("venda") ||
            sale.startsWith(QStringLiteral("Mesa ")) || salesSeen.contains(sale))
            continue;
        salesSeen.insert(sale);
        ++counterSales;
        // An item's subtotal is already the amount of the whole line, so it is not multiplied by
        // the quantity.
        for (const Json& item : m.value("itens", Json::array()))
            add(textOf(item, "nome"), item.value("quantidade", qint64(0)),
                centsOf(item.value("subtotal", Json())));
    }
    // The tables' and the platform's orders of the day, as the platform holds their lines.
    for (const Json& order : ofTheDay.orders) {
        const qint64 id = order.value("id", qint64(0));
        const bool table = textOf(order, "order_type") == QLatin1String("pos") &&
                           !order.value("table_number", Json()).is_null();
        // A counter sale's order is passed over here because its items were just taken from the
        // ledger and would count twice.
        if ((!table && !isPlatformOrder(day, id)) || textOf(order, "created_at") < since) continue;
        const QString status = textOf(order, "order_status");
        if (status == QLatin1String("canceled") || status == QLatin1String("refunded") ||
            status == QLatin1String("failed"))
            continue;
        // A table's lines were kept aside by ordersOfTheDay, a platform order carries its own. An
        // id without lines gives null, which the loop below turns into an empty array.
        const Json lines = table ? ofTheDay.placedLines.value(id) : order.value("details", Json());
        for (const Json& line : lines.is_array() ? lines : Json::array()) {
            // A line without a quantity is one unit. The price is for one unit, so it is
            // multiplied first and turned into cents afterwards: 3 at 12.90 make 3870.
            const qint64 units = line.value("quantity", qint64(1));
            add(textOf(line.value("food_details", Json::object()), "name"), units,
                cents(line.value("price", 0.0) * double(units)));
        }
    }

    ReportController& report = Get::find<ReportController>();
    report.setFoodDateRange(ofTheDay.first, ofTheDay.last);
    // A page has come when the list is longer than the `had` rows before and no further page is
    // loading. Length alone could be seen while the load is still ending.
    const auto pageCame = [&report](qsizetype had) {
        return QTest::qWaitFor(
            [&] {
                return report.foods() && report.foods()->size() > had && !report.foodPaginate();
            },
            answerBudgetMs);
    };
    if (!pageCame(0)) {
        findings.wrong << QStringLiteral("food report: page 1 never came");
        return;
    }
    // foodPageSize is used as the number of foods in all, not as rows per page: with 25 and pages
    // of 10, the list grows to 10, 20 and 25 and the loop ends. A turn either makes the list
    // longer or returns, so it cannot go round for ever.
    while (report.foods()->size() < report.foodPageSize().value_or(0)) {
        // Read before the next page is asked for, or the wait would have nothing to measure the
        // growth against.
        const qsizetype had = report.foods()->size();
        report.loadNextFoodPage();
        if (!pageCame(had)) {
            findings.wrong
                << QStringLiteral("food report: page %1 never came").arg(report.foodOffset());
            return;
        }
    }
    QMap<QString, FoodSums> shown;
    // Added rather than assigned, so a name listed twice shows up as too many units instead of
    // hiding behind its last row.
    for (const Foods& food : *report.foods()) {
        FoodSums& sum = shown[food.name.value_or(QString())];
        sum.units += food.totalOrderCount.value_or(0);
        sum.amount += cents(food.totalAmountSold.value_or(0));
    }
    if (shown != expected)
        findings.wrong << QStringLiteral("food report: the report shows %1, the day sold %2")
                              .arg(textOfFoods(shown), textOfFoods(expected));
    // The summary's totals are those of the report's rows, not the expected ones.
    qint64 units = 0;
    qint64 amount = 0;
    for (const FoodSums& sum : shown) {
        units += sum.units;
        amount += sum.amount;
    }
    findings.summary << QStringLiteral(
                            "reports: food %1 products, %2 units, R$ %3 (the counter's %4 sales, "
                            "the tables' and the platform's orders)")
                            .arg(shown.size())
                            .arg(units)
                            .arg(moneyOf(amount))
                            .arg(counterSales);
}

// The expense report of the day's session: its withdrawals are the drawer's withdrawals the day
// booked, each once, in the back end's total.
inline void expenseReport(DoubleControl& platform, const TheDay& day, qint64 sessionId,
                          Findings& findings) {
    const Json ledger = platform.get(
        QStringLiteral("/api/v1/vendor/caixa/transacoes?session_id=%1").arg(sessionId));
    // The number of withdrawals comes from the register's ledger, and their amount from what the
    // day booked: the report is held against two separate sources.
    int withdrawals = 0;
    for (const Json& m :
         ledger.is_object() ? ledger.value("transacoes", Json::array()) : Json::array())
        withdrawals += textOf(m, "tipo") == QLatin1String("sangria");
    DespesaReportController& report = Get::find<DespesaReportController>();
    // The list has to be loaded first, because the filter below takes a session's model from it
    // and not just an id.
    awaitTask(report.loadSessoes());
    std::optional<CaixaSessionModel> session;
    for (const CaixaSessionModel& listed : report.sessoes().value_or(QList<CaixaSessionModel>{}))
        if (listed.id == sessionId) session = listed;
    if (!session) {
        findings.wrong << QStringLiteral("expense report: the day's session is not on its list");
        return;
    }
    // No load is asked for here; the wait below relies on the choice of the session to bring its
    // rows.
    report.toggleCaixaSession(*session);
    if (!QTest::qWaitFor([&report] { return !report.isLoading() && report.items(); },
                         answerBudgetMs)) {
        findings.wrong << QStringLiteral("expense report: page 1 never came");
        return;
    }
    const QList<DespesaItem> rows = awaitTask(report.fetchExportRows());
    qint64 shownWithdrawals = 0;
    int shownCount = 0;
    // Rows of all kinds that count in the total, not just withdrawals, to be held against the
    // total the back end gives.
    qint64 counted = 0;
    QSet<QString> uids;
    for (const DespesaItem& row : rows) {
        if (row.countsInTotalOrTrue()) counted += cents(row.amount.value_or(0));
        // Rows without a uid share the empty one, so two of them already count as a row listed
        // twice.
        uids.insert(row.uid.value_or(QString()));
        // The total and the uids above need all the rows, so the other kinds are dropped only from
        // here on.
        if (row.kind != QStringLiteral("sangria")) continue;
        ++shownCount;
        shownWithdrawals += cents(row.amount.value_or(0));
    }
    findings.expect(QStringLiteral("expense report: the session's withdrawals"), shownWithdrawals,
                    day.booked.withdrawals);
    findings.expect(QStringLiteral("expense report: withdrawals listed"), shownCount, withdrawals);
    // Surplus rows are the rows less the distinct uids: 9 rows with 8 uids give 1.
    findings.expect(QStringLiteral("expense report: rows listed twice"),
                    int(rows.size() - uids.size()), 0);
    findings.expect(QStringLiteral("expense report: rows"), report.totalSize().value_or(-1),
                    qint64(rows.size()));
    findings.expect(QStringLiteral("expense report: total"), cents(report.totalDespesas()),
                    counted);
    findings.summary << QStringLiteral(
                            "reports: expenses of the day's session %1 rows, R$ %2 "
                            "(withdrawals %3, R$ %4)")
                            .arg(rows.size())
                            .arg(moneyOf(cents(report.totalDespesas())))
                            .arg(shownCount)
                            .arg(moneyOf(shownWithdrawals));
}

// The neighbourhood delivery-fee report of the day: per neighbourhood (and for the addresses that
// matched none) the deliveries the platform holds for the day, its made-up history and its own
// delivery orders with a matched neighbourhood, cancelled ones left out.
inline void neighbourhoodReport(DoubleControl& platform, QDate today, Findings& findings) {
    QMap<QString, OrderSums> expected;
    // The day is compared as ISO text, the form of the history's `placed` and of the first ten
    // characters of an order's stamp.
    const QString day = today.toString(Qt::ISODate);
    // A name that is not text, such as null, goes under the report's own label for unmatched
    // addresses, so both sides use the same key for them.
    const auto take = [&](const Json& name, const QString& placed, const Json& fee) {
        if (placed != day) return;
        OrderSums& sum = expected[name.is_string() ? QString::fromStdString(name.get<std::string>())
                                                   : NeighborhoodReportSummary::unmatchedName];
        ++sum.count;
        sum.amount += centsOf(fee);
    };
    for (const Json& row : platform.state(QStringLiteral("neighborhood_history")))
        take(row.value("neighborhood", Json()), textOf(row, "placed"),
             row.value("delivery_charge", Json()));
    for (const Json& order : platform.state(QStringLiteral("orders"))) {
        const QString status = textOf(order, "order_status");
        // The key's presence and its value mean different things: an order without the key is left
        // out, while one that has it as null counts as unmatched. The test also makes the direct
        // access by key below valid.
        if (textOf(order, "order_type") != QLatin1String("delivery") ||
            !order.contains("matched_neighborhood") || status == QLatin1String("canceled") ||
            status == QLatin1String("refunded") || status == QLatin1String("failed"))
            continue;
        take(order["matched_neighborhood"], textOf(order, "created_at").left(10),
             order.value("delivery_charge", Json()));
    }
    NeighborhoodReportController& report = Get::find<NeighborhoodReportController>();
    // The deliveries above were picked by the day they were placed, so the report must go by the
    // matching date.
    report.setDateBasis(DateBasis::lancamento);
    report.setDateRange(QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(0, 0)));
    if (!QTest::qWaitFor([&report] { return !report.isLoading() && report.response(); },
                         answerBudgetMs)) {
        findings.wrong << QStringLiteral("neighbourhood report: no answer came");
        return;
    }
    QMap<QString, OrderSums> shown;
    for (const NeighborhoodReportSummary& row : report.response()->summary) {
        OrderSums& sum = shown[row.neighborhood];
        // The count is narrowed to int because OrderSums, borrowed from the order report, holds it
        // so.
        sum.count += int(row.totalOrders);
        sum.amount += cents(row.totalDeliveryFee);
    }
    if (shown != expected)
        findings.wrong << QStringLiteral(
                              "neighbourhood report: the report shows %1, the day holds %2")
                              .arg(textOfOrders(shown), textOfOrders(expected));
    // The answer's own totals are checked apart from its rows: rows that match do not prove the
    // totals sent beside them.
    qint64 fees = 0;
    int deliveries = 0;
    for (const OrderSums& sum : expected) {
        fees += sum.amount;
        deliveries += sum.count;
    }
    findings.expect(QStringLiteral("neighbourhood report: deliveries"),
                    report.response()->totalOrders, qint64(deliveries));
    findings.expect(QStringLiteral("neighbourhood report: fees"),
                    cents(report.response()->totalDeliveryFee), fees);
    // Deliveries and fees are the expected figures, the number of neighbourhoods is that of the
    // report's rows; the unmatched addresses count as one of them if listed.
    findings.summary << QStringLiteral(
                            "reports: neighbourhood fees %1 deliveries in %2 "
                            "neighbourhoods, R$ %3")
                            .arg(deliveries)
                            .arg(shown.size())
                            .arg(moneyOf(fees));
}

}  // namespace Reports

// Every report of the day, read by the owner after the closing; the reason of each figure that
// differs, empty when every report holds the day. The figures go to `summary`.
inline QString theDayInTheReports(DoubleControl& platform, const TheDay& day,
                                  QStringList& summary) {
    Reports::Findings findings;
    // Read once, so the fee, print-job and neighbourhood checks all ask for the same day even if
    // midnight passes while they run.
    const QDate today = Clock::now().date();
    // The day's session is the last the register opened.
    qint64 sessionId = 0;
    const Json history = platform.get(QStringLiteral("/api/v1/vendor/caixa/historico"));
    // Ids are taken to grow with each opening, so the highest is the last. With no history the id
    // stays 0, and the cash report then writes that there is no such session.
    for (const Json& session :
         history.is_object() ? history.value("caixas", Json::array()) : Json::array())
        sessionId = std::max(sessionId, session.value("id", qint64(0)));
    Reports::cashReport(platform, day, sessionId, findings);
    Reports::feeReports(platform, today, findings);
    Reports::printJobReport(platform, day, today, findings);
    // This has to come before the food report, which returns without a word when the day has no
    // order and leaves that finding to this one.
    Reports::orderReport(platform, day, sessionId, findings);
    Reports::foodReport(platform, day, sessionId, findings);
    Reports::expenseReport(platform, day, sessionId, findings);
    Reports::neighbourhoodReport(platform, today, findings);
    // Appended, so the lines the caller already gathered stay; this happens whether or not a
    // figure differed.
    summary << findings.summary;
    // One difference per line, which makes the text empty exactly when nothing was written to
    // `wrong`.
    return findings.wrong.join(QLatin1Char('\n'));
}

}  // namespace RestaurantDay
