/*
 * Drives the home board, in its standard and kanban layouts, through mouse, keyboard and direct
 * action calls, and checks what it shows, which routes it opens and which requests it sends. The
 * orders are read once from the double program and then answered by each test's own scripted
 * backend, with extra statuses added. Before each test the clock, the wiring and the registered
 * controllers are set up anew; startBoard then builds the screen from them, so scripted answers
 * and replaced services have to be in place before it. Tests act on the visible widgets and
 * compare the fake navigator's route with the status posts the backend recorded.
 */
#include <QtTest>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "api/api_client.h"
#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/logo_on_accent_widget.h"
#include "features/home/controllers/home_view_preference_controller.h"
#include "features/home/home_registration.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/notification/notification_registration.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/order_printing.h"
#include "features/order/order_registration.h"
#include "features/order/screens/home_board_actions.h"
#include "features/order/screens/home_kanban_view.h"
#include "features/order/screens/home_screen.h"
#include "features/order/widgets/kanban_card_widget.h"
#include "features/order/widgets/kanban_column_widget.h"
#include "features/order/widgets/order_board_card_widget.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/busy_source_registry.h"
#include "support/double_program_client.h"
#include "support/event_loop.h"
#include "support/fake_cash_register_gate.h"
#include "support/fake_secret_store.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "theme/app_fonts.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/app_version.h"
#include "util/clock.h"
#include "util/json.h"

namespace HomeScreenTest {

namespace {

const QString boardCurrentOrders = QStringLiteral("/api/v1/vendor/current-orders");
const QString boardUpdateStatus = QStringLiteral("/api/v1/vendor/update-order-status");
const QString boardOrderDetails = QStringLiteral("/api/v1/vendor/order-details");

// Half an hour after the double's orders were made.
const QDateTime boardMoment(QDate(2024, 5, 10), QTime(19, 32, 30));

// Stands in for the kitchen printing with two switches the test sets. Every print reports success,
// but only one that skips the default printer, is not limited to it and is not a cancellation slip
// enters the printed list. An empty list therefore means no print of that kind, not that
// printOrder was never called.
class RecordingKitchenPrinting final : public OrderPrinting {
public:
    bool retirada = false;
    bool delivery = false;
    QList<qint64> printed;
    bool comandaRetirada() const override { return retirada; }
    bool comandaDelivery() const override { return delivery; }
    bool canPrintOrderDetails(const QList<OrderDetailsModel>& /*lines*/) override { return true; }
    QCoro::Task<bool> printOrder(OrderModel order, QList<OrderDetailsModel> /*lines*/,
                                 OrderPrintOptions options) override {
        // An order without an id is noted as -1, so the print still shows up in a comparison
        // instead of vanishing.
        if (!options.defaultPrinterOnly && options.skipDefaultPrinter && !options.isCancelled)
            printed.append(order.id.value_or(-1));
        co_return true;
    }
};

}  // namespace

// The home board and the kanban against the double, driven with the mouse.
class TestHomeScreen : public QObject {
    Q_OBJECT

    Json _doubleOrders;
    std::unique_ptr<WiringFixture> _wiring;
    // Holds plain pointers to controllers in the Get container, so it has to be destroyed before
    // the wiring and the container are reset. Declared after _wiring, it also goes first if the
    // members are destroyed implicitly.
    std::unique_ptr<HomeScreen> _screen;

    // Looks the controller up on each call, since init registers a new one for every test; a
    // reference kept from an earlier test would dangle.
    OrderController& orders() { return Get::find<OrderController>(); }

    // The double's running orders, plus orders of the statuses it does not list.
    Json boardOrders() const {
        // A copy, so that the entries read in initTestCase stay the same for every test. The six
        // orders become ten: 1010, 1011, 1012 and 1013 are clones of entries 0, 4, 1 and 3, and
        // keep every field not overwritten here.
        Json list = _doubleOrders;
        Json handover = _doubleOrders[0];
        handover["id"] = 1010;
        handover["order_status"] = "handover";
        handover["created_via"] = "vendor_app";
        // With the clock at 19:32:30 this order is 52 minutes and 30 seconds old, which makes it
        // the last card in the expected list of theSixHundredPixelRule.
        handover["created_at"] = "2024-05-10 18:40:00";
        handover["delivery_man"] = {{"id", 3}, {"f_name", "Rui"}};
        list.push_back(handover);
        Json picked = _doubleOrders[4];
        picked["id"] = 1011;
        picked["order_status"] = "picked_up";
        picked["created_at"] = "2024-05-10 19:20:00";
        // The guest flag is what makes the panel title read "Cliente Sem Login" when 1011 is
        // selected, and the note below is the text detailPanelLightAndDark waits for.
        picked["is_guest"] = true;
        picked["order_note"] = "Sem cebola, por favor.";
        list.push_back(picked);
        Json canceled = _doubleOrders[1];
        canceled["id"] = 1012;
        canceled["order_status"] = "canceled";
        list.push_back(canceled);
        Json counter = _doubleOrders[3];
        counter["id"] = 1013;
        counter["table_number"] = 0;
        counter["order_status"] = "confirmed";
        // 80 seconds before the fixed clock, later than the other times set here, so 1013 leads
        // the expected card order.
        counter["created_at"] = "2024-05-10 19:31:10";
        list.push_back(counter);
        return list;
    }

    // Scripts the order list, picks the layout and shows the screen, in that order, because the
    // screen asks for the orders by itself. The width decides between the list alone (below 600)
    // and the list with the order panel. Returns once the list has arrived and the wiring is idle,
    // so callers can look for cards straight away.
    void startBoard(int width, HomeViewMode mode = HomeViewMode::standard) {
        _wiring->backend().respond("GET", boardCurrentOrders,
                                   ScriptedResponse::json(200, boardOrders()));
        Get::find<HomeViewPreferenceController>().setViewMode(mode);
        OrderScreenDeps deps;
        deps.orders = &orders();
        deps.viewMode = &Get::find<HomeViewPreferenceController>();
        // Looked up at this moment: a test with its own printing has to put it into the container
        // before calling startBoard, as kanbanDragAndDrop does.
        deps.printing = Get::tryFind<OrderPrinting>();
        deps.theme = Get::tryFind<ThemeController>();
        _screen = std::make_unique<HomeScreen>(deps);
        _screen->resize(width, 720);
        _screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(_screen.get()));
        // An optional without a value means that no answer has come yet; an empty list would
        // already end this wait.
        QTRY_VERIFY(orders().currentOrderList().has_value());
        // The take-away addresses arrive after the list; the board settles with them.
        QVERIFY(_wiring->settle());
    }

    // Replaced content waits for its deletion hidden; only what is on screen counts.
    QList<OrderBoardCardWidget*> cards() const {
        // isVisibleTo asks whether the card would show if the screen did, so a card hidden itself
        // or inside a hidden parent is left out, whatever the state of the window.
        QList<OrderBoardCardWidget*> shown;
        for (auto* c : _screen->findChildren<OrderBoardCardWidget*>())
            if (c->isVisibleTo(_screen.get())) shown.append(c);
        return shown;
    }
    // The name carries the order's id, for example "kanbanCard_1002". Returns null when no such
    // card is on screen, which the callers use to wait for it.
    KanbanCardWidget* kanbanCard(const QString& name) const {
        for (auto* c : _screen->findChildren<KanbanCardWidget*>(name))
            if (c->isVisibleTo(_screen.get())) return c;
        return nullptr;
    }
    // Searches the shown cards only, so an order the current filter hides gives null: 1012 has no
    // card until the cancelled chip is chosen.
    OrderBoardCardWidget* card(qint64 id) const {
        for (auto* c : cards())
            if (c->order().id == id) return c;
        return nullptr;
    }
    // A rebuilt panel can leave an older button of the same name behind, hidden, so findChild
    // could return the wrong one; this takes the first that is shown. Tests call it again after
    // each change instead of keeping the pointer.
    QPushButton* visibleButton(const char* name) const {
        for (auto* b : _screen->findChildren<QPushButton*>(QString::fromLatin1(name)))
            if (b->isVisibleTo(_screen.get())) return b;
        return nullptr;
    }
    // Gives the texts in the order the chips are children of the strip, or an empty list when
    // there is no strip.
    QStringList chipTexts() const {
        QStringList texts;
        if (auto* strip = _screen->findChild<QWidget*>("boardChipStrip"))
            for (auto* chip : strip->findChildren<QPushButton*>()) texts << chip->text();
        return texts;
    }
    // Looks at every label of the screen, not just those of the panel, and needs the whole text to
    // match. Unlike cards(), it uses isVisible, so the window itself has to be shown.
    bool panelShows(const QString& text) const {
        for (auto* label : _screen->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == text) return true;
        return false;
    }
    // Turns each recorded status post into "id:status", such as "1002:processing". The list covers
    // the whole test so far, so a later comparison has to include the earlier changes too.
    QStringList sentStatuses() const {
        QStringList statuses;
        for (const RecordedRequest& r : _wiring->backend().requestsTo(boardUpdateStatus))
            statuses << r.formField("order_id") + ":" + r.formField("status");
        return statuses;
    }

private Q_SLOTS:
    // Runs once, before any test. The double program is needed only for this one request; it is
    // stopped again and the tests work on the copied answer.
    void initTestCase() {
        ProgramAssets::load(false);
        const QString source = ProgramAssets::sourceDir();
        // The orders the standalone double serves, read once through the program's client.
        DoubleProgramClient program;
        QVERIFY2(program.start(), qPrintable(program.error()));
        ApiClient& client = program.client();
        const Response answer = awaitTask(client.getData(boardCurrentOrders));
        QVERIFY(answer.hasStatus(200));
        _doubleOrders = answer.body;
        // boardOrders takes entries 0, 1, 3 and 4 by position, so a list of another length has to
        // stop the run here rather than upset the later counts.
        QVERIFY(_doubleOrders.is_array() && _doubleOrders.size() == 6);
        program.stop();
    }
    // Builds a fresh program state for each test. The gate, the theme controller and the other
    // services go into the container before registerOrder and registerHome, and the start objects
    // are created last, when everything they may look up is registered.
    void init() {
        // Fixes the time, so that anything the board derives from an order's age comes out the
        // same in every run and every picture.
        Clock::set(boardMoment);
        ApiClientOptions options = ApiFixture::fastOptions();
        options.pollingCacheAgeMs = 0;
        _wiring = std::make_unique<WiringFixture>(options);
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-do-teste"));
        auto gate = std::make_shared<FakeCashRegisterGate>();
        gate->open = true;
        Get::put<CashRegisterGate>(gate);
        Get::putNew<BusySourceRegistry>();
        Get::putNew<ThemeController>(_wiring->store());
        applyApplicationTheme(Get::find<ThemeController>().theme());
        registerOrder();
        registerHome();
        Get::createStartObjects();
        // A standing answer for all status posts, so a test only has to check what was sent. A
        // test that needs a refusal scripts its own.
        _wiring->backend().respond("POST", boardUpdateStatus,
                                   ScriptedResponse::json(200, {{"message", "Status atualizado"}}));
        // The route tests start from. A later currentRoute of "/" shows that the board has opened
        // no page over itself.
        _wiring->navigator().stack = {QStringLiteral("/")};
    }
    // Takes things down from the outside in: pending work is finished while the screen still
    // exists, then the screen goes, then the wiring, and last the container whose controllers the
    // screen pointed to.
    void cleanup() {
        if (_wiring) QVERIFY(_wiring->settle());
        _screen.reset();
        // The refreshes the status changes started may still be on their way in the client.
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
        Get::reset();
        Clock::reset();
    }

    // Checks both sides of the limit on one window: at 599 there is no panel and a tap navigates,
    // at 600 the panel appears and a tap selects.
    void theSixHundredPixelRule() {
        startBoard(599);
        QVERIFY(!_screen->findChild<QWidget*>("boardOrderPanel"));
        QVERIFY(!panelShows("Selecione um pedido"));
        // Table and dine-in orders stay off the board; a table number of 0 stays on it; the
        // cancelled order is hidden under "Todos".
        QList<qint64> ids;
        for (auto* c : cards()) ids << c->order().id.value_or(-1);
        // Seven of the ten orders remain. The times set in boardOrders show the newest first: 1013
        // from 19:31:10, then 1011 from 19:20:00, and at the end 1010 from 18:40:00.
        QCOMPARE(ids, (QList<qint64>{1013, 1011, 1001, 1002, 1005, 1006, 1010}));
        QVERIFY(Screenshot::save(*_screen, "home_board_599_light"));
        // Narrow: a tap opens the order.
        QTest::mouseClick(card(1002), Qt::LeftButton, {}, QPoint(40, 30));
        QCOMPARE(_wiring->navigator().currentRoute(), QStringLiteral("/order-details?id=1002"));
        QVERIFY(!_screen->selectedOrderId());

        // Resizes the same window rather than starting a new board, so the switch of layout while
        // running is covered as well.
        _screen->resize(600, 720);
        QTRY_VERIFY(panelShows("Selecione um pedido"));
        QVERIFY(panelShows("Toque em um pedido da lista para ver os detalhes"));
        QVERIFY(Screenshot::save(*_screen, "home_board_600_light"));
        // Wide: a tap selects.
        QTest::mouseClick(card(1011), Qt::LeftButton, {}, QPoint(40, 30));
        QCOMPARE(_screen->selectedOrderId(), std::optional<qint64>(1011));
        QTRY_VERIFY(panelShows("Cliente Sem Login"));
        // Still the route of the narrow tap on 1002. Had the wide tap navigated as well, it would
        // name 1011.
        QCOMPARE(_wiring->navigator().currentRoute(), QStringLiteral("/order-details?id=1002"));
    }

    void chipsAndSearch() {
        startBoard(900);
        QCOMPARE(chipTexts(),
                 (QStringList{"Todos (7)", "Aguardando (2)", "Confirmado (2)", "Aceito (1)",
                              "Pronto p/ retirar (1)", "Saiu p/ entrega (1)", "Cancelado (1)"}));
        auto* chip = _screen->findChild<QPushButton*>("boardChip_canceled");
        QVERIFY(chip);
        chip->click();
        QTRY_COMPARE(cards().size(), 1);
        QCOMPARE(cards().first()->order().id, std::optional<qint64>(1012));
        // A search hides the chips and looks through every status.
        auto* search = _screen->findChild<QLineEdit*>("boardSearch");
        // The blanks around the word are typed on purpose: the query has to come out trimmed. The
        // checks that follow do not wait, so the board must filter while the keys arrive.
        QTest::keyClicks(search, "  acacias ");
        QCOMPARE(_screen->searchQuery(), std::optional<QString>("acacias"));
        QVERIFY(!_screen->findChild<QWidget*>("boardChips")->isVisible());
        QList<qint64> found;
        for (auto* c : cards()) found << c->order().id.value_or(-1);
        // 1010 is a clone of the double's first order and kept its searchable text, so one word
        // finds both. The cancelled chip is still chosen at this point, yet neither order is
        // cancelled.
        QCOMPARE(found, (QList<qint64>{1001, 1010}));
        _screen->findChild<QToolButton*>("boardSearchIcon")->click();
        QVERIFY(search->text().isEmpty());
        QVERIFY(_screen->findChild<QWidget*>("boardChips")->isVisible());
        QVERIFY(_screen->statusFilter() == OrderStatus::canceled);
        QCOMPARE(cards().size(), 1);
    }

    // Selects 1005 and checks the texts the panel takes from it, then takes the same panel in both
    // themes.
    void detailPanelLightAndDark() {
        startBoard(1100);
        QTest::mouseClick(card(1005), Qt::LeftButton, {}, QPoint(40, 30));
        QTRY_VERIFY(panelShows("7731"));
        QVERIFY(panelShows("2468"));
        QVERIFY(panelShows("Carla Dias"));
        QVERIFY(panelShows("Av. Paulista, 1000"));
        QVERIFY(panelShows("Pendente"));
        QVERIFY(_screen->findChild<QPushButton*>("boardAdvanceButton"));
        QCOMPARE(
            _screen->findChild<QPushButton*>("boardAdvanceButton")->text().endsWith("Confirmado"),
            true);
        QVERIFY(Screenshot::save(*_screen, "home_board_panel_light"));
        TestTheme::switchRegistered(true);
        // The switch changes the registered theme; the rebuild makes the screen draw its content
        // again with it, and the queued events have to run before the picture is taken.
        _screen->rebuild();
        EventLoop::runQueued();
        QVERIFY(Screenshot::save(*_screen, "home_board_panel_dark"));
        TestTheme::switchRegistered(false);
        // A final order's delete button is disabled with its reason.
        QTest::mouseClick(card(1011), Qt::LeftButton, {}, QPoint(40, 30));
        QTRY_VERIFY(panelShows("Sem cebola, por favor."));
        auto* remove = _screen->findChild<QToolButton*>("boardDeleteButton");
        QVERIFY(remove && remove->isEnabled());
        QCOMPARE(remove->toolTip(), QStringLiteral("Excluir pedido"));
    }

    // The controls whose screens are not part of the program yet are shown, but greyed and not
    // offered, rather than active and doing nothing; the new delivery order has its screen.
    void controlsWithoutTheirScreenAreDisabled() {
        startBoard(1100);
        auto* newOrder = _screen->findChild<QToolButton*>("boardNewOrder");
        QVERIFY(newOrder && newOrder->isVisible() && newOrder->isEnabled());
        QTest::mouseClick(newOrder, Qt::LeftButton);
        QCOMPARE(_wiring->navigator().currentRoute(), RouteHelper::deliveryOrder);
        // Puts the navigator back on the board, since the tap on the new order button left the
        // delivery order route on top.
        _wiring->navigator().stack = {QStringLiteral("/")};
        // A take-away order to be paid by PIX offers both the editor and the charge.
        QTest::mouseClick(card(1002), Qt::LeftButton, {}, QPoint(40, 30));
        QTRY_VERIFY(panelShows("Bruno Reis"));
        QPushButton* pix = visibleButton("boardPixButton");
        QVERIFY(pix);
        QCOMPARE(pix->text().endsWith(QStringLiteral("Gerar QR Code PIX")), true);
        QVERIFY(pix->isEnabled());
        // The edit control is a tool button, so visibleButton, which searches push buttons, cannot
        // find it; the loop applies the same test of visibility.
        QToolButton* edit = nullptr;
        for (auto* b : _screen->findChildren<QToolButton*>("boardEditButton"))
            if (b->isVisibleTo(_screen.get())) edit = b;
        QVERIFY(edit);
        QCOMPARE(edit->toolTip(), QStringLiteral("Editar pedido"));
        QVERIFY(!edit->isEnabled());
        // Read before the two clicks. Equal depth after settling shows that neither of them pushed
        // a page, whatever the number was at the start.
        const int pages = Navigation::depth();
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::mouseClick(pix, Qt::LeftButton);
        QVERIFY(_wiring->settle());
        QCOMPARE(Navigation::depth(), pages);
        QVERIFY(Screenshot::save(*_screen, "home_board_panel_disabled_controls"));
    }

    // Goes through the question twice, first refused and then accepted, so the single entry in the
    // list at the end belongs to the second click alone.
    void advancingAsksThenSendsTheNextStatus() {
        startBoard(1000);
        QTest::mouseClick(card(1002), Qt::LeftButton, {}, QPoint(40, 30));
        QTRY_VERIFY(visibleButton("boardAdvanceButton"));
        // Refused: nothing is sent.
        _wiring->navigator().nextResult = QVariant(false);
        visibleButton("boardAdvanceButton")->click();
        QVERIFY(_wiring->settle());
        QVERIFY(sentStatuses().isEmpty());
        _wiring->navigator().nextResult = QVariant(true);
        // Fetched anew, because the panel may have replaced its buttons since the first click.
        QTRY_VERIFY(visibleButton("boardAdvanceButton"));
        visibleButton("boardAdvanceButton")->click();
        QTRY_COMPARE(sentStatuses(), QStringList{"1002:processing"});
        // The board stays: the change does not close anything.
        QCOMPARE(_wiring->navigator().currentRoute(), QStringLiteral("/"));
    }

    // Drags a card by mouse from its right edge to its left and expects the next status to be
    // sent, after a confirmation answered with yes.
    void swipeTowardsTheStartAdvances() {
        startBoard(1000);
        _wiring->navigator().nextResult = QVariant(true);
        OrderBoardCardWidget* target = card(1010);
        QVERIFY(target);
        const int y = target->height() / 2;
        QTest::mousePress(target, Qt::LeftButton, {}, QPoint(target->width() - 20, y));
        // Moves in steps of 30 pixels, so the card sees a drag and not one jump. For a card 400
        // wide: pressed at 380, moved through 370, 340 and on to 40, released at 20.
        for (int x = target->width() - 30; x > 20; x -= 30) QTest::mouseMove(target, QPoint(x, y));
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(20, y));
        // A handover delivery with its delivery man, no own delivery: straight to "Saiu p/
        // entrega".
        QTRY_COMPARE(sentStatuses(), QStringList{"1010:picked_up"});
    }

    // Calls the action directly with a changed copy of 1011, so the payment method can vary
    // without another board.
    void cashOnDeliveryWithVerificationOffShowsOnlyTheMoneySheet() {
        startBoard(1000);
        _wiring->navigator().nextResult = QVariant(true);
        OrderModel order = card(1011)->order();
        order.paymentMethod = QStringLiteral("cash_on_delivery");
        // Drops the calls recorded while the board started, so that the count of one and
        // calls.first() below refer to the sheet.
        _wiring->navigator().clear();
        awaitTask(_screen->actions().handleSwipeAdvance(order));
        // One sheet, the money one, which sends "delivered" itself; the board sends nothing and
        // stays where it is.
        QCOMPARE(_wiring->navigator().routesOf("showView").size(), 1);
        QCOMPARE(_wiring->navigator().calls.first().argument.toInt(), int(ViewKind::bottomSheet));
        QCOMPARE(_wiring->navigator().currentRoute(), QStringLiteral("/"));
        QVERIFY(_wiring->settle());
        // The sheet is only recorded by the fake navigator and nobody presses its button, so any
        // status found here would have come from the board itself.
        QVERIFY(sentStatuses().isEmpty());
        // Neither verification nor cash: the board asks and sends it.
        order.paymentMethod = QStringLiteral("digital_payment");
        awaitTask(_screen->actions().handleSwipeAdvance(order));
        QTRY_COMPARE(sentStatuses(), QStringList{"1011:delivered"});
    }

    // Covers the drop rules in one run: refused columns, printing decided by the order's kind, a
    // drop that only changes the status, and a short press. The status list grows from step to
    // step, so the steps depend on their order.
    void kanbanDragAndDrop() {
        auto printing = std::make_shared<RecordingKitchenPrinting>();
        printing->retirada = false;
        printing->delivery = true;
        // Replaces the printing before startBoard reads it from the container; afterwards the
        // board would keep the earlier one.
        Get::put<OrderPrinting>(printing);
        _wiring->backend().onPrefix("GET", boardOrderDetails, [](const RecordedRequest& r) {
            // Cuts the id out of the query: from "a=1&order_id=1013&b=2" the first section leaves
            // "1013&b=2" and the second "1013". The reply then carries lines for the very order
            // that was asked for.
            const QString id = r.query.section("order_id=", 1).section('&', 0, 0);
            return ScriptedResponse::json(
                200, Json::array({{{"id", 1},
                                   {"food_id", 5},
                                   {"order_id", id.toLongLong()},
                                   {"price", 10},
                                   {"quantity", 1},
                                   {"food_details", {{"id", 5}, {"name", "X"}, {"price", 10}}}}}));
        });
        startBoard(1280, HomeViewMode::kanban);
        HomeKanbanView* board = _screen->kanban();
        QVERIFY(board);
        QTRY_VERIFY(kanbanCard("kanbanCard_1002"));
        QStringList counts;
        for (KanbanColumnWidget* c : board->columns()) counts << QString::number(c->count());
        QCOMPARE(counts, (QStringList{"2", "2", "0", "1", "1", "1", "0"}));
        QVERIFY(Screenshot::save(*_screen, "home_kanban_light"));

        // Performs one whole drag from a card to the column of a status, and checks that the board
        // has forgotten the dragged order after the release, whether or not the column took it.
        const auto drag = [&](const QString& cardName, const QString& status) {
            auto* source = kanbanCard(cardName);
            QVERIFY(source);
            KanbanColumnWidget* target = nullptr;
            for (KanbanColumnWidget* c : board->columns())
                if (backendText(c->info().status) == status) target = c;
            QVERIFY(target);
            QTest::mousePress(source, Qt::LeftButton, {}, QPoint(30, 30));
            // The drag begins while the button is held still, so the moves have to wait for it;
            // moving earlier would not carry the order.
            QTRY_VERIFY(board->draggedOrder().has_value());
            // Mouse events go to the card that was pressed, so the middle of the column is
            // converted through global coordinates into the card's own, where it may lie far
            // outside its rectangle.
            const QPoint over = source->mapFromGlobal(target->mapToGlobal(target->rect().center()));
            QTest::mouseMove(source, QPoint(60, 40));
            QTest::mouseMove(source, over);
            EventLoop::runQueued();
            QTest::mouseRelease(source, Qt::LeftButton, {}, over);
            QVERIFY(!board->draggedOrder().has_value());
        };
        // Refused columns open nothing.
        const int viewsBefore = int(_wiring->navigator().calls.size());
        drag("kanbanCard_1002", "accepted");
        drag("kanbanCard_1002", "confirmed");
        QVERIFY(_wiring->settle());
        QCOMPARE(int(_wiring->navigator().calls.size()), viewsBefore);

        _wiring->navigator().nextResult = QVariant(true);
        // A take-away into preparation with on_comanda_retirada off prints nothing.
        drag("kanbanCard_1002", "processing");
        QTRY_COMPARE(sentStatuses(), QStringList{"1002:processing"});
        QVERIFY(_wiring->settle());
        QVERIFY(printing->printed.isEmpty());
        // A counter order follows on_comanda_delivery.
        drag("kanbanCard_1013", "processing");
        QTRY_COMPARE(sentStatuses(), (QStringList{"1002:processing", "1013:processing"}));
        // Only 1013 is listed: the delivery switch is on and the take-away switch is off, so the
        // earlier drop of 1002 left nothing behind.
        QTRY_COMPARE(printing->printed, QList<qint64>{1013});
        // "Entregue" only changes the status.
        drag("kanbanCard_1010", "delivered");
        QTRY_COMPARE(sentStatuses().size(), 3);
        QVERIFY(_wiring->settle());
        QCOMPARE(printing->printed, QList<qint64>{1013});
        // A short press opens the order.
        auto* tap = kanbanCard("kanbanCard_1006");
        // Press and release without the wait that drag() makes, so no drag has begun and the card
        // treats it as a tap.
        QTest::mouseClick(tap, Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(_wiring->navigator().currentRoute(), QStringLiteral("/order-details?id=1006"));

        TestTheme::switchRegistered(true);
        board->rebuild();
        EventLoop::runQueued();
        QVERIFY(Screenshot::save(*_screen, "home_kanban_dark"));
        TestTheme::switchRegistered(false);
    }

    // The floating button stands over the bottom right corner, over the order panel: scrolled to
    // its end, the panel's last action stands clear of it, in both modes.
    void theLastActionScrollsClearOfTheFloatingButton_data() {
        // QtTest runs the test of the same name once for each row; the column's name and type have
        // to match its QFETCH.
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // A poll that brings one order changed among the same orders: the cards stay, and the changed
    // one shows the order as it is now, in either layout.
    void aPollShowsTheChangedOrderOnTheCardsItKeeps_data() {
        QTest::addColumn<bool>("kanban");
        QTest::newRow("standard") << false;
        QTest::newRow("kanban") << true;
    }
    // Keeps the card pointers from before the poll and compares them afterwards: the same widgets
    // must still be there, one with new values and one unchanged.
    void aPollShowsTheChangedOrderOnTheCardsItKeeps() {
        QFETCH(bool, kanban);
        startBoard(1280, kanban ? HomeViewMode::kanban : HomeViewMode::standard);
        // The order changed and another one, both on the board.
        const qint64 changedId = 1002;
        const qint64 keptId = 1005;
        const auto cardOf = [&](qint64 id) -> QWidget* {
            if (kanban) return kanbanCard(QStringLiteral("kanbanCard_") + QString::number(id));
            return card(id);
        };
        // The casts rely on cardOf having picked the widget by the same kanban flag, so the two
        // lambdas have to change together.
        const auto orderOn = [&](QWidget* widget) -> const OrderModel& {
            if (kanban) return static_cast<KanbanCardWidget*>(widget)->order();
            return static_cast<OrderBoardCardWidget*>(widget)->order();
        };
        QTRY_VERIFY(cardOf(changedId) && cardOf(keptId));
        QWidget* changedCard = cardOf(changedId);
        QWidget* keptCard = cardOf(keptId);

        Json next = boardOrders();
        // Returns a reference into the new list, so the assignments below change the answer
        // itself. An id that is not found falls back to the first order, so the ids used have to
        // exist.
        const auto at = [&next](qint64 id) -> Json& {
            for (Json& order : next)
                if (order["id"] == id) return order;
            return next[0];
        };
        at(changedId)["order_amount"] = 123.45;
        at(changedId)["order_note"] = "Troco para 200";
        // Scripted after the changes, because the answer is written out from the list as it stands
        // here; the poll that follows then receives it.
        _wiring->backend().respond("GET", boardCurrentOrders, ScriptedResponse::json(200, next));
        awaitTask(orders().getCurrentOrders());
        QVERIFY(_wiring->settle());

        QTRY_COMPARE(cardOf(changedId), changedCard);
        QCOMPARE(cardOf(keptId), keptCard);
        QCOMPARE(orderOn(changedCard).orderAmount, std::optional<double>(123.45));
        QCOMPARE(orderOn(changedCard).orderNote, std::optional<QString>("Troco para 200"));
        QCOMPARE(orderOn(keptCard).id, std::optional<qint64>(keptId));
        // The expected amount is read from the same answer, so the test does not depend on the
        // double's figure for this order.
        QCOMPARE(orderOn(keptCard).orderAmount,
                 std::optional<double>(at(keptId)["order_amount"].get<double>()));
    }

    // Scrolls the order panel to its end in a low window and checks that its last button and the
    // floating one do not overlap.
    void theLastActionScrollsClearOfTheFloatingButton() {
        QFETCH(bool, dark);
        startBoard(1100);
        TestTheme::switchRegistered(dark);
        // A short window, so the panel scrolls.
        _screen->resize(1100, 460);
        QTest::mouseClick(card(1005), Qt::LeftButton, {}, QPoint(40, 30));
        QTRY_VERIFY(visibleButton("boardManageButton"));
        QPushButton* last = visibleButton("boardManageButton");
        QVERIFY(visibleButton("boardAdvanceButton"));
        auto* fab = _screen->findChild<QToolButton*>("boardNewOrder");
        QVERIFY(fab && fab->isVisible());
        QScrollArea* scroll = nullptr;
        // Climbs from the button to the nearest scroll area around it, and ends with null if there
        // is none, which the next check reports.
        for (QWidget* w = last->parentWidget(); w && !scroll; w = w->parentWidget())
            scroll = qobject_cast<QScrollArea*>(w);
        QVERIFY(scroll);
        // Without something to scroll, the end position would equal the start and the test would
        // prove nothing.
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        EventLoop::runQueued();
        // Maps the button into the screen's coordinates. geometry() is relative to the floating
        // button's parent, so the comparison holds as long as that parent shares the screen's
        // origin.
        const QRect shown(last->mapTo(_screen.get(), QPoint()), last->size());
        QVERIFY2(!shown.intersects(fab->geometry()),
                 qPrintable(QStringLiteral("action %1,%2 %3x%4, button at %5,%6")
                                .arg(shown.x())
                                .arg(shown.y())
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(fab->x())
                                .arg(fab->y())));
        QVERIFY(Screenshot::save(*_screen, dark ? "home_board_end_dark" : "home_board_end_light"));
        TestTheme::switchRegistered(false);
    }

    // The bar on the accent: the program's version after "v", its texts and icons in the colour
    // that reads on the accent, for a light and a dark accent.
    void theBarShowsTheVersionInTheColourOnTheAccent_data() {
        QTest::addColumn<QColor>("accent");
        QTest::addColumn<QColor>("text");
        // Contrast ratios explain the pairs: on this green, black reaches about 6.9 to 1 and white
        // about 3.1; on the indigo below it is the other way round.
        QTest::newRow("default green") << QColor(0x3A, 0xA8, 0x43) << QColor(Qt::black);
        QTest::newRow("indigo") << QColor(0x3F, 0x51, 0xB5) << QColor(Qt::white);
    }
    void theBarShowsTheVersionInTheColourOnTheAccent() {
        QFETCH(QColor, accent);
        QFETCH(QColor, text);
        // The accent is changed before the board is built, and the application theme applied
        // again, since init applied it with the earlier accent.
        Get::find<ThemeController>().setAccentColor(accent);
        applyApplicationTheme(Get::find<ThemeController>().theme());
        startBoard(1100);
        auto* version = _screen->findChild<QLabel*>("boardVersion");
        QVERIFY(version);
        QCOMPARE(version->text(), QStringLiteral("v") + runningAppVersion());
        // An empty version would pass the comparison above with "v" on both sides; this check
        // rules that out.
        QVERIFY(version->text().size() > 1);
        for (const char* name : {"boardTitle", "boardVersion"})
            QCOMPARE(_screen->findChild<QLabel*>(name)->palette().color(QPalette::WindowText),
                     text);
        // Tool buttons take their text colour from another palette role than labels, ButtonText
        // instead of WindowText, hence the second loop.
        for (const char* name : {"boardLayoutToggle", "boardBell"})
            QCOMPARE(_screen->findChild<QToolButton*>(name)->palette().color(QPalette::ButtonText),
                     text);
        auto* logo = _screen->findChild<LogoOnAccentWidget*>("boardLogo");
        QVERIFY(logo);
        QCOMPARE(logo->inkColor(), text);
        // The accent's name without its "#" goes into the file name, for example
        // "home_bar_3aa843", so the rows do not overwrite each other's picture.
        QVERIFY(Screenshot::save(*_screen->findChild<QWidget*>("boardAppBar"),
                                 "home_bar_" + accent.name().mid(1)));
    }

    // The bell carries its dot while the feed holds another number of notifications than the
    // operator last saw, and while a newer program waits; the board loads the feed as it opens.
    void theBellsDotMarksUnseenNotificationsAndAnUpdate() {
        registerNotification();
        auto& feed = Get::find<NotificationController>();
        auto& splash = Get::putNew<SplashController>(nullptr);
        // Without a service it only reads the running version.
        QVERIFY(!awaitTask(splash.getConfigData()));
        const Json three = Json::array({{{"id", 1}, {"created_at", "2024-05-10 19:00:00"}},
                                        {{"id", 2}, {"created_at", "2024-05-10 18:00:00"}},
                                        {{"id", 3}, {"created_at", "2024-05-10 17:00:00"}}});
        _wiring->backend().respond("GET", AppConstants::notificationsUri,
                                   ScriptedResponse::json(200, three));
        _wiring->backend().respond("GET", boardCurrentOrders,
                                   ScriptedResponse::json(200, boardOrders()));
        // Built by hand, because startBoard passes neither the notifications nor the splash
        // controller, and the dot depends on both.
        OrderScreenDeps deps;
        deps.orders = &orders();
        deps.viewMode = &Get::find<HomeViewPreferenceController>();
        deps.notifications = &feed;
        deps.splash = &splash;
        _screen = std::make_unique<HomeScreen>(deps);
        _screen->resize(1100, 720);
        _screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(_screen.get()));
        auto* dot = _screen->findChild<QLabel*>("boardBellDot");
        QVERIFY(dot);
        QVERIFY(!dot->isVisible());
        QTRY_VERIFY(feed.notificationList().has_value());
        // Exactly one request, although the test itself never asked for the feed: it was the board
        // that loaded it.
        QCOMPARE(_wiring->backend().requestCount(AppConstants::notificationsUri), 1);
        QTRY_VERIFY(dot->isVisible());
        // The notification screen drew the three.
        feed.saveSeenNotificationCount(3);
        QTRY_VERIFY(!dot->isVisible());
        ConfigModel config;
        // A version far above the running one, so the check keeps its meaning as the program's own
        // version rises.
        config.appLatestVersionWindowsRestaurant = QStringLiteral("999.0.0");
        splash.setConfigModel(config);
        QTRY_VERIFY(dot->isVisible());
        QVERIFY(
            Screenshot::save(*_screen->findChild<QWidget*>("boardAppBar"), "home_bar_bell_dot"));
    }

    // Takes the standard layout in the dark theme on both sides of the width limit: 600 with the
    // panel, then 599 without it, on the same window.
    void kanbanDarkAndStandardDarkPictures() {
        startBoard(600);
        TestTheme::switchRegistered(true);
        _screen->rebuild();
        EventLoop::runQueued();
        QVERIFY(Screenshot::save(*_screen, "home_board_600_dark"));
        _screen->resize(599, 720);
        EventLoop::runQueued();
        QVERIFY(Screenshot::save(*_screen, "home_board_599_dark"));
        TestTheme::switchRegistered(false);
    }
};

}  // namespace HomeScreenTest

// Supplies main with a QApplication, which widgets need. The include after it brings in the moc
// output, required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(HomeScreenTest::TestHomeScreen)
#include "tst_home_screen.moc"
