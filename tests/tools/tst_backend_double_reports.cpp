/*
 * Reads the double's large reports through the program's own repositories and checks paging,
 * filters and totals against each other. initTestCase starts one double and one signed-in client
 * for the class; each test then builds the repository it needs on that client and only reads, so
 * the tests do not depend on one another's data. Expected dates are counted from
 * DoubleProgram::fixtureMoment(), not from the clock. The expense tests use the unpaged export as
 * the reference for what the paged list reports.
 */
#include <QtTest>

#include <QTemporaryDir>

#include <cmath>

#include "api/api_client.h"
#include "features/access_control/domain/repositories/access_control_repository.h"
#include "features/expense/domain/repositories/despesa_report_repository.h"
#include "features/reports/domain/repositories/report_repository.h"
#include "support/api_fixture.h"
#include "support/double_program.h"
#include "support/fake_secret_store.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace BackendDoubleReportsTest {

namespace {

// A minute for each answer: the double is a program of its own, and on a loaded machine its
// first answers come slowly.
constexpr int answerMs = 60'000;

// The fifth of March 2024 becomes 2024-03-05, the form in which every period in these tests is
// sent.
QString day(const QDate& date) {
    return date.toString(Qt::ISODate);
}

// The widest filter the tests use, which matches all 3,000 expenses. The filter test starts from
// it and narrows it, so a change here shifts both expense tests.
DespesaReportFilters wholePeriod() {
    DespesaReportFilters filters;
    filters.from = QStringLiteral("2020-01-01");
    filters.to = day(DoubleProgram::fixtureMoment().date());
    filters.tipos = DespesaKind::all();
    return filters;
}

// Amounts are summed as whole cents, so thousands of additions gather no floating-point error.
// Rounding matters: 0.29 * 100 is slightly below 29 as a double, and a plain cast would give 28.
qint64 cents(double amount) {
    return std::llround(amount * 100);
}

}  // namespace

// The standalone double's busy reports as the program reads them: three thousand expenses paged,
// filtered and totalled alike by the list and its export, and two months of authorisations.
class TestBackendDoubleReports : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    DoubleProgram _double;
    std::unique_ptr<PreferencesStore> _store;
    std::unique_ptr<FakeSecretStore> _secrets;
    // Constructed from _store and _secrets, so it is declared after them and destroyed before
    // them.
    std::unique_ptr<ApiClient> _client;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(_double.start(), qPrintable(_double.error()));
        _store = std::make_unique<PreferencesStore>(_dir.path() + "/settings.ini");
        _secrets = std::make_unique<FakeSecretStore>();
        // The token goes in before the client is built, so it is there whenever the client looks
        // for one.
        _secrets->values.insert(AppConstants::tokenKey, "token-do-teste");
        _client = std::make_unique<ApiClient>(_double.baseUrl(), *_store, _secrets.get(),
                                              ApiFixture::fastOptions());
        _snackbar = std::make_unique<RecordingSnackbarSink>();
    }
    void cleanupTestCase() {
        _client.reset();
        _double.stop();
    }

    // Pages of 20 out of 3,000, the last one short; the first page's totals are those of the
    // export's rows: those that count, the sales cancelled without a refund apart.
    void theExpensesArePagedAndTotalledAsTheirExport() {
        DespesaReportRepository repository(*_client);
        const auto first = awaitTask(repository.getDespesas(wholePeriod(), 1), answerMs);
        QVERIFY(first);
        QCOMPARE(first->totalSize, std::optional<qint64>(3000));
        QCOMPARE(first->items->size(), 20);
        const auto last = awaitTask(repository.getDespesas(wholePeriod(), 150), answerMs);
        QVERIFY(last);
        QCOMPARE(last->items->size(), 20);
        // 3,000 rows at 20 a page make exactly 150 pages, so page 150 is still full and page 151
        // is the first without rows. It must come back as an empty list, not as a failed read.
        const auto beyond = awaitTask(repository.getDespesas(wholePeriod(), 151), answerMs);
        QVERIFY(beyond && beyond->items->isEmpty());

        const QList<DespesaItem> all = awaitTask(repository.getDespesasExport(wholePeriod()),
                                                 answerMs);
        QCOMPARE(all.size(), 3000);
        qint64 counted = 0;
        qint64 informative = 0;
        int withoutFlag = 0;
        for (const DespesaItem& row : all) {
            // The kind is tested before the flag, so a row of this kind goes to the informative
            // sum whatever its flag says. A row of another kind whose flag is false enters neither
            // sum.
            if (row.kind == QStringLiteral("cancelado_sem_estorno"))
                informative += cents(*row.amount);
            else if (row.countsInTotalOrTrue())
                counted += cents(*row.amount);
            if (!row.countsInTotal) ++withoutFlag;
        }
        // The totals came with a page of 20 rows but must equal the sums over all 3,000, so they
        // describe the whole period and not the page.
        QCOMPARE(cents(*first->totalDespesas), counted);
        QCOMPARE(cents(*first->totalInformativo), informative);
        // Without such a row the comparison above could pass as zero against zero.
        QVERIFY(informative > 0);
        // Some rows leave the flag out, and count.
        QVERIFY(withoutFlag > 0);
    }

    // The food report of the last 30 days: 300 of the catalogue's products in 30 pages, each with
    // its share of the curve; the campaign orders of that period paged alike.
    void theFoodAndCampaignReportsArePaged() {
        ReportRepository repository(*_client);
        const QDate today = DoubleProgram::fixtureMoment().date();
        const QString from = day(today.addDays(-30));
        const QString to = day(today);
        const auto first = awaitTask(repository.getFoodReportList(from, "1", to), answerMs);
        QVERIFY(first);
        QCOMPARE(first->totalSize, std::optional<qint64>(300));
        QCOMPARE(first->foods->size(), 10);
        QCOMPARE(first->label.size(), 10);
        QCOMPARE(first->earning->size(), 10);
        // Labels and foods are parallel lists: the label at a position names the food at that
        // position.
        QCOMPARE(first->label.first(), *first->foods->first().name);
        QVERIFY(first->earningAvg > 0);
        const auto last = awaitTask(repository.getFoodReportList(from, "30", to), answerMs);
        QVERIFY(last);
        QCOMPARE(last->foods->size(), 10);
        // 300 products at 10 a page fill 30 pages, so page 31 is present but empty.
        const auto beyond = awaitTask(repository.getFoodReportList(from, "31", to), answerMs);
        QVERIFY(beyond && beyond->foods->isEmpty());

        const auto orders = awaitTask(repository.getCampaignReportList(from, "1", to), answerMs);
        QVERIFY(orders);
        // More than ten orders must exist, or a first page of ten would not show that the list was
        // cut.
        QVERIFY(*orders->totalSize > 10);
        QCOMPARE(orders->orders->size(), 10);
        // A period that begins tomorrow holds no orders yet. The answer must still arrive, with a
        // total of 0, which tells an empty report from a failed one.
        const auto none = awaitTask(
            repository.getCampaignReportList(day(today.addDays(1)), "1", day(today.addDays(2))),
            answerMs);
        QVERIFY(none);
        QCOMPARE(none->totalSize, std::optional<qint64>(0));
        QVERIFY(none->orders->isEmpty());
    }

    // Qt Test runs the test below once for each row. An empty session list or search text means
    // that filter is not used, so each row narrows the whole period in one way.
    void theExpensesFollowTheirFilters_data() {
        QTest::addColumn<QStringList>("tipos");
        QTest::addColumn<QList<qint64>>("sessions");
        QTest::addColumn<QString>("search");
        QTest::newRow("withdrawals") << QStringList{"sangria"} << QList<qint64>{} << QString();
        QTest::newRow("yesterday's session")
            << DespesaKind::all() << QList<qint64>{1} << QString();
        QTest::newRow("an order") << DespesaKind::all() << QList<qint64>{} << "52999";
        QTest::newRow("a description") << DespesaKind::all() << QList<qint64>{} << "cupom";
    }
    void theExpensesFollowTheirFilters() {
        QFETCH(QStringList, tipos);
        QFETCH(QList<qint64>, sessions);
        QFETCH(QString, search);
        DespesaReportFilters filters = wholePeriod();
        filters.tipos = tipos;
        filters.sessionIds = sessions;
        if (!search.isEmpty()) filters.search = search;
        DespesaReportRepository repository(*_client);
        const QList<DespesaItem> rows =
            awaitTask(repository.getDespesasExport(filters), answerMs);
        QVERIFY(!rows.isEmpty());
        // The loop below would pass on an empty list, and an ignored filter would return all 3,000
        // rows; these two bounds rule out both.
        QVERIFY(rows.size() < 3000);
        const QDate yesterday = DoubleProgram::fixtureMoment().date().addDays(-1);
        for (const DespesaItem& row : rows) {
            QVERIFY(tipos.contains(row.kind.value_or(QString())));
            if (!sessions.isEmpty()) {
                // The day is taken after conversion to local time, since a timestamp with another
                // offset can fall on a different date. Session 1 is expected to hold yesterday's
                // rows only.
                const QDateTime at = QDateTime::fromString(*row.createdAt, Qt::ISODate);
                QCOMPARE(at.toLocalTime().date(), yesterday);
            }
            // A search may match the order number or the description. "52999" converts to that
            // number, while "cupom" converts to 0, which leaves the description to match, in any
            // letter case.
            if (!search.isEmpty())
                QVERIFY(row.orderId == search.toLongLong() ||
                        row.description.value_or(QString()).contains(search, Qt::CaseInsensitive));
        }
        const auto page = awaitTask(repository.getDespesas(filters, 1), answerMs);
        QVERIFY(page);
        // The list and the export must agree on the number of rows under the same filters, not
        // just for the whole period.
        QCOMPARE(page->totalSize, std::optional<qint64>(rows.size()));
    }

    // Two thousand entries over the sixty days before the start, none of the start's own day
    // besides the one the log begins with.
    void theLogHoldsTwoBusyMonths() {
        AccessControlRepository access(*_client);
        const QDate started = DoubleProgram::fixtureMoment().date();
        const auto months =
            awaitTask(access.listAuthorizations(day(started.addDays(-60)), day(started.addDays(-1))),
                      answerMs);
        QCOMPARE(months.size(), 2000);
        QSet<QString> people;
        for (const AccessAuthorizationModel& row : months) {
            QVERIFY(row.createdAt);
            QVERIFY(row.createdAt->toLocalTime().date() < started);
            // The set compares case-sensitively, so one name written in two casings stays as two
            // entries, and both are looked for below. Only outer spaces are removed.
            people.insert(row.authorizerName.trimmed());
            if (row.requesterName) people.insert(row.requesterName->trimmed());
        }
        QVERIFY(people.contains(QStringLiteral("Ana Lima")));
        QVERIFY(people.contains(QStringLiteral("ana lima")));
        // Both ends are the same day and one entry comes back, so the period includes its end
        // dates.
        const auto today = awaitTask(access.listAuthorizations(day(started), day(started)),
                                     answerMs);
        QCOMPARE(today.size(), 1);
        QCOMPARE(today.first().id, qint64(1));
        // The sink lives as long as the class and is not emptied between tests, so a message left
        // by an earlier test would fail here too.
        QVERIFY(_snackbar->custom.isEmpty());
    }
};

}  // namespace BackendDoubleReportsTest

QTEST_GUILESS_MAIN(BackendDoubleReportsTest::TestBackendDoubleReports)
#include "tst_backend_double_reports.moc"
