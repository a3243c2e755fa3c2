/*
 * Opens the staff earning report in a hosted navigator against a scripted back end, and checks
 * both the requests it sends and the text, rows and buttons it shows. Each test builds an
 * OpenedReport for one kind, commission or service fee, which opens the screen in a world holding
 * the back end, the report's controller and the recorded snackbars. Anything that has to be in
 * place before the first summary is asked goes into the callback given to OpenedReport. The tests
 * then act through the screen and compare the recorded queries with what is drawn. Answers arrive
 * asynchronously, so waits come before the checks that depend on them.
 */
#include <QtTest>

#include <QPushButton>
#include <QToolButton>

#include "common/widgets/custom_dropdown_widget.h"
#include "features/employee/controllers/employee_controller.h"
#include "features/reports/screens/commission/widgets/date_range_picker_sheet.h"
#include "features/reports/widgets/employee_filter_dropdown.h"
#include "features/reports/widgets/report_figure_chip.h"
#include "features/reports/widgets/report_period_chip.h"
#include "staff_earning_world.h"
#include "support/screenshot.h"
#include "support/temporary_folder.h"

namespace StaffEarningReportScreenTest {

using namespace StaffEarningWorld;

namespace {

// QFETCH looks the column up by name and type, so a test using these rows has to fetch a bool
// called fee.
void addKinds() {
    QTest::addColumn<bool>("fee");
    QTest::newRow("commission") << false;
    QTest::newRow("service fee") << true;
}

// The full product of the two flags, for tests that save a picture: both kinds in both themes make
// four rows.
void addKindsAndThemes() {
    QTest::addColumn<bool>("fee");
    QTest::addColumn<bool>("dark");
    QTest::newRow("commission, light") << false << false;
    QTest::newRow("commission, dark") << false << true;
    QTest::newRow("service fee, light") << true << false;
    QTest::newRow("service fee, dark") << true << true;
}

// Gives the text of a figure chip found by its object name. A chip that is not found gives a null
// string, so the comparison fails with a readable message instead of following a null pointer.
QString figure(const StaffEarningReportScreen* screen, const char* name) {
    const auto* chip = child<ReportFigureChip>(screen, name);
    return chip ? chip->value() : QString();
}

}  // namespace

// The two fee reports as the owner uses them: what they ask the back end for the period and the
// employee filter, what they show, marking an employee paid, the kept filter, the period sheet
// and the export.
class TestStaffEarningReportScreen final : public QObject {
    Q_OBJECT

    // The exports write their files to the temporary folder before they are saved.
    TemporaryFolder _temporary;

private Q_SLOTS:
    // Qt Test calls this after each data row, also after a failed one. A failing QVERIFY or
    // QCOMPARE returns from the test at once, so theme and clock are put back here rather than at
    // the end of the tests, where a failure would leave a dark theme for the next row.
    void cleanup() {
        applyTheme(false);
        Clock::reset();
    }

    void theReportShowsEachEmployeesLine_data() { addKindsAndThemes(); }
    // Covers the first opening from request to picture: one summary is asked, then the chip, the
    // filter, the three figures and the lines are compared with the scripted answer.
    void theReportShowsEachEmployeesLine() {
        QFETCH(bool, fee);
        QFETCH(bool, dark);
        // The theme is set before the screen is built, so the screen is created under it and does
        // not have to follow a change.
        applyTheme(dark);
        OpenedReport r(Kind{fee}, QSize(900, 760));
        // A null screen ends the test here, before the lines below dereference it.
        QVERIFY(r.screen);
        // The month so far, for everybody: no employee is sent.
        QCOMPARE(r.world.summaries().size(), 1);
        QCOMPARE(r.world.lastSummaryQuery(), monthQuery);
        QCOMPARE(r.screen->body(), StaffEarningReportScreen::Body::lines);
        QCOMPARE(child<ReportPeriodChip>(r.screen, "staffEarningPeriod")->periodText(),
                 QStringLiteral("01/03/25 – 15/03/25"));
        // With nobody chosen the drop-down shows the hint of this kind of report, not an
        // employee's name.
        QCOMPARE(r.screen->employeeFilter()->shownText(), r.world.kind.look().employeeHint);
        // The bar shows the back end's totals, not sums of the lines.
        QCOMPARE(figure(r.screen, "staffEarningPending"), QStringLiteral("R$ 204.05"));
        QCOMPARE(figure(r.screen, "staffEarningPaid"), QStringLiteral("R$ 89.22"));
        // The three figures agree with each other: 204.05 pending and 89.22 paid make 293.27.
        QCOMPARE(figure(r.screen, "staffEarningTotal"), QStringLiteral("R$ 293.27"));
        QCOMPARE(r.screen->lines().rowCount(), 3);
        // Only an employee still owed has "Marcar pago".
        QVERIFY(r.screen->lines().face(lineOf(*r.screen, 7)).open);
        // Employee 8 has nothing open. The delegate shows this through an empty action rectangle,
        // so the checks below ask for the rectangle rather than for a button widget.
        QVERIFY(!r.screen->lines().face(lineOf(*r.screen, 8)).open);
        QVERIFY(!r.screen->list()
                     ->actionRect(lineOf(*r.screen, 7), StaffEarningLineDelegate::markPaidAction)
                     .isEmpty());
        QVERIFY(r.screen->list()
                    ->actionRect(lineOf(*r.screen, 8), StaffEarningLineDelegate::markPaidAction)
                    .isEmpty());
        // The amount of one line, 184.05, differs from the 204.05 in the bar, so a mix-up between
        // line and total would be noticed.
        QCOMPARE(r.screen->lines().face(lineOf(*r.screen, 7)).pending, QStringLiteral("R$ 184.05"));
        // The picture is taken only after the animations have stopped; otherwise it could catch
        // the page in the middle of a transition.
        QTRY_VERIFY(EventLoop::animationsStopped(r.nav.host()));
        // Kind and theme are both part of the name, so the rows do not write over each other's
        // picture.
        const QString name =
            QStringLiteral("%1_report_%2").arg(r.world.kind.name(), dark ? "dark" : "light");
        QVERIFY(Screenshot::save(r.nav.host(), name));
        QVERIFY(r.settle());
    }

    void aPeriodWithoutRecordsSaysSo_data() { addKindsAndThemes(); }
    void aPeriodWithoutRecordsSaysSo() {
        QFETCH(bool, fee);
        QFETCH(bool, dark);
        applyTheme(dark);
        // The world is made empty in the callback, before the screen opens, so the very first
        // summary already comes back without records.
        OpenedReport r(Kind{fee}, QSize(520, 760), [&](World& w) { w.empty = true; });
        QVERIFY(r.screen);
        // The body is checked first, since the labels below could exist and hold their texts while
        // another body is the one shown.
        QCOMPARE(r.screen->body(), StaffEarningReportScreen::Body::empty);
        QCOMPARE(child<QLabel>(r.screen, "staffEarningEmpty")->text(),
                 r.world.kind.look().emptyTitle);
        QCOMPARE(child<QLabel>(r.screen, "staffEarningEmptyHint")->text(),
                 r.world.kind.look().emptyHint);
        QTRY_VERIFY(EventLoop::animationsStopped(r.nav.host()));
        QVERIFY(
            Screenshot::save(r.nav.host(), QStringLiteral("%1_report_empty_%2")
                                               .arg(r.world.kind.name(), dark ? "dark" : "light")));
        QVERIFY(r.settle());
    }

    // An employee chosen sends its id; "Todos" sends none again.
    void theEmployeeFilterNarrowsTheSummary_data() { addKinds(); }
    // Narrows to one employee and widens again, counting summaries on the way: one from the
    // opening, a second for the choice and a third for the return to everybody.
    void theEmployeeFilterNarrowsTheSummary() {
        QFETCH(bool, fee);
        OpenedReport r(Kind{fee}, QSize(720, 760));
        QVERIFY(r.screen);
        // The list is opened as a user would open it, and the choice waits until it is really
        // open.
        r.screen->employeeFilter()->dropdown()->toggleDropdown();
        QTRY_VERIFY(r.screen->employeeFilter()->dropdown()->isOpen());
        r.screen->employeeFilter()->choose(3);
        QTRY_COMPARE(r.world.summaries().size(), 2);
        QCOMPARE(r.world.lastSummaryQuery(), monthQuery + QStringLiteral("&employee_id=9"));
        // The request is recorded before its answer has reached the list, so the row count needs a
        // wait of its own.
        QTRY_COMPARE(r.screen->lines().rowCount(), 1);
        QCOMPARE(r.screen->lines().face(0).line.employeeName, QStringLiteral("Carla Souza"));
        QCOMPARE(r.screen->employeeFilter()->shownText(), QStringLiteral("Carla Souza"));
        // The total belongs to the narrowed answer: 3.00 for Carla against 293.27 for everybody.
        QCOMPARE(figure(r.screen, "staffEarningTotal"), QStringLiteral("R$ 3.00"));
        r.screen->employeeFilter()->choose(0);
        QTRY_COMPARE(r.world.summaries().size(), 3);
        // The query is compared whole, so an employee_id left behind, even an empty one, would
        // fail here.
        QCOMPARE(r.world.lastSummaryQuery(), monthQuery);
        QTRY_COMPARE(r.screen->lines().rowCount(), 3);
        QTRY_COMPARE(r.screen->employeeFilter()->shownText(), r.world.kind.look().employeeHint);
        // The controller holds an empty optional again, so the cleared filter is not merely a
        // matter of the drop-down's text.
        QVERIFY(!r.world.report().employeeFilterId());
        QVERIFY(r.settle());
    }

    // Both 200 and 201 count as taken, while 422 and 500 are refusals. The done column picks which
    // half of the test runs.
    void markingPaid_data() {
        QTest::addColumn<bool>("fee");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("done");
        QTest::newRow("commission, created") << false << 201 << true;
        QTest::newRow("commission, ok") << false << 200 << true;
        QTest::newRow("commission, refused") << false << 422 << false;
        QTest::newRow("service fee, created") << true << 201 << true;
        QTest::newRow("service fee, refused") << true << 500 << false;
    }
    // The question names the amount, the employee and the period; the command carries the
    // employee and the period; once it is taken the summary is asked again, and only when that
    // answered does the report say "Pago!". A refusal says "Erro" and asks nothing more.
    void markingPaid() {
        QFETCH(bool, fee);
        QFETCH(int, status);
        QFETCH(bool, done);
        // The answer to the POST is scripted before the screen opens, so it is ready whenever the
        // dialog is confirmed.
        OpenedReport r(Kind{fee}, QSize(720, 760), [&](World& w) {
            w.w.backend().respond("POST", w.kind.markPaidUri(),
                                  ScriptedResponse::json(status, Json{{"message", "x"}}));
        });
        QVERIFY(r.screen);
        // The row is looked up by employee id, so the test does not depend on the order of the
        // lines. Employee 7 is the one still owed 184.05.
        QVERIFY(clickCard(r.screen->list(), lineOf(*r.screen, 7),
                          StaffEarningLineDelegate::markPaidAction));
        QTRY_VERIFY(shown(r.nav, "markPaidDialog"));
        // Both the noun and the ending change with the kind. A fee reads "Marcar R$ 184.05 de taxa
        // de Ana Lima como pago?", a commission "Marcar R$ 184.05 de comissão de Ana Lima como
        // pagos?".
        const QString kindText =
            fee ? QStringLiteral(" de taxa de ") : QStringLiteral(" de comissão de ");
        const QString end = fee ? QStringLiteral(" como pago?") : QStringLiteral(" como pagos?");
        QCOMPARE(qobject_cast<QLabel*>(shown(r.nav, "markPaidText"))->text(),
                 QStringLiteral("Marcar R$ 184.05") + kindText + QStringLiteral("Ana Lima") + end +
                     QStringLiteral("\n\nPeríodo: 01/03/25 – 15/03/25"));
        // Holding starts only now: earlier it would have caught the opening's own summary, and
        // after the click the new summary could have been answered before the hold began.
        r.world.holdSummaries = true;
        QTest::mouseClick(shown(r.nav, "markPaidConfirm"), Qt::LeftButton);
        QTRY_COMPARE(r.world.w.backend().requestCount(r.world.kind.markPaidUri()), 1);
        const RecordedRequest sent =
            r.world.w.backend().requestsTo(r.world.kind.markPaidUri()).first();
        // The dates go out as 2025-03-01 and 2025-03-15 although the dialog shows 01/03/25 and
        // 15/03/25. The request itself is a POST, with the put verb carried in its body.
        QCOMPARE(sent.json(), (Json{{"employee_id", 7},
                                    {"date_from", "2025-03-01"},
                                    {"date_to", "2025-03-15"},
                                    {"_method", "put"}}));
        // The refusal ends here. No summary is asked for it, so nothing is waiting in the hold
        // that was set above.
        if (!done) {
            QTRY_COMPARE(r.world.w.snackbars().app.size(), 1);
            QCOMPARE(r.world.w.snackbars().app.first().title, QStringLiteral("Erro"));
            // This is the app's own text. The "x" sent as message in the scripted answer does not
            // reach the user.
            QCOMPARE(r.world.w.snackbars().app.first().message,
                     QStringLiteral("Não foi possível atualizar. Tente novamente."));
            QVERIFY(r.settle());
            // Counted after settling, so that a summary asked late would still be seen. The one
            // found is the opening's.
            QCOMPARE(r.world.summaries().size(), 1);
            return;
        }
        // The summary is asked again and held: nothing is said yet.
        QVERIFY(r.world.w.backend().waitForHeld(1, 60'000));
        // The opening's summary and the one asked after the payment, still unanswered at this
        // point.
        QCOMPARE(r.world.summaries().size(), 2);
        QCOMPARE(r.world.lastSummaryQuery(), monthQuery);
        // The command has already been accepted, so a snackbar here would mean that success was
        // announced before the list was fresh.
        QVERIFY(r.world.w.snackbars().app.isEmpty());
        // Only this lets the second summary be answered, so the snackbar that follows can be put
        // down to that answer.
        r.world.w.backend().releaseHeld();
        QTRY_COMPARE(r.world.w.snackbars().app.size(), 1);
        QCOMPARE(r.world.w.snackbars().app.first().title, QStringLiteral("Pago!"));
        // Both nouns are feminine in Portuguese, so the kinds share the ending "marcada como paga"
        // and differ only in the first word.
        QCOMPARE(r.world.w.snackbars().app.first().message,
                 (fee ? QStringLiteral("Taxa de ") : QStringLiteral("Comissão de ")) +
                     QStringLiteral("Ana Lima marcada como paga."));
        QCOMPARE(r.world.w.snackbars().app.first().colorText,
                 std::optional<QColor>(QColor(Qt::white)));
        QVERIFY(r.settle());
    }

    // "Cancelar" sends nothing.
    void aCancelledQuestionSendsNothing() {
        // Employee 9 is also still owed, so this line has the action as well. The dialog is
        // dismissed before anything is counted.
        OpenedReport r(Kind{false}, QSize(720, 760));
        QVERIFY(r.screen);
        QVERIFY(clickCard(r.screen->list(), lineOf(*r.screen, 9),
                          StaffEarningLineDelegate::markPaidAction));
        QTRY_VERIFY(shown(r.nav, "markPaidCancel"));
        QTest::mouseClick(shown(r.nav, "markPaidCancel"), Qt::LeftButton);
        QTRY_VERIFY(!shown(r.nav, "markPaidDialog"));
        // Settling comes before the counts, so a request sent on the way out of the dialog would
        // be included in them.
        QVERIFY(r.settle());
        QCOMPARE(r.world.w.backend().requestCount(r.world.kind.markPaidUri()), 0);
        QCOMPARE(r.world.summaries().size(), 1);
        QVERIFY(r.world.w.snackbars().app.isEmpty());
    }

    // A summary asked before the latest that answers after it is dropped: the list and the
    // totals are those of the filter shown.
    void anOlderSummaryAnsweringLastIsDropped_data() { addKinds(); }
    // Two summaries are held and then answered in reverse order. The first is for everybody, the
    // second for employee 7, and the second one's answer has to survive.
    void anOlderSummaryAnsweringLastIsDropped() {
        QFETCH(bool, fee);
        OpenedReport r(Kind{fee}, QSize(720, 760));
        QVERIFY(r.screen);
        r.world.holdSummaries = true;
        // Asks for everybody's summary straight from the controller, without waiting for it, since
        // it cannot finish while summaries are held.
        runDetached(r.world.report().fetchSummary(), QStringLiteral("resumo"));
        // The older request has to be held before the filter is chosen, otherwise it would not be
        // certain which of the two was asked first.
        QVERIFY(r.world.w.backend().waitForHeld(1, 60'000));
        r.screen->employeeFilter()->choose(1);
        QVERIFY(r.world.w.backend().waitForHeld(2, 60'000));
        // The newer request is picked by its query and released first. Inside the lambda r is the
        // recorded request, not the opened report.
        QVERIFY(r.world.w.backend().releaseHeldWhere(
            [](const RecordedRequest& r) { return r.query.contains("employee_id=7"); }));
        QTRY_COMPARE(r.screen->lines().rowCount(), 1);
        // What is left in the hold is everybody's summary, now answering after the newer one.
        QVERIFY(r.world.w.backend().releaseOldestHeld());
        // A dropped answer changes nothing on the screen, so there is no visible sign to wait for.
        // The test waits until the world is idle and no request is in progress; checking sooner
        // would pass even if the late answer were about to replace the list.
        EventLoop::waitUntil(
            [&r] { return r.world.w.idle() && r.world.w.backend().inProgress() == 0; }, 60'000);
        QVERIFY(r.world.w.idle());
        // Three rows here would mean that the older answer had overwritten the newer one.
        QCOMPARE(r.screen->lines().rowCount(), 1);
        QCOMPARE(r.screen->lines().face(0).line.employeeId, qint64(7));
        // The pending figure tells the answers apart as well: 1.00 for employee 7, 204.05 for
        // everybody.
        QCOMPARE(figure(r.screen, "staffEarningPending"), QStringLiteral("R$ 1.00"));
        QCOMPARE(r.screen->body(), StaffEarningReportScreen::Body::lines);
        QVERIFY(r.settle());
    }

    // Id 8 is in the scripted staff, as Bruno, and 42 is not.
    void aSecondOpeningKeepsTheFilter_data() {
        QTest::addColumn<bool>("fee");
        QTest::addColumn<qint64>("kept");
        QTest::addColumn<bool>("known");
        QTest::newRow("commission, a known employee") << false << qint64(8) << true;
        QTest::newRow("service fee, a known employee") << true << qint64(8) << true;
        QTest::newRow("commission, an employee gone") << false << qint64(42) << false;
        QTest::newRow("service fee, an employee gone") << true << qint64(42) << false;
    }
    // The controller keeps its filter between visits: the drop-down opens on that employee, and
    // the first summary is theirs. A kept employee the staff no longer holds is dropped before
    // the first summary, which then is everybody's.
    void aSecondOpeningKeepsTheFilter() {
        QFETCH(bool, fee);
        QFETCH(qint64, kept);
        QFETCH(bool, known);
        // The filter is set on the controller before the screen exists, as an earlier visit would
        // leave it, and its summary is allowed to finish so that the count below is exact. Only
        // the id is filled in, so the name Bruno shown later cannot come from this model.
        OpenedReport r(Kind{fee}, QSize(720, 760), [kept](World& w) {
            EmployeeModel employee;
            employee.id = kept;
            w.report().setEmployeeFilter(employee);
            w.w.settle();
        });
        QVERIFY(r.screen);
        // The kept filter's own summary, then the opening's.
        QCOMPARE(r.world.summaries().size(), 2);
        // For id 8 the drop-down, the query and the controller have to agree, and the list narrows
        // to one line.
        if (known) {
            QCOMPARE(r.screen->employeeFilter()->shownText(), QStringLiteral("Bruno"));
            QCOMPARE(r.world.lastSummaryQuery(), monthQuery + QStringLiteral("&employee_id=8"));
            QCOMPARE(r.world.report().employeeFilterId(), std::optional<qint64>(8));
            QCOMPARE(r.screen->lines().rowCount(), 1);
        } else {
            // For id 42 nothing of the filter may remain: hint, query and controller are all back
            // to everybody, with three lines.
            QCOMPARE(r.screen->employeeFilter()->shownText(), r.world.kind.look().employeeHint);
            QCOMPARE(r.world.lastSummaryQuery(), monthQuery);
            QVERIFY(!r.world.report().employeeFilterId());
            QCOMPARE(r.screen->lines().rowCount(), 3);
        }
        QVERIFY(r.settle());
    }

    // The same report opened a second time from the first: the filter chosen there shows.
    void theFilterChosenShowsOnTheNextVisit() {
        // The first page is closed and a second opened in the same world, so the filter has to
        // survive the screen that set it.
        OpenedReport r(Kind{true}, QSize(720, 760));
        QVERIFY(r.screen);
        r.screen->employeeFilter()->choose(2);
        // Waits for the narrowed answer, so that leaving the page does not cut the request short.
        QTRY_COMPARE(r.screen->lines().rowCount(), 1);
        Navigation::back();
        // The old page has to be gone from the top first, or it could be mistaken for the new one.
        QTRY_VERIFY(!r.nav.top<StaffEarningReportScreen>());
        StaffEarningReportScreen* second = r.world.open(r.nav);
        QVERIFY(second);
        // The checks read second, because r.screen points to the page that was left. Position 2 in
        // the first page's list was Bruno, id 8.
        QCOMPARE(second->employeeFilter()->shownText(), QStringLiteral("Bruno"));
        QCOMPARE(r.world.lastSummaryQuery(), monthQuery + QStringLiteral("&employee_id=8"));
        QVERIFY(r.settle());
    }

    // The confirmed path runs for both kinds, the cancelled one for commission alone.
    void thePeriodSheet_data() {
        QTest::addColumn<bool>("fee");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("commission, last month") << false << true;
        QTest::newRow("service fee, last month") << true << true;
        QTest::newRow("commission, cancelled") << false << false;
    }
    // The chip opens the period sheet on the report's period, in its colour; a confirmed period
    // is asked for, a cancelled sheet asks nothing.
    void thePeriodSheet() {
        QFETCH(bool, fee);
        QFETCH(bool, confirmed);
        OpenedReport r(Kind{fee}, QSize(720, 900));
        QVERIFY(r.screen);
        QTest::mouseClick(child<QPushButton>(r.screen, "staffEarningPeriod"), Qt::LeftButton);
        // The sheet is pushed after the click has returned, so it is awaited, and then checked for
        // null in case the wait ran out.
        EventLoop::waitUntil([&r] { return r.nav.top<DateRangePickerSheet>() != nullptr; }, 60'000);
        DateRangePickerSheet* sheet = r.nav.top<DateRangePickerSheet>();
        QVERIFY(sheet);
        QCOMPARE(child<QLabel>(sheet, "periodRangeText")->text().isEmpty(), false);
        if (confirmed) {
            // The preset is relative to the world's day, 15 March 2025, so last month runs from 1
            // to 28 February.
            QTest::mouseClick(child<QAbstractButton>(sheet, "periodPreset_mesPassado"),
                              Qt::LeftButton);
            QTest::mouseClick(child<QPushButton>(sheet, "periodConfirm"), Qt::LeftButton);
            QTRY_COMPARE(r.world.summaries().size(), 2);
            QCOMPARE(r.world.lastSummaryQuery(),
                     QStringLiteral("date_from=2025-02-01&date_to=2025-02-28"));
            // The chip shows the same period in short form, 01/02/25 – 28/02/25, and may follow a
            // little after the request.
            QTRY_COMPARE(child<ReportPeriodChip>(r.screen, "staffEarningPeriod")->periodText(),
                         QStringLiteral("01/02/25 – 28/02/25"));
        } else {
            QTest::mouseClick(child<QPushButton>(sheet, "periodCancel"), Qt::LeftButton);
            QTRY_VERIFY(!r.nav.top<DateRangePickerSheet>());
            QCOMPARE(child<ReportPeriodChip>(r.screen, "staffEarningPeriod")->periodText(),
                     QStringLiteral("01/03/25 – 15/03/25"));
            // The count below has to include a summary that a cancelled sheet might still ask for,
            // hence settling first.
            QVERIFY(r.settle());
            QCOMPARE(r.world.summaries().size(), 1);
        }
        QVERIFY(r.settle());
    }

    // Two rows cover each kind and each format once. The stamp 20250315_1830 is date and time, so
    // these names hold only with the clock at 18:30 on 15 March 2025.
    void theExportFromTheBar_data() {
        QTest::addColumn<bool>("fee");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("name");
        QTest::newRow("commission sheet") << false << false << "comissoes_20250315_1830.xlsx";
        QTest::newRow("service-fee PDF") << true << true << "taxa_servico_20250315_1830.pdf";
    }
    // The bar's export offers the two formats; the one chosen is offered under its timed name.
    void theExportFromTheBar() {
        QFETCH(bool, fee);
        QFETCH(bool, pdf);
        QFETCH(QString, name);
        OpenedReport r(Kind{fee}, QSize(720, 760));
        QVERIFY(r.screen);
        QCOMPARE(child<QToolButton>(r.screen, "reportExportButton")->toolTip(),
                 QStringLiteral("Exportar"));
        // The helper returns the names offered for saving. Comparing with a list of one also shows
        // that a single file was offered.
        QCOMPARE(exportFromTheBar(r, pdf), QStringList{name});
        // The name is offered before the export has necessarily ended, so the flag is awaited
        // before the snackbars are looked at.
        QTRY_VERIFY(!r.screen->isExporting());
        QVERIFY(r.world.w.snackbars().app.isEmpty());
        QVERIFY(r.settle());
    }
};

}  // namespace StaffEarningReportScreenTest

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(StaffEarningReportScreenTest::TestStaffEarningReportScreen)
#include "tst_staff_earning_report_screen.moc"
