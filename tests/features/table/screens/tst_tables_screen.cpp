/*
 * Checks the tables screen: its empty state, columns, filter chips, what a tap or a long press
 * opens, the requests for paid amounts and the floating calculator. A test takes a Floor from
 * floor(), prepares tables and orders on its controller, calls show() and then reads tiles, chips
 * and the view on top of the navigator. Time comes from Clock, which is fixed before each test and
 * moved by hand, so minutes and the 90 s limit pass without waiting. Changes made after show()
 * need settle() before the widgets are read.
 */
#include <QtTest>

#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

#include "common/widgets/custom_app_bar_widget.h"
#include "features/pos/pos_backend_double.h"
#include "features/pos/pos_registration.h"
#include "features/pos/screens/pos_routes.h"
#include "features/table/screens/table_summary_sheet.h"
#include "features/table/widgets/floating_calculator.h"
#include "features/table/widgets/table_item_widget.h"
#include "floor_screen_fixture.h"
#include "helper/text/price_converter.h"
#include "support/screenshot.h"
#include "support/test_theme.h"
#include "util/clock.h"

namespace TablesScreenTest {

using namespace FloorScreenFixture;

namespace {

// Orders placed before the clock is moved start at this instant, so the elapsed time on a tile
// depends on Clock::advance() and not on how long the test runs.
const QDateTime now(QDate(2024, 5, 10), QTime(20, 0));

}  // namespace

// The floor: its frame, chips, grid and the routing of taps, with the neighbours recorded.
class TestTablesScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<Floor> _f;

    // The fixture is kept in a member so that cleanup() can close its views even after a failed
    // check ended the test early. The tests check ready() before using what is returned.
    Floor& floor(const QString& userType = QStringLiteral("vendor"),
                 const QString& modules = QString()) {
        _f = std::make_unique<Floor>(userType, modules);
        return *_f;
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void init() { Clock::set(now); }
    // No floor exists if a test stopped before asking for one, hence the check. The views are
    // closed while the fixture is still alive, and the real clock comes back last, so closing
    // still sees the fixed time.
    void cleanup() {
        if (_f) QVERIFY(_f->closeAll());
        _f.reset();
        Clock::reset();
    }

    // A floor needs both the module switched on and at least one real table. The first row has six
    // tables but the module off, and the third has an order that belongs to no table.
    void emptyState_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("tables");
        QTest::addColumn<bool>("walkIn");
        QTest::newRow("switched off") << false << 6 << false;
        QTest::newRow("no table at all") << true << 0 << false;
        QTest::newRow("only a walk-in order") << true << 0 << true;
        QTest::newRow("in use") << true << 3 << true;
    }
    void emptyState() {
        QFETCH(bool, enabled);
        QFETCH(int, tables);
        QFETCH(bool, walkIn);
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(awaitTask(ended(f.tables().loadTablesForCurrentRestaurant())));
        QVERIFY(awaitTask(ended(f.tables().toggleTablesEnabled(enabled))));
        // The rows with zero tables skip the call, because 1 to 0 would be a backwards range.
        if (tables > 0) awaitTask(f.tables().addTableRange(1, tables));
        if (walkIn) awaitTask(f.tables().criarPedidoAvulso(QStringLiteral("Rita")));
        QVERIFY(f.settle());
        TablesScreen& screen = f.show();
        // Walk-in orders alone make no floor.
        QCOMPARE(screen.showsEmptyState(), !(enabled && tables > 0));
        // The remaining checks concern the widgets of the empty state, so the row with a floor in
        // use ends here.
        if (!screen.showsEmptyState()) return;
        QVERIFY(screen.findChild<QPushButton*>(QStringLiteral("walkInButton"))->isHidden());
        QVERIFY(screen.findChild<QWidget*>(QStringLiteral("tablesEmptyConfigure"))->isVisible());
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("tablesEmptyTitle"))->text(),
                 QStringLiteral("Mesas não configuradas"));
    }

    void backArrowOnlyOnTheRoutesPage() {
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(3));
        // A page beneath: the route's page may go back; the dashboard's slot never does.
        f.hosted->navigator().toNamed(QStringLiteral("/another"));
        TablesScreen& page = f.show(false);
        auto* bar = page.findChild<CustomAppBarWidget*>(QStringLiteral("tablesAppBar"));
        QVERIFY(bar);
        // The embedded variant is built next to the page from the same dependencies, so both see
        // the same navigation history and differ just in the flag.
        TablesScreen slot(tablesScreenDeps(), true);
        auto* slotBar = slot.findChild<CustomAppBarWidget*>(QStringLiteral("tablesAppBar"));
        QVERIFY(slot.embedded() && !page.embedded());
        // This screen is not shown, which makes isVisible() false for all its children. isHidden()
        // tells whether the button itself was hidden; having no button at all is accepted too.
        QVERIFY(!slotBar->backButton() || slotBar->backButton()->isHidden());
    }

    // The rows sit on both sides of each limit: six columns above 900, four from 601 to 900 and
    // three up to 600.
    void columnsFollowTheGridsWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("901") << 901 << 6;
        QTest::newRow("900") << 900 << 4;
        QTest::newRow("601") << 601 << 4;
        QTest::newRow("600") << 600 << 3;
    }
    void columnsFollowTheGridsWidth() {
        QFETCH(int, width);
        QFETCH(int, columns);
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(3));
        TablesScreen& screen = f.show(false, QSize(width, 700));
        QCoreApplication::processEvents();
        auto* scroll = screen.findChild<QScrollArea*>(QStringLiteral("tablesGridScroll"));
        // The columns depend on the width of the viewport, so a frame or a scroll bar taking a few
        // pixels would move the 901 and 601 rows across their limit.
        QCOMPARE(scroll->viewport()->width(), width);
        QCOMPARE(screen.columnCount(), columns);
        const TableItemWidget* tile = screen.tiles().first();
        QCOMPARE(tile->width(), tile->height());
    }

    void chipsCountTheWholeFloor() {
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(8));
        TablesScreen& screen = f.show();
        // The four statuses have a chip even at zero, while the chips for walk-ins, cancelled
        // orders and groups appear once there is something to count.
        QCOMPARE(screen.chipTexts(), (QStringList{"Livre (8)", "Ocupada (0)",
                                                  "Aguardando pagamento (0)", "Reservada (0)"}));
        f.order(2);
        f.order(3);
        QVERIFY(awaitTask(ended(f.tables().groupTables(2, {4}))));
        QVERIFY(awaitTask(f.tables().cancelTableOrder(3)));
        awaitTask(f.tables().criarPedidoAvulso(QString()));
        QVERIFY(awaitTask(ended(f.tables().toggleHideGroupedMembers(true))));
        f.tables().setStatusFilter(TableStatus::free);
        QVERIFY(f.settle());
        // Tables 1, 5, 6, 7 and 8 are untouched and make the 5 free ones. Table 4 has no order of
        // its own but is no longer free as a member of the group of table 2. The group chip counts
        // leader and member, although members are hidden in the grid.
        QCOMPARE(screen.chipTexts(),
                 (QStringList{"Livre (5)", "Ocupada (3)", "Aguardando pagamento (0)",
                              "Reservada (0)", "Avulso (1)", "CANCELADO (1)", "Agrupada (2)"}));
        // The grid shows the filter; the chips go on counting every table.
        QCOMPARE(screen.tiles().size(), 5);
        Floor::click(screen.findChild<QPushButton*>(QStringLiteral("chipGrouped")));
        QVERIFY(f.settle());
        // The member is hidden, the leader stays.
        QCOMPARE(screen.tiles().size(), 1);
        QCOMPARE(screen.tiles().first()->table()->id, 2);
    }

    void chipsSwitchTheFilter() {
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(4));
        f.order(1);
        awaitTask(f.tables().criarPedidoAvulso(QString()));
        TablesScreen& screen = f.show();
        auto chip = [&screen](const char* name) {
            return screen.findChild<QPushButton*>(QLatin1String(name));
        };
        Floor::click(chip("chipFree"));
        QVERIFY(f.settle());
        // Table 1 is occupied and the walk-in is no free table, so 3 of the 5 tiles remain. A
        // second click on the selected chip removes the filter and brings back all 5, walk-in
        // included.
        QCOMPARE(screen.tiles().size(), 3);
        QVERIFY(chip("chipFree")->property("selected").toBool());
        Floor::click(chip("chipFree"));
        QVERIFY(f.settle());
        QCOMPARE(screen.tiles().size(), 5);
        // Two clicks without settling in between: the walk-in filter replaces the status filter
        // and does not combine with it, so one tile is left.
        Floor::click(chip("chipOccupied"));
        Floor::click(chip("chipWalkIn"));
        QVERIFY(f.settle());
        QVERIFY(!chip("chipOccupied")->property("selected").toBool());
        QVERIFY(chip("chipWalkIn")->property("selected").toBool());
        QCOMPARE(screen.tiles().size(), 1);
        // The last walk-in leaves: its chip goes, the switch stays on and the grid is empty
        // until a status is chosen.
        QVERIFY(awaitTask(ended(f.tables().completeTableOrder(-1))));
        QVERIFY(f.settle());
        QVERIFY(chip("chipWalkIn")->isHidden());
        QCOMPARE(screen.tiles().size(), 0);
        Floor::click(chip("chipFree"));
        QVERIFY(f.settle());
        // Choosing a status must also turn the walk-in switch off; with both in force the grid
        // would stay empty.
        QVERIFY(!f.tables().avulsoOnlyFilter());
        QCOMPARE(screen.tiles().size(), 3);
    }

    void tapAndLongPressRouting_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("gesture");  // 0 tap, 1 long press, 2 right click
        QTest::addColumn<QString>("opens");
        // Each entry holds the kind of table, what a tap opens and what a long press opens. A
        // right click must do the same as a long press, so both use the third value, and the seven
        // kinds give 21 rows.
        const QList<std::tuple<const char*, const char*, const char*>> rows = {
            {"free", "freeTableMenu", "freeTableMenu"},
            {"reserved", "freeTableMenu", "freeTableMenu"},
            {"free leader", "freeTableMenu", "tableSummarySheet"},
            {"occupied", "order screen", "tableSummarySheet"},
            {"awaiting", "tableSummarySheet", "tableSummarySheet"},
            {"cancelled", "tableSummarySheet", "tableSummarySheet"},
            {"member", "groupMemberSheet", "groupMemberSheet"},
        };
        for (const auto& [kind, tap, hold] : rows) {
            QTest::newRow(qPrintable(QStringLiteral("%1: tap").arg(kind))) << kind << 0 << tap;
            QTest::newRow(qPrintable(QStringLiteral("%1: long press").arg(kind)))
                << kind << 1 << hold;
            QTest::newRow(qPrintable(QStringLiteral("%1: right click").arg(kind)))
                << kind << 2 << hold;
        }
    }
    void tapAndLongPressRouting() {
        QFETCH(QString, kind);
        QFETCH(int, gesture);
        QFETCH(QString, opens);
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(6));
        // The tile that receives the gesture. Table 1 is prepared in each case, but for a member
        // the gesture goes to table 3, which is grouped under it.
        qint64 id = 1;
        if (kind == QLatin1String("reserved")) {
            QVERIFY(awaitTask(ended(f.tables().updateTableStatus(1))));
        } else if (kind == QLatin1String("free leader")) {
            // A free table stays free only while its members bring nothing: the group is made
            // on a reserved table and then freed of its reservation.
            QVERIFY(awaitTask(ended(f.tables().groupTables(1, {2}))));
            // Written straight to the shared table object, past the controller, so the group stays
            // intact while its leader becomes free.
            f.tables().getTable(1)->status = TableStatus::free;
        } else if (kind != QLatin1String("free")) {
            f.order(1);
            if (kind == QLatin1String("awaiting"))
                QVERIFY(awaitTask(ended(f.tables().requestPayment(1))));
            if (kind == QLatin1String("cancelled"))
                QVERIFY(awaitTask(f.tables().cancelTableOrder(1)));
            if (kind == QLatin1String("member")) {
                QVERIFY(awaitTask(ended(f.tables().groupTables(1, {3}))));
                id = 3;
            }
        }
        QVERIFY(f.settle());
        TablesScreen& screen = f.show();
        TableItemWidget* tile = screen.tileFor(id);
        QVERIFY(tile);
        if (gesture == 0) {
            QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        } else if (gesture == 1) {
            QTest::mousePress(tile, Qt::LeftButton, {}, tile->rect().center());
            // The button is held until something opens, while the event loop runs and lets the
            // press time out. Releasing earlier would make this an ordinary tap. The two
            // conditions cover a view on the navigator and the recorded order screen.
            QTRY_VERIFY(!f.topName().isEmpty() || !f.orderTaking.opened.isEmpty());
            QTest::mouseRelease(tile, Qt::LeftButton, {}, tile->rect().center());
        } else {
            QTest::mouseClick(tile, Qt::RightButton, {}, tile->rect().center());
        }
        QVERIFY(f.settle());
        if (opens == QLatin1String("order screen")) {
            // The order screen is a recorded neighbour and not a view on the navigator. Comparing
            // the whole list also proves that it was opened once.
            QCOMPARE(f.orderTaking.opened, QList<qint64>{id});
        } else {
            QCOMPARE(f.topName(), opens);
            QVERIFY(f.orderTaking.opened.isEmpty());
        }
        f.hosted->navigator().back();
    }

    // The states build on each other: a reserved leader is reserved first and grouped afterwards.
    // The order of the entries is part of the expectation.
    void theFreeTableMenuOffersWhatTheStateAllows_data() {
        QTest::addColumn<int>("state");  // 0 free, 1 reserved, 2 reserved leader
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("free") << 0 << QStringList{"Fazer pedido", "Reservar mesa", "Agrupar mesas"};
        QTest::newRow("reserved") << 1
                                  << QStringList{"Fazer pedido", "Agrupar mesas", "Liberar mesa"};
        QTest::newRow("reserved leader")
            << 2
            << QStringList{"Fazer pedido", "Agrupar mesas", "Liberar mesa", "Desagrupar mesas"};
    }
    void theFreeTableMenuOffersWhatTheStateAllows() {
        QFETCH(int, state);
        QFETCH(QStringList, entries);
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(4));
        if (state >= 1) QVERIFY(awaitTask(ended(f.tables().updateTableStatus(1))));
        if (state == 2) QVERIFY(awaitTask(ended(f.tables().groupTables(1, {2}))));
        QVERIFY(f.settle());
        TablesScreen& screen = f.show();
        Floor::click(screen.tileFor(1));
        QVERIFY(f.settle());
        QStringList shown;
        // The menu may hold other buttons, so those whose object name begins with "menu" are taken
        // as entries and identified by their accessible name.
        for (QPushButton* entry : f.topView()->findChildren<QPushButton*>())
            if (entry->objectName().startsWith(QStringLiteral("menu")))
                shown.append(entry->accessibleName());
        QCOMPARE(shown, entries);
        QCOMPARE(f.inTop<QLabel>("floorSheetTitle")->text(), QStringLiteral("Mesa 1"));
        // Reserving closes the menu and says so.
        if (state == 0) {
            f.press(f.inTop("menuReserve"));
            QCOMPARE(f.tables().getTable(1)->status, TableStatus::reserved);
            QVERIFY(f.topName().isEmpty() || f.topName() != QLatin1String("freeTableMenu"));
            QCOMPARE(f.toasts().last(), QStringLiteral("Mesa 1 reservada com sucesso"));
        }
    }

    void walkInOrder() {
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(2));
        TablesScreen& screen = f.show();
        f.press(screen.findChild<QPushButton*>(QStringLiteral("walkInButton")));
        QCOMPARE(f.topName(), QStringLiteral("walkInDialog"));
        // The blanks around the name must be gone from the stored order and from the tile.
        f.inTop<QLineEdit>("walkInName")->setText(QStringLiteral("  Dona Rita  "));
        f.press(f.inTop("floorDialogConfirm"));
        QVERIFY(f.settle());
        // A walk-in order is kept in the same list as the tables and comes before them. Confirming
        // the dialog also opens the order screen for it at once.
        const auto walkIn = f.tables().tables().first();
        QCOMPARE(walkIn->id, -1);
        QCOMPARE(walkIn->clienteAvulso, QStringLiteral("Dona Rita"));
        QCOMPARE(f.orderTaking.opened, QList<qint64>{-1});
        QCOMPARE(screen.tileFor(-1)->content().title, QStringLiteral("Novo"));
        QCOMPARE(screen.tileFor(-1)->content().customer, QStringLiteral("Dona Rita"));
    }

    void aPendingSummaryOpensOnce() {
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(3));
        f.order(2);
        // Requested before the screen exists, as happens when another page leads here. The screen
        // has to pick the request up when it is shown.
        f.tables().requestShowSummary(2);
        TablesScreen& screen = f.show();
        // The request is used up as soon as the screen is shown, while the sheet itself may open a
        // little later, hence the retrying check after it. The refresh further down would open the
        // sheet again if the id were still pending.
        QVERIFY(!f.tables().pendingSummaryTableId());
        QTRY_COMPARE(f.topName(), QStringLiteral("tableSummarySheet"));
        f.hosted->navigator().back();
        screen.refresh();
        QVERIFY(f.settle());
        QVERIFY(f.topName() != QLatin1String("tableSummarySheet"));
    }

    void theElapsedTimeMovesWithTheMinutesTick() {
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(2));
        f.order(1);
        TablesScreen& screen = f.show();
        TableItemWidget* tile = screen.tileFor(1);
        // The interval is in milliseconds, so one repaint a minute. The test does not wait for it:
        // the text is computed from Clock when asked for, and the timer just has to be running.
        QCOMPARE(tile->repaintTimer()->interval(), 60'000);
        QVERIFY(tile->repaintTimer()->isActive());
        QCOMPARE(tile->elapsedText(), QStringLiteral("0m"));
        Clock::advance(59 * 60'000);
        QCOMPARE(tile->elapsedText(), QStringLiteral("59m"));
        // 59 and 66 minutes make 125, shown as 2h05m: from an hour on the minutes are padded to
        // two digits.
        Clock::advance(66 * 60'000);
        QCOMPARE(tile->shownTexts().last(), QStringLiteral("2h05m"));
    }

    // The paid amounts come from the POS client against the double: one request per open order
    // however often the floor redraws, again once the last answer is 90 s old.
    void partialPaymentsAreAskedAtMostEvery90Seconds() {
        Floor& f = floor();
        QVERIFY(f.ready());
        PosBackendDouble::install(f.wiring->backend());
        registerPos();
        f.leases.clear();
        registerPosRoutes();
        QVERIFY(f.open(3));
        // The third argument is the back-end order id, which appears in the request path below.
        // Table 2 is given none, so there is nothing to ask about it.
        f.order(1, 2, 501);
        f.order(2, 1);
        QVERIFY(f.settle());
        const QString path = QStringLiteral("/api/v1/vendor/orders/501/partial-payments");
        // The answer must be in place before show(), since the first drawing already sends the
        // request.
        f.wiring->backend().respond("GET", path,
                                    ScriptedResponse::json(200, Json{{"order_id", 501},
                                                                     {"order_total", 62.0},
                                                                     {"total_paid", 20.0},
                                                                     {"remaining", 42.0},
                                                                     {"payments", Json::array()}}));
        TablesScreen& screen = f.show();
        QVERIFY(f.settle());
        QCOMPARE(f.wiring->backend().requestsTo(path).size(), 1);
        QTRY_COMPARE(screen.tileFor(1)->content().paidLine,
                     QStringLiteral("Pago ") + PriceConverter::convertPrice(20));
        Clock::advance(10'000);
        // Changing the filter serves to make the floor redraw. Only 10 s have passed since the
        // answer, so the count stays at one.
        f.tables().setStatusFilter(TableStatus::occupied);
        QVERIFY(f.settle());
        QCOMPARE(f.wiring->backend().requestsTo(path).size(), 1);
        // A failed answer records no check: the next drawing asks again.
        Clock::advance(80'000);
        f.wiring->backend().respond("GET", path, ScriptedResponse::json(500, Json::object()));
        f.tables().clearFilter();
        QVERIFY(f.settle());
        QCOMPARE(f.wiring->backend().requestsTo(path).size(), 2);
        f.wiring->backend().respond("GET", path,
                                    ScriptedResponse::json(200, Json{{"total_paid", 0}}));
        // The clock has not moved since the failed answer. A third request therefore shows that
        // the failure did not start a new 90 s wait.
        f.tables().setStatusFilter(TableStatus::occupied);
        QVERIFY(f.settle());
        QCOMPARE(f.wiring->backend().requestsTo(path).size(), 3);
        // Nothing paid says nothing new: the amount seen before stays.
        QCOMPARE(screen.tileFor(1)->content().paidLine,
                 QStringLiteral("Pago ") + PriceConverter::convertPrice(20));
        // Table 2 has no back-end order and is never asked about.
        for (const RecordedRequest& r : f.wiring->backend().requests())
            QVERIFY(!r.path.contains(QStringLiteral("/orders/0/")));
    }

    // One width from each column range: 560 gives three columns, 800 gives four and 1100 gives
    // six.
    void screenshotsOfTheFloor_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow") << 560;
        QTest::newRow("medium") << 800;
        QTest::newRow("wide") << 1100;
    }
    void screenshotsOfTheFloor() {
        QFETCH(int, width);
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(12));
        // The tables are given different states so that one picture shows them together: 2 partly
        // paid with a note, 3 awaiting payment and confirmation, 4 cancelled, 5 reserved, 6
        // leading 7, and 8 with a failed sync. Calls taking 812 or 813 use the order id, the
        // others the table number.
        f.order(2, 3, 812);
        f.order(3, 2, 813);
        QVERIFY(awaitTask(ended(f.tables().requestPayment(3))));
        f.tables().markPendingConfirmation(813);
        f.tables().setPartialPaid(812, 15.5);
        f.order(4, 1, 814);
        QVERIFY(awaitTask(f.tables().cancelTableOrder(4)));
        QVERIFY(awaitTask(ended(f.tables().updateTableStatus(5))));
        f.order(6, 2);
        QVERIFY(awaitTask(ended(f.tables().groupTables(6, {7}))));
        f.order(8, 1);
        f.tables().markOrderSyncFailed(8);
        QVERIFY(
            awaitTask(ended(f.tables().updateTableNote(2, QStringLiteral("Aniversário da Ana")))));
        awaitTask(f.tables().criarPedidoAvulso(QStringLiteral("Carlos")));
        QVERIFY(f.settle());
        // Moved after the orders are placed and before the screen is built, so the tiles show an
        // age of 75 minutes instead of 0m.
        Clock::advance(75 * 60'000);
        TablesScreen& screen = f.show(false, QSize(width, 760));
        QVERIFY(f.settle());
        // The width is part of the name, so the rows do not overwrite each other's pictures.
        const QString name = QStringLiteral("tables_floor_%1").arg(width);
        QVERIFY(Screenshot::saveLightAndDark(screen, name, TestTheme::switchRegistered));
    }

    void theCalculatorFloatsOverTheFloor() {
        Floor& f = floor();
        QVERIFY(f.ready());
        QVERIFY(f.open(6));
        f.order(2);
        TablesScreen& screen = f.show(false, QSize(800, 640));
        // The calculator does not exist until it is switched on; the screen then creates it at its
        // starting position, collapsed. A click on it expands it.
        QVERIFY(!screen.calculator());
        QVERIFY(awaitTask(ended(f.tables().toggleFloatingCalc(true))));
        QVERIFY(f.settle());
        FloatingCalculator* calculator = screen.calculator();
        QVERIFY(calculator);
        QCOMPARE(calculator->geometry().topLeft(), QPoint(20, 200));
        QTest::mouseClick(calculator, Qt::LeftButton, {}, QPoint(20, 20));
        QVERIFY(calculator->expanded());
        // Keys are found by accessible name, converted from UTF-8 because the division sign takes
        // more than one byte. The inner loop stops at the first match so that each key is pressed
        // once.
        for (const char* key : {"1", "0", "÷", "3"}) {
            for (QPushButton* button : calculator->findChildren<QPushButton*>())
                if (button->accessibleName() == QString::fromUtf8(key)) {
                    Floor::click(button);
                    break;
                }
        }
        // After 1, 0, ÷ and 3 the display holds the second number, while the first waits with its
        // operator in the expression. The equals key then gives 10 / 3, rounded to two decimals as
        // 3.33.
        QCOMPARE(calculator->calculator().display(), QStringLiteral("3"));
        QCOMPARE(calculator->calculator().expression(), QStringLiteral("10 ÷"));
        QVERIFY(Screenshot::saveLightAndDark(screen, QStringLiteral("tables_calculator"),
                                             TestTheme::switchRegistered));
        calculator->press(QStringLiteral("="));
        QCOMPARE(calculator->calculator().display(), QStringLiteral("3.33"));
        // Switched off and on: a new calculator from its first values.
        QVERIFY(awaitTask(ended(f.tables().toggleFloatingCalc(false))));
        QVERIFY(f.settle());
        QVERIFY(!screen.calculator());
        QVERIFY(awaitTask(ended(f.tables().toggleFloatingCalc(true))));
        QVERIFY(f.settle());
        // Had the old calculator merely been hidden, it would still show 3.33 and be expanded.
        QCOMPARE(screen.calculator()->calculator().display(), QStringLiteral("0"));
        QVERIFY(!screen.calculator()->expanded());
    }
};

}  // namespace TablesScreenTest

// Supplies main() and the QApplication. As in the other test, the moc include has to follow the
// class definition.
QTEST_MAIN(TablesScreenTest::TestTablesScreen)
#include "tst_tables_screen.moc"
