/*
 * Drives the order history screen against a scripted backend and checks what it asks for and what
 * it shows. In the cases that need a screen, wire() comes first: it builds the fixture, registers
 * the features and installs a handler that filters and pages _history. openScreen() then shows the
 * screen, whose requests reach that handler. Cases compare the recorded requests, read back as
 * short strings by askedPages(), with the rows read through cardsOf(). Held answers let a case
 * look at the screen while a page is still on its way. cleanup() then takes down the screen, the
 * fixture and the registered objects, in that order.
 */
#include <QtTest>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QToolButton>
#include <QWheelEvent>

#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/auth/auth_registration.h"
#include "features/dashboard/screens/dashboard_slot_screens.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/order_registration.h"
#include "features/order/screens/order_history_screen.h"
#include "features/order/screens/order_routes.h"
#include "features/order/widgets/count_widget.h"
#include "features/order/widgets/order_button_widget.h"
#include "features/order/widgets/order_history_list.h"
#include "features/order/widgets/order_view_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "helper/runtime/busy_source_registry.h"
#include "support/event_loop.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/stepped_animation_clock.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "theme/app_fonts.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace OrderHistoryScreenTest {

namespace {

const QString completedPath = QStringLiteral("/api/v1/vendor/completed-orders");
const QString profilePathOfHistory = QStringLiteral("/api/v1/vendor/profile");

// The amount follows from the id, so a case can predict it: id 901 gives 30 + 901 % 50 = 31, and
// id 900 gives 30.
Json pastOrder(qint64 id, const char* status, const char* type = "delivery") {
    return {{"id", id},
            {"order_amount", 30.0 + double(id % 50)},
            {"order_status", status},
            {"order_type", type},
            {"payment_method", "cash_on_delivery"},
            {"payment_status", "paid"},
            {"created_via", "vendor_app"},
            {"created_at", "2024-05-10 19:02:00"},
            {"details_count", 2}};
}

// A painted card of the history, reached through its list as the card widget once was.
struct HistoryCard final {
    // Borrowed from the screen, so a card must not outlive the view it came from. Only the row
    // number is kept and each reader looks it up again, so after the rows are replaced the same
    // handle describes whatever now stands at that row.
    OrderViewWidget* view = nullptr;
    int row = -1;

    const OrderModel& order() const { return view->rows().order(row); }
    bool showsStatus() const { return view->rows().showsStatus(); }
    OrderHistoryCardFace face() const { return view->cards().face(row); }
    bool showsTableIcon() const { return face().tableIcon; }
    QString titleText() const { return face().title; }
    QString amountText() const { return face().amount; }
    QString createdText() const { return face().created; }
    // A click at a point of the card, from its top-left corner.
    void click(QPoint at) const {
        // Cards are painted, not widgets, so the click goes to the list's viewport at a computed
        // point. The row is scrolled into view before its rectangle is read, because the scroll
        // can move the card within the viewport.
        EntityGridView* list = view->listView();
        list->scrollToRow(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->cardRect(row).topLeft() + at);
    }
};

// Takes one handle for each row present at the moment of the call. Cases call it afresh inside
// their QTRY checks so that they see rows arriving; the view must not be null.
QList<HistoryCard> cardsOf(OrderViewWidget* view) {
    QList<HistoryCard> out;
    for (int row = 0; row < view->rows().rowCount(); ++row) out.append({view, row});
    return out;
}

// Splits the raw query at each ampersand and returns what follows the name and its equals sign:
// for "status=all&offset=2" and "offset" that is "2". Including the equals sign keeps a longer
// name with the same start from matching. A missing name gives a null string, which toInt() turns
// into 0. Values are not percent-decoded.
QString queryValue(const QString& query, const QString& name) {
    for (const QString& pair : query.split(QLatin1Char('&')))
        if (pair.startsWith(name + QLatin1Char('='))) return pair.mid(name.size() + 1);
    return {};
}

}  // namespace

// The order history against the double: its pages, filters, marks and counts.
class TestOrderHistoryScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Declared after the fixture so that it is destroyed before it, the same order cleanup()
    // keeps.
    std::unique_ptr<OrderHistoryScreen> _screen;
    // What the completed-orders path serves, filtered by the asked status.
    Json _history = Json::array();
    // Pages whose answers are held until the case releases them.
    QSet<int> _heldPages;
    // A status whose answers are held as well.
    QString _heldStatus;

    BackendDouble& backend() { return _wiring->backend(); }
    // Finds the controller that registerOrder() set up, so it can be used only after wire().
    OrderController& orders() { return Get::find<OrderController>(); }

    // Must run before openScreen(), which relies on the registrations made here. Empty modules
    // leave the employee modules key unset rather than storing an empty value.
    void wire(const QString& userType = QStringLiteral("vendor"),
              const QString& modules = QString()) {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-do-historico"), userType);
        if (!modules.isEmpty())
            _wiring->store().setString(AppConstants::employeeModulesKey, modules);
        Get::putNew<BusySourceRegistry>();
        Get::putNew<ThemeController>(_wiring->store());
        // Reads the theme from the controller registered just above, so these two lines cannot be
        // swapped. It happens before any screen is built.
        applyApplicationTheme(Get::find<ThemeController>().theme());
        registerAuth();
        registerProfile();
        registerOrder();
        _wiring->navigator().stack = {QStringLiteral("/")};
        // The handler reads _history, _heldPages and _heldStatus when a request arrives, not when
        // it is installed. Cases may therefore fill them after wire(), as long as they do so
        // before the screen asks.
        backend().on("GET", completedPath, [this](const RecordedRequest& r) {
            const QString status = queryValue(r.query, QStringLiteral("status"));
            const int offset = queryValue(r.query, QStringLiteral("offset")).toInt();
            const int limit = queryValue(r.query, QStringLiteral("limit")).toInt();
            Json matching = Json::array();
            for (const Json& o : _history)
                if (status == QLatin1String("all") ||
                    o.value("order_status", std::string()) == status.toStdString())
                    matching.push_back(o);
            Json page = Json::array();
            // The offset is a page number counted from 1, not a row index. With 25 matches and a
            // limit of 10, offset 3 covers indexes 20 to 24, stopped by the size check, and offset
            // 4 gives an empty page.
            for (int i = (offset - 1) * limit; i < offset * limit && i < int(matching.size()); ++i)
                page.push_back(matching[size_t(i)]);
            // total_size counts all orders matching the status, not those on this page; it is what
            // tells the client whether more pages exist. Limit and offset go back as strings,
            // total_size as a number.
            ScriptedResponse answer =
                ScriptedResponse::json(200, {{"total_size", matching.size()},
                                             {"limit", std::to_string(limit)},
                                             {"offset", std::to_string(offset)},
                                             {"orders", page}});
            // A page number in _heldPages is held whatever the status, while _heldStatus holds
            // each page of that one status. The answer is already built here, so later changes to
            // _history do not alter it.
            if (_heldPages.contains(offset) || status == _heldStatus) answer.held();
            return answer;
        });
    }

    // The default height is small enough for ten cards to overflow, which scrollToEnd() depends
    // on; a case that wants a list shorter than its window passes a larger one. Waiting for
    // exposure matters because many checks ask whether a widget is visible.
    void openScreen(int width = 720, int height = 560, bool embedded = false) {
        _screen = std::make_unique<OrderHistoryScreen>(embedded, orderScreenDeps());
        _screen->resize(width, height);
        _screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(_screen.get()));
    }

    // Gives each request as status:offset:limit in the order recorded, for example
    // "refunded:1:10". A request whose answer is still held is listed too, so a case can check
    // that a page was asked for before releasing it.
    QStringList askedPages() const {
        QStringList out;
        for (const RecordedRequest& r : _wiring->backend().requestsTo(completedPath))
            out << queryValue(r.query, "status") + ":" + queryValue(r.query, "offset") + ":" +
                       queryValue(r.query, "limit");
        return out;
    }

    QString lastAskedPage() const {
        const QStringList asked = askedPages();
        return asked.isEmpty() ? QString() : asked.last();
    }

    // The list's scroll moved to its very end, once its layout has settled.
    void scrollToEnd() {
        // There is no order view until orders have arrived, so callers wait for the first cards
        // before scrolling.
        OrderViewWidget* view = _screen->orderView();
        QVERIFY(view);
        QScrollBar* bar = view->scrollArea()->verticalScrollBar();
        EventLoop::runQueued();
        QTRY_VERIFY(bar->maximum() > 0);
        // A scroll bar reports a change only when its value differs. Stepping to one short of the
        // end first makes the second call a real move even when the bar already stands at its
        // maximum.
        bar->setValue(bar->maximum() - 1);
        bar->setValue(bar->maximum());
    }

    static QStringList badgeTexts(const OrderHistoryCardFace& card) {
        QStringList out;
        for (const OrderHistoryBadge& b : card.badges) out << b.text;
        return out;
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    // The style sheet belongs to the application, not to a screen, so dropping the screens does
    // not remove it.
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // QtTest runs all cases, and each data row, on the same object, so what one leaves in these
    // fields would otherwise reach the next.
    void init() {
        _history = Json::array();
        _heldPages.clear();
        _heldStatus.clear();
    }
    void cleanup() {
        // Cases that build no screen, such as theMarksOfACard(), never call wire() and have no
        // fixture to settle.
        if (_wiring) {
            QVERIFY(_wiring->settle());
        }
        // The screen goes first because it uses the fixture and the registered controllers. The
        // dashboard slots are cleared separately, as they are kept outside both.
        _screen.reset();
        _wiring.reset();
        Get::reset();
        DashboardSlotScreens::clear();
    }

    // 25 orders make three pages; the end of the list asks for the next one only while none is
    // loading, and never past the last.
    void pagesUpToTheTotal() {
        wire();
        for (qint64 i = 0; i < 25; ++i) _history.push_back(pastOrder(900 + i, "delivered"));
        // Holding page 2 keeps the list in its loading state for as long as the case needs to try
        // asking again.
        _heldPages = {2};
        openScreen();
        QVERIFY(_screen->showsProgress());
        QTRY_VERIFY(_screen->orderView());
        QTRY_COMPARE(cardsOf(_screen->orderView()).size(), 10);
        QCOMPARE(askedPages(), QStringList{"all:1:10"});

        scrollToEnd();
        QTRY_COMPARE(askedPages(), (QStringList{"all:1:10", "all:2:10"}));
        QTRY_VERIFY(_screen->orderView()->showsBottomLoader());
        // Makes sure the answer has really reached the hold; only then does releaseHeld() have
        // something to let go.
        QVERIFY(backend().waitForHeld(1));
        // The end again while page 2 is on its way.
        scrollToEnd();
        // Calls the controller directly as well, so the guard against a second request is tested
        // there and not only behind the scroll bar.
        orders().loadNextHistoryPage();
        // Page 2 is held: nothing more may be asked meanwhile.
        QTest::qWait(50);
        QCOMPARE(askedPages().size(), 2);
        backend().releaseHeld();
        QTRY_COMPARE(cardsOf(_screen->orderView()).size(), 20);
        QTRY_VERIFY(!_screen->orderView()->showsBottomLoader());

        scrollToEnd();
        QTRY_COMPARE(cardsOf(_screen->orderView()).size(), 25);
        // All 25 of 25 orders are shown, so neither the scroll nor the direct call may ask for
        // page 4. Settling first gives a stray request time to be recorded before the list is
        // compared.
        scrollToEnd();
        orders().loadNextHistoryPage();
        QVERIFY(_wiring->settle());
        QCOMPARE(askedPages(), (QStringList{"all:1:10", "all:2:10", "all:3:10"}));
        QCOMPARE(orders().historyOffset(), 3);
        // The cards of the first pages were kept while the list grew.
        QCOMPARE(cardsOf(_screen->orderView()).first().order().id, std::optional<qint64>(900));
    }

    // A next page joins the rows shown, which stay as they were; another status replaces them.
    void aNextPageIsAppendedToTheRowsShown() {
        wire();
        for (qint64 i = 0; i < 25; ++i)
            _history.push_back(pastOrder(900 + i, i % 2 == 0 ? "refunded" : "delivered"));
        openScreen();
        QTRY_COMPARE(_screen->orderView() ? cardsOf(_screen->orderView()).size() : 0, 10);
        const OrderHistoryListModel& rows = _screen->orderView()->rows();
        // The spies are attached after page 1 has arrived, so they count only what page 2 does to
        // the model.
        QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
        scrollToEnd();
        QTRY_COMPARE(cardsOf(_screen->orderView()).size(), 20);
        QCOMPARE(resets.size(), 0);
        // Ten rows must arrive in a single insertion. The signal's arguments are parent, first and
        // last, so positions 1 and 2 hold 10 and 19.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 10);
        QCOMPARE(inserted.first().at(2).toInt(), 19);
        QCOMPARE(cardsOf(_screen->orderView())[10].order().id, std::optional<qint64>(910));

        QTest::mouseClick(_screen->filterRow(), Qt::LeftButton);
        QTest::mouseClick(_screen->statusButtons().at(2), Qt::LeftButton);
        // The view may be missing while the new status loads, hence the null check in each try.
        // The even indexes from 0 to 24 make 13 refunded orders, so the first page is full with
        // 10.
        QTRY_VERIFY(_screen->orderView() && cardsOf(_screen->orderView()).size() == 10 &&
                    !cardsOf(_screen->orderView()).first().showsStatus());
        for (const HistoryCard& card : cardsOf(_screen->orderView()))
            QVERIFY(card.order().orderStatus == OrderStatus::refunded);
    }

    // A list that does not fill the window has reached its end: the next page is asked for.
    void aShortListLoadsOnWithoutAScroll() {
        wire();
        // Twelve orders make a page of 10 and one of 2. At this window height the first ten leave
        // room, so page 2 is asked for unprompted; with 12 of 12 shown the asking stops, although
        // the list still does not fill the window.
        for (qint64 i = 0; i < 12; ++i) _history.push_back(pastOrder(900 + i, "delivered"));
        openScreen(720, 2400);
        QTRY_COMPARE(askedPages(), (QStringList{"all:1:10", "all:2:10"}));
        QTRY_COMPARE(cardsOf(_screen->orderView()).size(), 12);
        QVERIFY(_wiring->settle());
        QCOMPARE(askedPages().size(), 2);
    }

    void choosingAStatusStartsAgainAtPageOne() {
        wire();
        // Every third order is refunded, which makes exactly 10 of 30: one full page under that
        // status, against three pages under all.
        for (qint64 i = 0; i < 30; ++i)
            _history.push_back(pastOrder(900 + i, i % 3 == 0 ? "refunded" : "delivered"));
        openScreen();
        QTRY_COMPARE(_screen->orderView() ? cardsOf(_screen->orderView()).size() : 0, 10);
        scrollToEnd();
        QTRY_COMPARE(cardsOf(_screen->orderView()).size(), 20);
        scrollToEnd();
        QTRY_COMPARE(cardsOf(_screen->orderView()).size(), 30);
        QCOMPARE(orders().historyOffset(), 3);
        // Cards name their status only while all statuses are listed; under a chosen one it would
        // say the same on each card, so the check after the choice expects the opposite.
        QVERIFY(cardsOf(_screen->orderView()).first().showsStatus());

        QTest::mouseClick(_screen->filterRow(), Qt::LeftButton);
        QVERIFY(_screen->isFilterExpanded());
        QTRY_VERIFY(_screen->filterStrip()->isVisible());
        OrderButtonWidget* refunded = _screen->statusButtons().at(2);
        // Confirms that index 2 is the refunded button before clicking it; other cases use the
        // same index without checking.
        QCOMPARE(refunded->title(), QStringLiteral("Reembolsado"));
        QTest::mouseClick(refunded, Qt::LeftButton);
        QTRY_COMPARE(lastAskedPage(), QStringLiteral("refunded:1:10"));
        QTRY_VERIFY(_screen->orderView() && cardsOf(_screen->orderView()).size() == 10);
        for (const HistoryCard& card : cardsOf(_screen->orderView())) {
            QVERIFY(card.order().orderStatus == OrderStatus::refunded);
            QVERIFY(!card.showsStatus());
        }
        // Three pages had been loaded before, so 1 shows that the paging was started over and not
        // carried across to the new status.
        QCOMPARE(orders().historyOffset(), 1);
        QVERIFY(refunded->isSelected());
    }

    void noOrdersShowTheEmptyView() {
        wire();
        openScreen();
        QTRY_VERIFY(_screen->showsEmptyView());
        QVERIFY(!_screen->orderView());
        auto* text = _screen->findChild<QLabel*>("historyEmptyText");
        QCOMPARE(text->text(), QStringLiteral("Nenhum pedido encontrado"));
        QVERIFY(text->isVisible());
        QVERIFY(Screenshot::save(*_screen, QStringLiteral("order_history_empty_light")));
        // The theme is switched for the second picture only and then put back, so the case ends in
        // the theme it began with.
        TestTheme::switchRegistered(true);
        QVERIFY(Screenshot::save(*_screen, QStringLiteral("order_history_empty_dark")));
        TestTheme::switchRegistered(false);
    }

    void aFailedFirstPageKeepsTheProgress() {
        wire();
        // Set after wire(), so that this fixed failure answers in place of the paging handler.
        backend().respond("GET", completedPath,
                          ScriptedResponse::json(500, {{"errors", Json::array()}}));
        openScreen();
        QTRY_COMPARE(askedPages().size(), 1);
        // Progress also shows before any answer, so the last check means something only once the
        // failed request has ended and been dealt with.
        QTRY_COMPARE(_wiring->client().requestsRunning(), 0);
        QVERIFY(_wiring->settle());
        QVERIFY(_screen->showsProgress());
    }

    // The first badge names the kind of order, with the table number if there is one. The second
    // is the status when statuses are shown, and otherwise the item count, except that a cancelled
    // order keeps its status.
    void theMarksOfACard_data() {
        QTest::addColumn<QByteArray>("order");
        QTest::addColumn<bool>("showStatus");
        QTest::addColumn<QStringList>("badges");
        QTest::addColumn<QList<QRgb>>("colours");
        const QRgb accent = 0;  // stands for the theme's accent
        const QRgb green = OrderHistoryCardFace::green;
        const QRgb red = OrderHistoryCardFace::red;
        QTest::newRow("table 7, not its kind")
            << QByteArray(
                   R"({"id":1,"order_type":"dine_in","table_number":7,"order_status":"delivered"})")
            << true << QStringList{"Mesa 7", "Entregue"} << QList<QRgb>{accent, green};
        QTest::newRow("dine-in without a table")
            << QByteArray(R"({"id":2,"order_type":"dine_in","order_status":"finalized"})") << true
            << QStringList{"Mesa", "Finalizado"} << QList<QRgb>{accent, green};
        QTest::newRow("cancelled, every status")
            << QByteArray(R"({"id":3,"order_type":"delivery","order_status":"canceled"})") << true
            << QStringList{"Entrega", "Cancelado"} << QList<QRgb>{accent, red};
        QTest::newRow("failed")
            << QByteArray(R"({"id":4,"order_type":"take_away","order_status":"failed"})") << true
            << QStringList{"Retirada", "Falhou"} << QList<QRgb>{accent, red};
        QTest::newRow("refunded in the accent")
            << QByteArray(R"({"id":5,"order_type":"pos","order_status":"refunded"})") << true
            << QStringList{"Balcão", "Reembolsado"} << QList<QRgb>{accent, accent};
        // The count of 3 is given on purpose: the red mark must win over "3 itens" even though
        // statuses are not shown.
        QTest::newRow("cancelled under delivered keeps its red mark")
            << QByteArray(
                   R"({"id":6,"order_type":"delivery","order_status":"canceled","details_count":3})")
            << false << QStringList{"Entrega", "Cancelado"} << QList<QRgb>{accent, red};
        QTest::newRow("delivered under delivered: one item")
            << QByteArray(
                   R"({"id":7,"order_type":"delivery","order_status":"delivered","details_count":1})")
            << false << QStringList{"Entrega", "1 item"} << QList<QRgb>{accent, accent};
        QTest::newRow("two items")
            << QByteArray(
                   R"({"id":8,"order_type":"delivery","order_status":"delivered","details_count":2})")
            << false << QStringList{"Entrega", "2 itens"} << QList<QRgb>{accent, accent};
        // The badge for the kind stays, with empty text, while the one for the count is left out
        // altogether, so one badge is expected and not two.
        QTest::newRow("no count, no kind") << QByteArray(R"({"id":9,"order_status":"delivered"})")
                                           << false << QStringList{""} << QList<QRgb>{accent};
    }
    void theMarksOfACard() {
        QFETCH(QByteArray, order);
        QFETCH(bool, showStatus);
        QFETCH(QStringList, badges);
        QFETCH(QList<QRgb>, colours);
        // Taken from a plain widget's palette and passed in, so the expected colour and the card's
        // accent are the same value whichever theme is in force.
        const QColor accent = QWidget().palette().color(QPalette::Highlight);
        const OrderHistoryCardFace card = OrderHistoryCardFace::of(
            OrderModel::fromJson(*json::parse(order.toStdString())), showStatus, accent);
        // Comparing the texts first also protects the loop below: a wrong number of badges ends
        // the case here, before card.badges is indexed.
        QCOMPARE(badgeTexts(card), badges);
        for (int i = 0; i < colours.size(); ++i)
            QCOMPARE(card.badges[i].color, colours[i] == 0 ? accent : QColor::fromRgba(colours[i]));
    }

    void theCardsFirstRowAndTap() {
        wire();
        _history.push_back(pastOrder(901, "delivered", "dine_in"));
        _history.push_back(pastOrder(902, "delivered"));
        openScreen();
        QTRY_VERIFY(_screen->orderView() && cardsOf(_screen->orderView()).size() == 2);
        const HistoryCard table = cardsOf(_screen->orderView())[0];
        QVERIFY(table.showsTableIcon());
        QVERIFY(!cardsOf(_screen->orderView())[1].showsTableIcon());
        QCOMPARE(table.titleText(), QStringLiteral("Pedido: #901"));
        // The amount for id 901 is 31. Only the digits are looked for, so the check does not
        // depend on the currency format.
        QVERIFY(table.amountText().contains(QStringLiteral("31")));
        QVERIFY(!table.createdText().isEmpty());
        // The point is relative to the second card's corner, so the id in the route shows that the
        // click was matched to the right row.
        cardsOf(_screen->orderView())[1].click(QPoint(30, 20));
        QCOMPARE(_wiring->navigator().currentRoute(), QStringLiteral("/order-details?id=902"));
    }

    // No line after the last button, the chosen one, or the one before the chosen one. A page of
    // a status left behind that arrives late is not shown.
    void theDividersOfTheFilterButtons() {
        wire();
        _history.push_back(pastOrder(901, "delivered"));
        _history.push_back(pastOrder(902, "refunded"));
        // With the delivered answer held, the refunded one chosen after it arrives first, which
        // sets up the late page.
        _heldStatus = QStringLiteral("delivered");
        openScreen();
        _screen->setFilterExpanded(true);
        const QList<OrderButtonWidget*> buttons = _screen->statusButtons();
        QCOMPARE(buttons.size(), 3);
        // One list for each chosen button, one value for each button in it. With button 0 chosen
        // only button 1 has a line; with 1 chosen none has; with 2 chosen only button 0 has.
        const QList<QList<bool>> expected{
            {false, true, false}, {false, false, false}, {true, false, false}};
        for (int chosen = 0; chosen < 3; ++chosen) {
            QTest::mouseClick(buttons[chosen], Qt::LeftButton);
            QCOMPARE(orders().historyIndex(), chosen);
            QList<bool> dividers;
            for (auto* b : buttons) dividers << b->showsDivider();
            QCOMPARE(dividers, expected[chosen]);
            for (auto* b : buttons) QCOMPARE(b->isSelected(), b->index() == chosen);
        }
        QTRY_VERIFY(askedPages().contains(QStringLiteral("refunded:1:10")));
        QTRY_VERIFY(_screen->orderView() && cardsOf(_screen->orderView()).size() == 1);
        QVERIFY(backend().waitForHeld(1));
        // The delivered page comes in while refunded is chosen. Each status has one order, so the
        // count alone could not tell them apart; the id 902 does.
        backend().releaseHeld();
        QTRY_COMPARE(_wiring->client().requestsRunning(), 0);
        QVERIFY(_wiring->settle());
        QCOMPARE(cardsOf(_screen->orderView()).size(), 1);
        QCOMPARE(cardsOf(_screen->orderView()).first().order().id, std::optional<qint64>(902));
    }

    void theFilterRowTurnsItsChevron() {
        wire();
        openScreen();
        QVERIFY(!_screen->filterStrip()->isVisible());
        QCOMPARE(_screen->chevronAngle(), 0.0);
        // The turn (200 ms) runs on a clock of the case's own: a moment into it, and at its end.
        SteppedAnimationClock animations;
        // The clock is created before the click so that the turn it starts is driven by step() and
        // not by real time.
        QTest::mouseClick(_screen->filterRow(), Qt::LeftButton);
        QVERIFY(_screen->filterStrip()->isVisible());
        animations.step(60);
        // Only a range is checked at 60 of 200 ms, so the case does not depend on the easing
        // curve.
        QVERIFY2(_screen->chevronAngle() > 0.0 && _screen->chevronAngle() < 180.0,
                 qPrintable(QString::number(_screen->chevronAngle())));
        // The steps add up to 260 ms, past the end of the turn, so the angle must rest at exactly
        // 180.
        animations.step(200);
        QCOMPARE(_screen->chevronAngle(), 180.0);
        QTest::mouseClick(_screen->filterRow(), Qt::LeftButton);
        // The strip hides at once, without waiting for the chevron to turn back.
        QVERIFY(!_screen->filterStrip()->isVisible());
        animations.step(200);
        QCOMPARE(_screen->chevronAngle(), 0.0);
    }

    void theOwnersCounts() {
        wire();
        for (qint64 i = 0; i < 4; ++i)
            _history.push_back(pastOrder(900 + i, i == 1 ? "canceled" : "delivered"));
        backend().respond("GET", profilePathOfHistory,
                          ScriptedResponse::json(200, {{"id", 1},
                                                       {"f_name", "Maria"},
                                                       {"todays_order_count", 18},
                                                       {"this_week_order_count", 97},
                                                       {"this_month_order_count", 412}}));
        openScreen();
        // The screen is opened before the profile is loaded, so the counts must appear on a screen
        // that already exists.
        QVERIFY(_screen->counts().isEmpty());
        awaitTask(Get::find<ProfileController>().getProfile());
        QTRY_COMPARE(_screen->counts().size(), 3);
        QStringList shown;
        for (auto* c : _screen->counts()) shown << c->title() + "=" + c->countText();
        QCOMPARE(shown, (QStringList{"Hoje=18", "Esta semana=97", "Este mês=412"}));
        QTRY_VERIFY(_screen->orderView() && cardsOf(_screen->orderView()).size() == 4);
        QTest::mouseClick(_screen->filterRow(), Qt::LeftButton);
        // Runs on the real clock, so the picture has to wait until the chevron has finished
        // turning.
        QTRY_COMPARE(_screen->chevronAngle(), 180.0);
        QVERIFY(Screenshot::save(*_screen, QStringLiteral("order_history_filters_light")));
        TestTheme::switchRegistered(true);
        QVERIFY(Screenshot::save(*_screen, QStringLiteral("order_history_filters_dark")));
        TestTheme::switchRegistered(false);
    }

    void theCashierButton_data() {
        QTest::addColumn<QString>("userType");
        QTest::addColumn<QString>("modules");
        QTest::addColumn<bool>("shown");
        // The owner has no modules stored and still gets the button; for employees the list
        // decides.
        QTest::newRow("owner") << "vendor"
                               << "" << true;
        QTest::newRow("employee with cashier") << "vendor_employee"
                                               << R"(["order","cashier"])" << true;
        QTest::newRow("employee without cashier") << "vendor_employee"
                                                  << R"(["order"])" << false;
    }
    void theCashierButton() {
        QFETCH(QString, userType);
        QFETCH(QString, modules);
        QFETCH(bool, shown);
        wire(userType, modules);
        openScreen();
        QCOMPARE(_screen->cashierButton() != nullptr, shown);
        if (shown)
            QCOMPARE(_screen->cashierButton()->toolTip(), QStringLiteral("Histórico do Caixa"));
        // The accessor could return null while a button still sat in the widget tree, so the tree
        // is searched as well.
        QCOMPARE(_screen->findChildren<QToolButton*>("historyCashierButton").size(), shown ? 1 : 0);
    }

    // The page of the route has a back arrow; the dashboard's slot has none.
    void routeAndSlot() {
        wire();
        registerOrderRoutes();
        const PageBuilder* builder = RouteHelper::builderFor(RouteHelper::orderHistory);
        QVERIFY(builder);
        // The builder returns a bare pointer and the case takes ownership. As locals, both pages
        // are gone before cleanup() resets the fixture they use.
        std::unique_ptr<QWidget> page((*builder)(RouteParams(), QVariant()));
        auto* routed = qobject_cast<OrderHistoryScreen*>(page.get());
        QVERIFY(routed);
        QVERIFY(!routed->isEmbedded());
        QCOMPARE(routed->appBar()->title(), QStringLiteral("Histórico de pedidos"));
        std::unique_ptr<QWidget> slot(DashboardSlotScreens::build(QStringLiteral("orders")));
        auto* embedded = qobject_cast<OrderHistoryScreen*>(slot.get());
        QVERIFY(embedded);
        QVERIFY(embedded->isEmbedded());
        // Puts a page beneath the history so that there is somewhere to go back to when the arrow
        // is checked.
        _wiring->navigator().stack = {QStringLiteral("/"), RouteHelper::orderHistory};
        routed->show();
        embedded->show();
        QTRY_VERIFY(routed->appBar()->backButton()->isVisible());
        // Having no back button and having a hidden one are both accepted.
        QVERIFY(!embedded->appBar()->backButton() ||
                !embedded->appBar()->backButton()->isVisible());
        // Both screens send requests when shown; these must end before the pages are destroyed on
        // leaving the case.
        QTRY_COMPARE(_wiring->client().requestsRunning(), 0);
    }

    void aPullAsksForPageOneAgain() {
        wire();
        for (qint64 i = 0; i < 3; ++i) _history.push_back(pastOrder(900 + i, "delivered"));
        openScreen();
        QTRY_VERIFY(_screen->orderView() && cardsOf(_screen->orderView()).size() == 3);
        QCOMPARE(askedPages(), QStringList{"all:1:10"});
        QWidget* viewport = _screen->orderView()->scrollArea()->viewport();
        const QPointF at(viewport->width() / 2.0, 20);
        // An angle delta of 120 is one notch of the wheel upwards. The list already stands at its
        // top, so the notch cannot scroll it and is taken as a pull to refresh.
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &wheel);
        // The same request appears twice, and the count stays at 3: page 1 replaces the rows
        // instead of being added to them, which would give 6.
        QTRY_COMPARE(askedPages(), (QStringList{"all:1:10", "all:1:10"}));
        QTRY_VERIFY(_screen->orderView() && cardsOf(_screen->orderView()).size() == 3);
    }
};

}  // namespace OrderHistoryScreenTest

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc code has to be included
// here, after the class.
QTEST_MAIN(OrderHistoryScreenTest::TestOrderHistoryScreen)
#include "tst_order_history_screen.moc"
