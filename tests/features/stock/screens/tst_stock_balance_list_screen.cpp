/*
 * Runs the saved-counts list screen against a scripted backend, comparing three views of the same
 * state: the widgets, the balance controller and the requests recorded by the backend. init()
 * builds a fresh BalanceScreens, and open() sizes the host window before going to the route.
 * Filter edits reach the controller at once but the backend only after "Filtrar", so tests count
 * list requests before and after an action. quiet() is checked before such counts, so that late
 * requests are included. Widgets that follow the controller with a delay are polled with QTRY
 * macros.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "common/widgets/entity_grid_view.h"
#include "features/stock/helpers/stock_balance_look.h"
#include "features/stock/screens/stock_balance_list_screen.h"
#include "features/stock/screens/stock_list_body.h"
#include "features/stock/stock_balance_screen_support.h"
#include "features/stock/widgets/stock_balance_filter_panel.h"
#include "features/stock/widgets/stock_date_field.h"
#include "features/stock/widgets/stock_period_pills.h"
#include "support/program_assets.h"
#include "support/test_metatypes.h"
#include "util/date_time_mask_formatter.h"

namespace StockBalanceListScreenTest {

using namespace StockBalanceTestSupport;

namespace {

const QString balancesPath = StockBalanceBackendDouble::base;

// Decodes fully so that times can be compared as plain text, colons included. A missing key gives
// an empty string.
QString queryValue(const RecordedRequest& request, const char* key) {
    return QUrlQuery(request.query).queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
}

// Reads the "selected" property of each period pill, in the order of periodChoices(). Comparing
// with a list of one value therefore also proves that the other pills are not filled.
QStringList filledPills(const StockPeriodPills* pills) {
    QStringList out;
    for (const StockChoice& choice : StockBalanceLook::periodChoices())
        if (pills->pill(choice.value)->property("selected").toBool()) out.append(choice.value);
    return out;
}

}  // namespace

// The saved counts on a real navigator against the double: the panel beside the list above 760
// and the drawer at 760, the typed and picked moments, the states, the pages, and the ways into
// a count's summary and a new count.
class TestStockBalanceListScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<BalanceScreens> _s;

    // The host is resized first, so the screen is opened at the width under test.
    StockBalanceListScreen* open(QSize size) {
        _s->hosted->host().resize(size);
        return _s->openRoute<StockBalanceListScreen>(RouteHelper::stockBalance);
    }
    // Waits for the row count, then for quiet, so that no request is still running when a test
    // starts to act. The count is of loaded rows, not of all counts stored: with 60 seeded, the
    // first page gives 25.
    bool loaded(StockBalanceListScreen* screen, int rows) {
        return QTest::qWaitFor([&] { return screen->rows().rowCount() == rows; },
                               TestWaits::limitMs) &&
               _s->quiet();
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void init() {
        // The panel test leaves the dark theme on, so the light one is set again for each test.
        BalanceScreens::applyTheme(false);
        _s = std::make_unique<BalanceScreens>(QSize(1000, 760));
        QVERIFY(_s->ready());
    }
    void cleanup() {
        QVERIFY(_s->quiet());
        _s.reset();
    }

    // The two widths lie on either side of the limit: 760 still uses the drawer, 761 is the first
    // to show the panel.
    void thePanelStandsBesideTheListAbove760_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::newRow("760: the drawer") << 760 << false;
        QTest::newRow("761: the panel") << 761 << true;
    }
    void thePanelStandsBesideTheListAbove760() {
        QFETCH(int, width);
        QFETCH(bool, wide);
        // Twelve counts fit in the first page of 25, so all of them are loaded without scrolling.
        StockBalanceBackendDouble::seed(_s->counts(), 12, _s->now);
        for (bool dark : {false, true}) {
            BalanceScreens::applyTheme(dark);
            auto* screen = open(QSize(width, 760));
            QVERIFY(screen);
            QVERIFY(loaded(screen, 12));
            QCOMPARE(screen->isWide(), wide);
            QCOMPARE(screen->panel()->isVisible(), wide);
            QCOMPARE(screen->topPills()->isVisible(), !wide);
            QVERIFY(screen->addButton()->isVisible());
            QVERIFY(_s->shoot(QStringLiteral("stock_balance_list_%1").arg(width), dark));
            if (!wide) {
                // On a narrow screen the same panel() is what the drawer shows, so it turns
                // visible here after being hidden above.
                BalanceScreens::click(screen->filtersButton());
                QVERIFY(screen->isDrawerOpen());
                QVERIFY(screen->panel()->isVisible());
                QCOMPARE(screen->panel()->width(), 340);
                QVERIFY(_s->shoot(QStringLiteral("stock_balance_list_drawer_%1").arg(width), dark));
                QTest::keyClick(screen, Qt::Key_Escape);
                QVERIFY(!screen->isDrawerOpen());
            }
            // The held answer is dropped and the screen left, so the dark pass opens the route
            // anew.
            _s->answer.reset();
            Navigation::back();
            QVERIFY(_s->quiet());
        }
    }

    // The moment typed in a date field: a whole valid text sets the bound and drops the preset,
    // anything else leaves the bound and the preset as they were.
    void aTypedMomentSetsItsBound_data() {
        // Columns: the field to use, the keys typed, the text the mask makes of them, and the
        // bound expected afterwards.
        QTest::addColumn<bool>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QDateTime>("bound");
        // A default QDateTime is invalid. The test reads that as "the bound and the preset stay as
        // they were".
        const QDateTime unchanged;
        QTest::newRow("twelve digits")
            << true << "010320250930"
            << "01/03/2025 09:30" << QDateTime(QDate(2025, 3, 1), QTime(9, 30));
        // The mask adds a slash as soon as the month is complete, giving "01/03/". That text is
        // not yet a whole moment, so it sets nothing.
        QTest::newRow("the day and the month") << true << "0103"
                                               << "01/03/" << unchanged;
        // Fourteen digits: the mask keeps the first twelve and drops the final "45".
        QTest::newRow("past twelve digits, cut")
            << true << "01032025093045"
            << "01/03/2025 09:30" << QDateTime(QDate(2025, 3, 1), QTime(9, 30));
        QTest::newRow("letters are dropped")
            << true << "0a1b0320250930"
            << "01/03/2025 09:30" << QDateTime(QDate(2025, 3, 1), QTime(9, 30));
        // Complete in form but not a real date. The text stays visible as typed while the bound
        // keeps its earlier value.
        QTest::newRow("no 31 February") << true << "310220251000"
                                        << "31/02/2025 10:00" << unchanged;
        QTest::newRow("no hour 24") << false << "150420252400"
                                    << "15/04/2025 24:00" << unchanged;
        QTest::newRow("the end") << false << "150420252359"
                                 << "15/04/2025 23:59"
                                 << QDateTime(QDate(2025, 4, 15), QTime(23, 59));
    }
    void aTypedMomentSetsItsBound() {
        QFETCH(bool, start);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QDateTime, bound);
        auto* screen = open(QSize(1000, 760));
        QVERIFY(screen);
        StockBalanceController& balances = _s->balances();
        // The preset fills both bounds, so there is a known earlier value for the unchanged rows
        // to keep.
        BalanceScreens::click(screen->panel()->pills()->pill(QStringLiteral("1m")));
        // Taken after the preset is set and before typing; the rows with an invalid bound compare
        // against it.
        const std::optional<QDateTime> before = start ? balances.dateFrom() : balances.dateTo();
        QVERIFY(before);
        StockDateField* field = start ? screen->panel()->startField() : screen->panel()->endField();
        QTRY_COMPARE(field->input()->text(), start ? QStringLiteral("01/05/2026 00:00")
                                                   : QStringLiteral("31/05/2026 23:59"));
        // QLineEdit::clear() emits textChanged but not textEdited. The unchanged rows depend on
        // that difference: emptying the field this way must not remove the bound, whereas the
        // Backspace in the next test, a user's edit, must.
        field->input()->clear();
        QTest::keyClicks(field->input(), keys);
        QApplication::processEvents();
        QCOMPARE(field->input()->text(), shown);
        const std::optional<QDateTime> after = start ? balances.dateFrom() : balances.dateTo();
        QCOMPARE(after, bound.isValid() ? std::optional<QDateTime>(bound) : before);
        // The preset goes exactly when the typed moment is accepted, because the bounds then no
        // longer match it.
        QCOMPARE(balances.selectedPreset().has_value(), !bound.isValid());
        QTRY_COMPARE(filledPills(screen->panel()->pills()),
                     bound.isValid() ? QStringList() : QStringList{"1m"});
        // The list follows the new bound only after "Filtrar"; the text stays as typed.
        QCOMPARE(field->input()->text(), shown);
    }

    // An emptied text clears its bound; the clear button, there only while the field holds a
    // moment, empties the text and clears the bound too.
    void emptyingOrClearingRemovesTheBound() {
        auto* screen = open(QSize(1000, 760));
        QVERIFY(screen);
        StockBalanceController& balances = _s->balances();
        StockDateField* from = screen->panel()->startField();
        StockDateField* to = screen->panel()->endField();
        // No bound is set when the screen opens, so there is nothing to clear yet.
        QVERIFY(!from->clearButton()->isVisible());
        BalanceScreens::click(screen->panel()->pills()->pill(QStringLiteral("7d")));
        // This preset keeps the time of day: seven days before 31 May 2026 at 14:37 is 24 May at
        // 14:37. The "1m" preset starts at midnight instead.
        QTRY_COMPARE(from->input()->text(), QStringLiteral("24/05/2026 14:37"));
        QVERIFY(from->clearButton()->isVisible());
        // Selecting everything makes one Backspace empty the field, with no half-deleted text in
        // between.
        from->input()->selectAll();
        QTest::keyClick(from->input(), Qt::Key_Backspace);
        QCOMPARE(from->input()->text(), QString());
        QVERIFY(!balances.dateFrom());
        QVERIFY(!balances.selectedPreset());
        QTRY_VERIFY(!from->clearButton()->isVisible());
        // Emptying the start dropped the preset but left the end bound in place, so its clear
        // button is still there to click.
        BalanceScreens::click(to->clearButton());
        QVERIFY(!balances.dateTo());
        QTRY_COMPARE(to->input()->text(), QString());
        QTRY_VERIFY(!to->clearButton()->isVisible());
        QCOMPARE(to->calendarButton()->toolTip(), QStringLiteral("Escolher no calendário"));
        QCOMPARE(from->input()->placeholderText(), QStringLiteral("dd/mm/aaaa hh:mm"));
    }

    // The calendar offers 1 January five years back to 1 January of the next year, opens at the
    // bound or today (also for a bound outside that range), and sets whole days.
    void theCalendarSetsWholeDays_data() {
        // An invalid held means that the side has no bound, and an invalid picked means that the
        // calendar is cancelled. The bound column is the value expected at the end.
        QTest::addColumn<bool>("start");
        QTest::addColumn<QDateTime>("held");
        QTest::addColumn<QDate>("initial");
        QTest::addColumn<QDate>("picked");
        QTest::addColumn<QDateTime>("bound");
        const QDate today(2026, 5, 31);
        QTest::newRow("a start without a bound")
            << true << QDateTime() << today << QDate(2026, 5, 10)
            << QDateTime(QDate(2026, 5, 10), QTime(0, 0));
        // The time held before is not carried over: 08:00 becomes 23:59 because an end covers its
        // whole day. A picked start gets 00:00.
        QTest::newRow("an end at its bound")
            << false << QDateTime(QDate(2026, 2, 3), QTime(8, 0)) << QDate(2026, 2, 3)
            << QDate(2026, 2, 20) << QDateTime(QDate(2026, 2, 20), QTime(23, 59));
        // 1 July 2019 lies before the first day offered, 1 January 2021, so the calendar can't
        // open on it and takes today.
        QTest::newRow("a bound before the range opens at today")
            << true << QDateTime(QDate(2019, 7, 1), QTime(0, 0)) << today << QDate(2025, 1, 2)
            << QDateTime(QDate(2025, 1, 2), QTime(0, 0));
        // Cancelling must leave 08:00 as it is, not widen it to 23:59.
        QTest::newRow("cancelled: nothing changes")
            << false << QDateTime(QDate(2026, 2, 3), QTime(8, 0)) << QDate(2026, 2, 3) << QDate()
            << QDateTime(QDate(2026, 2, 3), QTime(8, 0));
    }
    void theCalendarSetsWholeDays() {
        QFETCH(bool, start);
        QFETCH(QDateTime, held);
        QFETCH(QDate, initial);
        QFETCH(QDate, picked);
        QFETCH(QDateTime, bound);
        auto* screen = open(QSize(1000, 760));
        QVERIFY(screen);
        StockBalanceController& balances = _s->balances();
        BalanceScreens::click(screen->panel()->pills()->pill(QStringLiteral("7d")));
        const std::optional<QDateTime> heldBound =
            held.isValid() ? std::optional<QDateTime>(held) : std::nullopt;
        // Replaces one bound of the "7d" preset. Setting it must already drop the preset, since
        // the cancelled row picks nothing and still expects none selected below.
        if (start)
            balances.setCustomDateFrom(heldBound);
        else
            balances.setCustomDateTo(heldBound);
        // The answer is put in place before the click that asks for it; an empty one stands for
        // cancelling.
        _s->picker.answer = picked.isValid() ? std::optional<QDate>(picked) : std::nullopt;
        StockDateField* field = start ? screen->panel()->startField() : screen->panel()->endField();
        BalanceScreens::click(field->calendarButton());
        // Waits until the calendar has been asked for, because the lines below dereference the
        // recorded request.
        QTRY_VERIFY(_s->picker.asked.has_value());
        QCOMPARE(_s->picker.asked->initial, initial);
        // With today in 2026 the range runs from 2026 - 5 = 2021 to 2026 + 1 = 2027, both on 1
        // January.
        QCOMPARE(_s->picker.asked->first, QDate(2021, 1, 1));
        QCOMPARE(_s->picker.asked->last, QDate(2027, 1, 1));
        QTRY_COMPARE(start ? balances.dateFrom() : balances.dateTo(),
                     std::optional<QDateTime>(bound));
        QTRY_COMPARE(field->input()->text(), DateTimeMaskFormatter::format(bound));
        // A date set through the fields leaves no preset filled.
        QVERIFY(!balances.selectedPreset());
        QTRY_VERIFY(filledPills(screen->panel()->pills()).isEmpty());
    }

    // Neither a preset nor a state reloads the list: "Filtrar" does, with both bounds and the
    // states chosen; the last state chosen cannot be switched off. In the drawer "Filtrar" also
    // closes it.
    void filtersApplyOnlyWithFiltrar() {
        // At 760 the pills above the list and those in the drawer can both be tested, along with
        // the drawer closing.
        auto* screen = open(QSize(760, 760));
        QVERIFY(screen);
        QVERIFY(_s->quiet());
        // Includes the load made on opening, so the checks below measure only what the filters
        // add.
        const int asked = int(_s->requestsTo("GET", balancesPath).size());
        BalanceScreens::click(screen->topPills()->pill(QStringLiteral("hoje")));
        QTRY_COMPARE(filledPills(screen->topPills()), QStringList{"hoje"});
        BalanceScreens::click(screen->filtersButton());
        // Both sets of pills show the same preset, although it was chosen in the one above the
        // list.
        QTRY_COMPARE(filledPills(screen->panel()->pills()), QStringList{"hoje"});
        QPushButton* pending = screen->panel()->statusPill(StockBalanceStatus::pending);
        QPushButton* finalized = screen->panel()->statusPill(StockBalanceStatus::finalized);
        QVERIFY(pending->property("selected").toBool());
        // Both states start filled. The first click removes finalized; the second is refused
        // because pending is the last one left, so the filter ends as {pending}.
        BalanceScreens::click(finalized);
        BalanceScreens::click(pending);
        QCOMPARE(_s->balances().statusFilter(), QStringList{StockBalanceStatus::pending});
        QTRY_VERIFY(!finalized->property("selected").toBool());
        QVERIFY(pending->property("selected").toBool());
        // Lets any request set off by the clicks be recorded before checking that the count has
        // not moved.
        QVERIFY(_s->quiet());
        QCOMPARE(int(_s->requestsTo("GET", balancesPath).size()), asked);
        BalanceScreens::click(screen->panel()->filterButton());
        QVERIFY(!screen->isDrawerOpen());
        QVERIFY(_s->quiet());
        const QList<RecordedRequest> lists = _s->requestsTo("GET", balancesPath);
        QCOMPARE(int(lists.size()), asked + 1);
        QCOMPARE(queryValue(lists.last(), "status"), StockBalanceStatus::pending);
        // "hoje" spans the whole of 31 May, 00:00 to 23:59, and both ends are sent with seconds
        // and milliseconds.
        QCOMPARE(queryValue(lists.last(), "date_from"), QStringLiteral("2026-05-31T00:00:00.000"));
        QCOMPARE(queryValue(lists.last(), "date_to"), QStringLiteral("2026-05-31T23:59:00.000"));
        // Despite its name this parameter carries a page number counted from 1, not a number of
        // rows to skip; the second page is asked for with "2".
        QCOMPARE(queryValue(lists.last(), "offset"), QStringLiteral("1"));
    }

    // A first page that fails leaves the empty state.
    void aFailedFirstPageShowsTheEmptyState() {
        // The backend has three counts to offer, so the empty state can only be the result of the
        // scripted failure.
        StockBalanceBackendDouble::seed(_s->counts(), 3, _s->now);
        _s->backend().respond("GET", balancesPath, ScriptedResponse::json(500, Json::object()));
        auto* screen = open(QSize(1000, 760));
        QVERIFY(screen);
        QTRY_COMPARE(screen->body()->shown(), StockListBody::Shown::empty);
        QCOMPARE(screen->body()->emptyLabel()->text(), QStringLiteral("Nenhum balanço encontrado"));
        auto* hint = screen->body()->findChild<QLabel*>(QStringLiteral("stockEmptyHint"));
        QCOMPARE(hint->text(), QStringLiteral("Ajuste os filtros ou faça uma nova contagem."));
    }

    // Scrolled to its end with 25 of 60 loaded, the list asks for page 2 once, also when the
    // scrolling goes on while it loads.
    void theNextPageIsAskedForOnce() {
        StockBalanceBackendDouble::seed(_s->counts(), 60, _s->now);
        auto* screen = open(QSize(1000, 600));
        QVERIFY(screen);
        QVERIFY(loaded(screen, 25));
        // Scripted after the first page has arrived, so it applies to the second. The response is
        // held back, which keeps page 2 loading while the test scrolls on. The lambda is called on
        // the spot just to build it.
        _s->backend().respond("GET", balancesPath, [] {
            ScriptedResponse held = ScriptedResponse::json(200, Json::object());
            held.hold = true;
            return held;
        }());
        QScrollBar* bar = screen->body()->view()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QTRY_COMPARE(int(_s->requestsTo("GET", balancesPath).size()), 2);
        // A scroll bar emits no change when set to the value it already has, so it steps back by
        // one to make the second arrival at the end count.
        bar->setValue(bar->maximum() - 1);
        bar->setValue(bar->maximum());
        // Gives a wrongly repeated request the chance to be sent before the count is checked.
        QApplication::processEvents();
        QCOMPARE(int(_s->requestsTo("GET", balancesPath).size()), 2);
        QCOMPARE(queryValue(_s->requestsTo("GET", balancesPath).last(), "offset"),
                 QStringLiteral("2"));
        // Releases the response so that it is no longer pending when cleanup() checks for quiet.
        _s->backend().releaseHeld();
    }

    // A card opens its count's summary and the list loads again only when it answers true; the
    // "+" empties the draft, opens a new count and loads the list when it comes back.
    void cardsAndThePlusOpenTheirScreens() {
        StockBalanceBackendDouble::seed(_s->counts(), 3, _s->now);
        auto* screen = open(QSize(1000, 760));
        QVERIFY(screen);
        QVERIFY(loaded(screen, 3));
        // Read from the loaded row, so the expected route doesn't depend on how the seeded counts
        // are numbered or sorted.
        const qint64 id = screen->rows().row(1).id;
        const auto lists = [this] { return int(_s->requestsTo("GET", balancesPath).size()); };
        // The value is handed back as the summary's answer: false must leave the number of list
        // requests as it was, true must add exactly one.
        for (const bool changed : {false, true}) {
            const int asked = lists();
            QVERIFY(screen->body()->view()->trigger(1, QString()));
            QTRY_COMPARE(_s->hosted->navigator().currentRoute(),
                         QStringLiteral("/stock-balance-summary?id=") + QString::number(id));
            QVERIFY(_s->quiet());
            QVERIFY(Navigation::closeView(_s->hosted->topView(), changed));
            QVERIFY(_s->quiet());
            QCOMPARE(lists(), asked + (changed ? 1 : 0));
        }
        // An item is put in the draft first; without it, the empty draft checked below would prove
        // nothing.
        StockBalanceDraftItem item;
        item.itemId = 1;
        _s->balances().addDraftItem(item);
        const int asked = lists();
        BalanceScreens::click(screen->addButton());
        QTRY_COMPARE(_s->hosted->navigator().currentRoute(),
                     QStringLiteral("/stock-balance-create"));
        // Checked while the new count is still open, so the draft is known to be emptied on the
        // way in and not on return.
        QVERIFY(_s->balances().draftItems().isEmpty());
        QVERIFY(_s->quiet());
        // Closed without an answer, yet one more list request is expected: unlike the summary, a
        // new count reloads the list whatever it returns.
        QVERIFY(Navigation::closeView(_s->hosted->topView()));
        QVERIFY(_s->quiet());
        QCOMPARE(lists(), asked + 1);
    }
};

}  // namespace StockBalanceListScreenTest

// As the Q_OBJECT class is defined in this source file, its moc output is included below it.
QTEST_MAIN(StockBalanceListScreenTest::TestStockBalanceListScreen)
#include "tst_stock_balance_list_screen.moc"
