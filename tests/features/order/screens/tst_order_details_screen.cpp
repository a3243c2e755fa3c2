/*
 * Drives the order details screen in a real window while scripted replies stand in for the back
 * end. Once per run, real order, line, profile and configuration bodies are read from a helper
 * program; before each case they are copied, the application's services are registered anew and
 * request handlers are installed that answer from those copies. A case edits the copies, opens a
 * screen, fires its hand-driven timer or clicks a widget, then checks the visible text, the
 * recorded requests and what the fake navigator, printer, browser and snackbars received. The
 * order of setup matters: services and handlers must exist before a screen is built, and the
 * screen must go before the services it uses.
 */
#include <QtTest>

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include <qcoro/qcorosignal.h>

#include "api/api_client.h"
#include "common/controllers/theme_controller.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/delivery_order_editor.h"
#include "features/order/helpers/order_printing.h"
#include "features/order/order_registration.h"
#include "features/order/screens/order_details_screen.h"
#include "features/order/screens/order_routes.h"
#include "features/order/widgets/order_product_widget.h"
#include "features/order/widgets/zoomable_image_dialog.h"
#include "features/printer/widgets/print_destination_sheet.h"
#include "features/profile/profile_registration.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "helper/runtime/busy_source_registry.h"
#include "helper/text/price_converter.h"
#include "interface/server_config.h"
#include "support/double_program_client.h"
#include "support/event_loop.h"
#include "support/fake_secret_store.h"
#include "support/manual_debounce_timer.h"
#include "support/order_test_data.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "support/wiring_fixture.h"
#include "theme/app_fonts.h"
#include "util/app_assets.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/messages.h"

namespace OrderDetailsScreenTest {

namespace {

// The same constants register the handlers and filter the recorded requests, so a path changed
// here changes both sides together.
const QString detailsOrderPath = QStringLiteral("/api/v1/vendor/order");
const QString detailsLinesPath = QStringLiteral("/api/v1/vendor/order-details");
const QString detailsProfilePath = QStringLiteral("/api/v1/vendor/profile");

// A few minutes after the double's orders were made.
const QDateTime detailsMoment(QDate(2024, 5, 10), QTime(19, 45, 0));

// Prints nothing; answers as the case asks and remembers what it was asked.
class DetailsOrderPrinting final : public OrderPrinting {
public:
    // Maps to the three ways printOrder() can end: sent returns true, nothing returns false and
    // fails throws, which the screen answers with a success message, silence and an error message
    // respectively.
    enum class Outcome { sent, nothing, fails };
    Outcome outcome = Outcome::sent;
    bool guardAllows = true;
    // Counted even when the guard refuses, so a case can tell "never asked" (0) from "asked and
    // refused".
    int guardCalls = 0;
    // One entry per call that reached printOrder(), including those that print nothing or throw;
    // its size counts attempts, not successes.
    QList<OrderPrintOptions> printed;
    QList<qint64> printedIds;

    bool comandaRetirada() const override { return false; }
    bool comandaDelivery() const override { return false; }
    bool canPrintOrderDetails(const QList<OrderDetailsModel>& /*lines*/) override {
        ++guardCalls;
        return guardAllows;
    }
    // A coroutine, so the order and options are taken by value and stay valid across suspension.
    // The exception for the failing outcome is stored in the task and surfaces where the caller
    // awaits it, not at the call itself.
    QCoro::Task<bool> printOrder(OrderModel order, QList<OrderDetailsModel> /*lines*/,
                                 OrderPrintOptions options) override {
        // Recorded before the outcome is looked at, otherwise a failing print would leave no trace
        // and the counts in printingOutcomes() would not add up.
        printed.append(options);
        // An order without an id is recorded as -1, which keeps this list the same length as the
        // list of options.
        printedIds.append(order.id.value_or(-1));
        if (outcome == Outcome::fails) throw std::runtime_error("impressora offline");
        co_return outcome == Outcome::sent;
    }
};

// A navigator whose pushed screens stay open until the test closes them, for the chat.
class HoldingNavigator final : public QObject, public NavigatorInterface {
    Q_OBJECT

public:
    // Takes the navigator's place for as long as this object holds the lease. The lease is the
    // last member declared, so it is destroyed first, while the stack is still alive.
    HoldingNavigator() : _lease(Get::lend<NavigatorInterface>(*this)) {}

    QString currentRoute() const override { return stack.isEmpty() ? QString() : stack.last(); }
    void toNamed(const QString& route, const QVariant& /*argument*/) override {
        stack.append(route);
    }
    // Pushes the route at once, so a test can read the stack while the caller is still suspended.
    // The wait ends at the next closed() signal, whichever route was closed, so keep to one
    // pending screen at a time; the result is always an empty variant.
    QCoro::Task<QVariant> toNamedForResult(QString route, QVariant /*argument*/) override {
        stack.append(route);
        co_await qCoro(this, &HoldingNavigator::closed);
        co_return QVariant();
    }
    // Swaps the top entry without emitting closed(), so a caller waiting in toNamedForResult()
    // keeps waiting.
    void offNamed(const QString& route, const QVariant& /*argument*/) override {
        if (!stack.isEmpty()) stack.removeLast();
        stack.append(route);
    }
    void offAllNamed(const QString& route, const QVariant& /*argument*/) override {
        stack = {route};
    }
    void back(const QVariant& /*result*/) override { closeTop(); }
    // Answers immediately with an empty variant and never calls the factory, so no dialog or sheet
    // can hold up a case that uses this navigator.
    QCoro::Task<QVariant> showView(ViewKind /*kind*/, ViewFactory /*factory*/) override {
        co_return QVariant();
    }
    bool closeView(const QWidget* /*view*/, const QVariant& /*result*/) override { return false; }
    int depth() const override { return int(stack.size()); }

    // The entry is removed before the signal goes out, so a coroutine resumed by it already sees
    // the shorter stack. The signal is emitted even when the stack was empty.
    void closeTop() {
        if (!stack.isEmpty()) stack.removeLast();
        Q_EMIT closed();
    }

    QStringList stack;

Q_SIGNALS:
    void closed();

private:
    Get::Lease _lease;
};

// The orders the screen's edit button handed to the editor.
class RecordingEditor final : public DeliveryOrderEditor {
public:
    // Keeps the optional id as it came, so an order without an id shows up as an empty entry
    // rather than being lost.
    void openEditDeliveryOrder(const OrderModel& order) override { opened.append(order.id); }
    QList<std::optional<qint64>> opened;
};

}  // namespace

// The order details screen against the double: its opening, its refresh and its side actions.
class TestOrderDetailsScreen : public QObject {
    Q_OBJECT

    // What the double served; each case starts from these and may change its own copies.
    QHash<qint64, Json> _servedOrders;
    QHash<qint64, Json> _servedLines;
    // The request handlers look here at each request, not when they are installed: a change made
    // in the middle of a case shows in the next fetch, and removing an id turns its answer into a
    // 404.
    QHash<qint64, Json> _orders;
    QHash<qint64, Json> _lines;
    // Unlike the orders and lines, this body is copied into the scripted reply when serve() runs;
    // changing it later in a case has no effect on the answer.
    Json _profile;
    Json _config;
    std::unique_ptr<WiringFixture> _wiring;
    std::unique_ptr<OrderDetailsScreen> _screen;
    // Not owned: the screen owns the timer and this pointer only lets the case fire it and read
    // its intervals. It is valid only while the screen it was given to is alive.
    ManualDebounceTimer* _timer = nullptr;
    // The screen receives the address of this object and of the editor below, so both must stay in
    // place while a screen exists.
    DetailsOrderPrinting _printing;
    RecordingEditor _editor;

    OrderController& orders() { return Get::find<OrderController>(); }
    BackendDouble& backend() { return _wiring->backend(); }

    // Counts requests to one path for one order id, so traffic for other orders or other paths
    // does not disturb a case's numbers.
    int requestsFor(const QString& path, qint64 id) const {
        int n = 0;
        for (const RecordedRequest& r : _wiring->backend().requestsTo(path))
            if (OrderTestData::orderIdOf(r) == id) ++n;
        return n;
    }

    // Installs handlers that capture this fixture and read its current maps. An unknown id gets a
    // 404 with an empty object, which is how a case makes a fetch fail.
    void serve() {
        backend().on("GET", detailsOrderPath, [this](const RecordedRequest& r) {
            const qint64 id = OrderTestData::orderIdOf(r);
            if (!_orders.contains(id)) return ScriptedResponse::json(404, Json::object());
            return ScriptedResponse::json(200, _orders.value(id));
        });
        backend().on("GET", detailsLinesPath, [this](const RecordedRequest& r) {
            const qint64 id = OrderTestData::orderIdOf(r);
            if (!_lines.contains(id)) return ScriptedResponse::json(404, Json::object());
            return ScriptedResponse::json(200, _lines.value(id));
        });
        backend().respond("GET", detailsProfilePath, ScriptedResponse::json(200, _profile));
    }

    // Starts from the registered dependencies and replaces only the two whose effects leave the
    // screen: printing and the order editor.
    OrderScreenDeps deps() {
        OrderScreenDeps d = orderScreenDeps();
        d.printing = &_printing;
        d.editor = &_editor;
        return d;
    }

    // The screen of one order, opened as the board's tap opens it, and shown once it settled.
    void openOrder(qint64 id, int width = 900, int height = 1500) {
        // The raw pointer has to be taken before the move below, after which this unique_ptr is
        // null.
        auto timer = std::make_unique<ManualDebounceTimer>();
        _timer = timer.get();
        // The id is all the order carries, so everything shown comes from the fetch; true marks it
        // as a running order. When a case opens a second order, the new screen is constructed
        // before the assignment destroys the previous one.
        _screen = std::make_unique<OrderDetailsScreen>(deps(), OrderModel::withId(id), true,
                                                       std::move(timer));
        _screen->resize(width, height);
        _screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(_screen.get()));
        // The page may not exist yet, so the pointer is tested before its visibility. The macro
        // runs the event loop while it retries, which gives the scripted replies time to arrive.
        QTRY_VERIFY(page() && page()->isVisible());
        QVERIFY(_wiring->settle());
    }

    // A read of the same address joins one still under way: each tick waits for the last.
    void idle() { QTRY_VERIFY(_wiring->idle()); }

    // Null while no screen is open or the page has not been created, so callers test it before
    // use.
    QWidget* page() const {
        return _screen ? _screen->findChild<QWidget*>("detailsPage") : nullptr;
    }
    // Several labels may share an object name, so the first one not hidden within the screen is
    // read. A missing label, a hidden one and an empty one all give an empty string, which is why
    // absent money rows are checked with isEmpty().
    QString textOf(const char* name) const {
        for (auto* label : _screen->findChildren<QLabel*>(QString::fromLatin1(name)))
            if (label->isVisibleTo(_screen.get())) return label->text();
        return {};
    }
    // The widget counterpart of textOf(): null means missing or hidden inside the screen, so a
    // plain QVERIFY on the negation proves that something is not offered. Visibility is measured
    // relative to the screen and does not depend on the window itself being shown.
    template <class T>
    T* visible(const char* name) const {
        for (auto* w : _screen->findChildren<T*>(QString::fromLatin1(name)))
            if (w->isVisibleTo(_screen.get())) return w;
        return nullptr;
    }
    void shoot(const QString& name) {
        QVERIFY(Screenshot::saveLightAndDark(*_screen, name, TestTheme::switchRegistered));
    }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load(false);
        ProgramAssets::installTexts();
        // The double's orders, profile and configuration, read once through the program's client.
        DoubleProgramClient program;
        QVERIFY2(program.start(), qPrintable(program.error()));
        ApiClient& client = program.client();
        // The cases rely on the kind of each order: 123 is a delivery order in preparation, 124 a
        // table order, 125 a take-away order at the counter, and 126 a delivered one with four
        // proof photos.
        for (qint64 id : {123, 124, 125, 126}) {
            const Response order =
                awaitTask(client.getData(detailsOrderPath + "?order_id=" + QString::number(id)));
            QVERIFY(order.hasStatus(200));
            _servedOrders.insert(id, order.body);
            const Response lines =
                awaitTask(client.getData(detailsLinesPath + "?order_id=" + QString::number(id)));
            QVERIFY(lines.hasStatus(200));
            _servedLines.insert(id, lines.body);
        }
        const Response profile = awaitTask(client.getData(detailsProfilePath));
        QVERIFY(profile.hasStatus(200));
        _profile = profile.body;
        const Response config = awaitTask(client.getData("/api/v1/config"));
        QVERIFY(config.hasStatus(200));
        _config = config.body;
        // From here on only the stored bodies are used, so the cases neither depend on the helper
        // program nor can change its data.
        program.stop();
    }

    // Runs before each case and each data row. The clock is fixed first because the preparation
    // estimate is worked out against the current time.
    void init() {
        Clock::set(detailsMoment);
        _orders = _servedOrders;
        _lines = _servedLines;
        // Assigned in place rather than recreated, so the address handed to screens stays the same
        // while counters, outcome and guard return to their defaults.
        _printing = DetailsOrderPrinting();
        ApiClientOptions options = ApiFixture::fastOptions();
        // The refresh cases expect one recorded request per fired tick, so a repeated read must
        // not be satisfied by an earlier answer.
        options.pollingCacheAgeMs = 0;
        _wiring = std::make_unique<WiringFixture>(options);
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-do-teste"));
        Get::putNew<BusySourceRegistry>();
        Get::putNew<ThemeController>(_wiring->store());
        applyApplicationTheme(Get::find<ThemeController>().theme());
        auto& splash = Get::putNew<SplashController>(nullptr);
        // The configuration is put in directly instead of being fetched, so the screen finds the
        // restaurant's settings from the start and no extra request is recorded.
        splash.setConfigModel(ConfigModel::fromJson(_config));
        // Both types resolve to the one controller, so code that asks for the ServerConfig
        // interface sees the configuration set just above.
        Get::alias<ServerConfig, SplashController>();
        registerProfile();
        registerOrder();
        serve();
        // A single entry means there is nothing to go back to; a case that needs the back arrow
        // puts a second route on top.
        _wiring->navigator().stack = {QStringLiteral("/")};
    }

    // Taken down from the user inwards: the screen goes first because it uses the controllers and
    // timer, then pending requests are allowed to finish, and only then are the wiring and the
    // registered services removed. Another order would leave a screen or a reply pointing at
    // destroyed services.
    void cleanup() {
        _screen.reset();
        _timer = nullptr;
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
        Get::reset();
        RouteHelper::clearRoutes();
        Clock::reset();
    }

    void theRouteWithOnlyAnIdFetchesTheOrderAndItsLines() {
        // Emptying the table first means the builder found below can only come from
        // registerOrderRoutes().
        RouteHelper::clearRoutes();
        registerOrderRoutes();
        const PageBuilder* builder = RouteHelper::builderFor(RouteHelper::orderDetails);
        QVERIFY(builder);
        const RouteMatch match = RouteHelper::parse(RouteHelper::getOrderDetailsRoute(123));
        // The builder returns a bare pointer without a parent, so the unique_ptr takes ownership.
        // No argument is passed, which leaves the parsed id as the only source of the order.
        std::unique_ptr<QWidget> widget((*builder)(match.params, QVariant()));
        auto* screen = qobject_cast<OrderDetailsScreen*>(widget.get());
        QVERIFY(screen);
        QCOMPARE(screen->orderId(), qint64(123));
        QVERIFY(!screen->isRunningOrder());
        screen->resize(900, 1400);
        screen->show();
        // The progress indicator until the order, its lines and the profile are there.
        QCOMPARE(screen->findChild<QStackedWidget*>("detailsBody")->currentIndex(), 0);
        // Page 0 of the stack is the progress indicator and page 1 the loaded order. The check for
        // page 0 is made before the event loop runs again; this one runs the loop while it waits,
        // which lets the replies in.
        QTRY_COMPARE(screen->findChild<QStackedWidget*>("detailsBody")->currentIndex(), 1);
        QCOMPARE(requestsFor(detailsOrderPath, 123), 1);
        QCOMPARE(requestsFor(detailsLinesPath, 123), 1);
        QCOMPARE(backend().requestsTo(detailsProfilePath).size(), 1);
        QCOMPARE(screen->findChild<QLabel*>("detailsOrderId")->text(), QStringLiteral("123"));
        QCOMPARE(screen->findChild<QLabel*>("detailsItemCount")->text(), QStringLiteral("1"));
        const QList<OrderProductWidget*> products = screen->findChildren<OrderProductWidget*>();
        QCOMPARE(products.size(), 1);
        QCOMPARE(products.first()->findChild<QLabel*>("productAddOns")->text(),
                 QStringLiteral("Borda de catupiry (1)"));
        QCOMPARE(products.first()->findChild<QLabel*>("productVariations")->text(),
                 QStringLiteral("Tamanho (Grande)"));
        // No refresh at once: the first tick comes 10 seconds after opening.
        QVERIFY(screen->isRefreshRunning());
        QCOMPARE(requestsFor(detailsOrderPath, 123), 1);

        // An id that is not a whole number, or none, leaves the navigator's empty page.
        QVERIFY_THROWS_EXCEPTION(
            RouteValueError, (*builder)(RouteHelper::parse("/order-details?id=abc").params, {}));
        QVERIFY_THROWS_EXCEPTION(RouteValueError,
                                 (*builder)(RouteHelper::parse("/order-details").params, {}));
        // An opener inside the program hands the order over with its flag.
        OrderDetailsArgument argument{OrderModel::withId(124), true};
        // The parameters are empty here, so the id 124 and the running flag can only have come
        // from the argument.
        std::unique_ptr<QWidget> fromBoard((*builder)({}, QVariant::fromValue(argument)));
        auto* boardScreen = qobject_cast<OrderDetailsScreen*>(fromBoard.get());
        QVERIFY(boardScreen);
        QCOMPARE(boardScreen->orderId(), qint64(124));
        QVERIFY(boardScreen->isRunningOrder());
        widget.reset();
        fromBoard.reset();
    }

    // The amounts form one sum: 20 for the items plus 2.50 for add-ons gives the subtotal 22.50;
    // less 1 and 2 of discounts, plus 0.50 tax, 1 tip and 5 delivery fee, gives 26.
    void theMoneySummaryAndTheDeliveryOrder() {
        openOrder(123);
        QCOMPARE(textOf("detailsMoney_item_price"), PriceConverter::convertPrice(20));
        QCOMPARE(textOf("detailsMoney_addons"), "(+) " + PriceConverter::convertPrice(2.5));
        QCOMPARE(textOf("detailsMoney_subtotal"), PriceConverter::convertPrice(22.5));
        QCOMPARE(textOf("detailsMoney_discount"), "(-) " + PriceConverter::convertPrice(1));
        QCOMPARE(textOf("detailsMoney_coupon_discount"), "(-) " + PriceConverter::convertPrice(2));
        QCOMPARE(textOf("detailsMoney_vat_tax"), "(+) " + PriceConverter::convertPrice(0.5));
        QCOMPARE(textOf("detailsMoney_delivery_man_tips"),
                 "(+) " + PriceConverter::convertPrice(1));
        QCOMPARE(textOf("detailsMoney_delivery_fee"), "(+) " + PriceConverter::convertPrice(5));
        // A discount or packaging charge that does not apply has no visible row at all, rather
        // than one reading zero.
        QVERIFY(textOf("detailsMoney_referral_discount").isEmpty());
        QVERIFY(textOf("detailsMoney_extra_packaging").isEmpty());
        QCOMPARE(textOf("detailsTotal"), PriceConverter::convertPrice(26));
        QCOMPARE(textOf("detailsStatus"), QStringLiteral("Em preparo"));
        QCOMPARE(textOf("detailsDeliveryManName"), QStringLiteral("Rui Costa"));
        QCOMPARE(textOf("detailsAddressDetails"),
                 QStringLiteral("Rua: Rua Augusta, Número: 1500, Andar: 3"));
        QCOMPARE(textOf("detailsCutlery"), QStringLiteral("Sim"));
        // A processing delivery order: cancellable, editable, its delivery man can be changed.
        QVERIFY(visible<QToolButton>("detailsDeleteOrder"));
        QVERIFY(visible<QPushButton>("detailsEditOrder"));
        auto* edit = _screen->findChild<QPushButton*>(QStringLiteral("detailsEditOrder"));
        QVERIFY(edit->isEnabled());
        // The editor is not renewed by init(), unlike the printer, so earlier entries are dropped
        // before the click is counted.
        _editor.opened.clear();
        edit->click();
        QCOMPARE(_editor.opened, (QList<std::optional<qint64>>{123}));
        QVERIFY(visible<QPushButton>("detailsChangeDeliveryMan"));
        // Directions belong to the take-away order tested further down; here the delivery man
        // finds the way, so the button stays hidden.
        QVERIFY(!visible<QPushButton>("detailsDirections"));
        QVERIFY(visible<QWidget>("detailsPrint"));
        QVERIFY(visible<QWidget>("detailsActionArea"));
        shoot("order_details_delivery");
    }

    // Opens two orders one after the other in the same case; what differs between them is which
    // blocks and buttons the kind of order brings up.
    void aTableOrderAndACounterOrder() {
        openOrder(124);
        QVERIFY(visible<QWidget>("detailsTableBlock"));
        QCOMPARE(textOf("detailsTableTitle"), QStringLiteral("Mesa 5"));
        // No part of the program holds the floor: no grouped tables can be shown.
        QVERIFY(!visible<QLabel>("detailsGroupedTable"));
        // A restaurant with its own delivery staff may give any order but a take-away one a
        // delivery man.
        QVERIFY(visible<QPushButton>("detailsAssignDeliveryMan"));
        QVERIFY(!visible<QPushButton>("detailsEditOrder"));
        shoot("order_details_table");

        openOrder(125);
        QVERIFY(!visible<QWidget>("detailsTableBlock"));
        QVERIFY(!visible<QWidget>("detailsEstimateBlock"));
        // Take-away: tips and fee show 0 and stay out of the total.
        QCOMPARE(textOf("detailsMoney_delivery_man_tips"),
                 "(+) " + PriceConverter::convertPrice(0));
        QCOMPARE(textOf("detailsMoney_delivery_fee"), "(+) " + PriceConverter::convertPrice(0));
        // One item at 39.90 and two at 12.50 make 64.90, with nothing added for tip or fee.
        QCOMPARE(textOf("detailsTotal"), PriceConverter::convertPrice(39.9 + 2 * 12.5));
        QCOMPARE(textOf("detailsWalkingCustomer"), QStringLiteral("Cliente no balcão"));
        QCOMPARE(textOf("detailsOrderNote"), QStringLiteral("Sem cebola na pizza, por favor."));
        QVERIFY(visible<QPushButton>("detailsDirections"));
        QVERIFY(!visible<QWidget>("detailsDeliveryManCard"));
        shoot("order_details_counter");
    }

    void theEstimateAndTheSubscription() {
        // Scheduled 20 minutes ago, 32 to prepare: 12 minutes left.
        _orders[123]["scheduled"] = 1;
        // The preparation ends at 19:25 plus 32 minutes, that is 19:57, and the fixed clock stands
        // at 19:45. The 12 minutes left become the upper end of the label and the lower end is 5
        // less: "7 - 12 min".
        _orders[123]["schedule_at"] = "2024-05-10 19:25:00";
        _orders[123]["processing_time"] = 32;
        _orders[123]["subscription_id"] = 5;
        // Copied after the schedule fields are set, so the order nested in the lines answer agrees
        // with the one served by the order path.
        Json answer = _orders[123];
        answer["details"] = _lines[123];
        answer["subscription"] = {{"id", 5},
                                  {"status", "active"},
                                  {"start_at", "2024-05-01"},
                                  {"end_at", "2024-06-30"},
                                  {"type", "weekly"},
                                  {"quantity", 1}};
        // The lines answer changes shape for a subscription: it becomes an object whose order
        // entry carries the lines under details, plus the subscription. The old lines were read
        // into the answer above, so this assignment has to come last.
        _lines[123] = {{"order", answer}};
        openOrder(123);
        QVERIFY(visible<QWidget>("detailsEstimateBlock"));
        QCOMPARE(textOf("detailsEstimate"), QStringLiteral("7 - 12 min"));
        QCOMPARE(textOf("detailsScheduledAt"), QStringLiteral("10/05/2024  19:25"));
        QCOMPARE(_screen->findChild<CustomAppBarWidget*>("detailsAppBar")->title(),
                 QStringLiteral("Pedido de assinatura"));
        QCOMPARE(textOf("detailsSubscriptionType"), QStringLiteral("Semanal"));
        QCOMPARE(textOf("detailsSubscriptionDate"), QStringLiteral("01 May 2024 - 30 Jun 2024"));
    }

    void theProofGridFollowsTheWindowWidth_data() {
        // Each pair of rows straddles a limit: below 650 there are 3 photos to a row, from 650 to
        // 1299 there are 5, and from 1300 on 3 again.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("perRow");
        QTest::newRow("649") << 649 << 3;
        QTest::newRow("650") << 650 << 5;
        QTest::newRow("1299") << 1299 << 5;
        QTest::newRow("1300") << 1300 << 3;
    }
    void theProofGridFollowsTheWindowWidth() {
        QFETCH(int, width);
        QFETCH(int, perRow);
        // Opened at 900, inside the range of 5 to a row, and resized afterwards, so the rows for
        // 649 and 1300 prove that an open grid lays itself out again.
        openOrder(126, 900);
        _screen->resize(width, 1500);
        // The new layout follows the resize through the event loop, so the property is polled
        // instead of read once.
        QTRY_COMPARE(visible<QWidget>("detailsProofGrid")->property("photosPerRow").toInt(),
                     perRow);
        auto* grid = qobject_cast<QGridLayout*>(visible<QWidget>("detailsProofGrid")->layout());
        QCOMPARE(grid->count(), 4);
        // The fourth photo starts the second row at 3 to a row, stays on the first at 5.
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(3, &row, &column, &rowSpan, &columnSpan);
        // The column is used as x and the row as y, so one comparison covers both. Index 3 at 3 to
        // a row gives row 3 / 3 = 1 and column 3 % 3 = 0, hence (0, 1); at 5 to a row it gives (3,
        // 0).
        QCOMPARE(QPoint(column, row), perRow == 3 ? QPoint(0, 1) : QPoint(3, 0));
        // The cells fit the window and are 1.5 times as wide as high.
        const QWidget* cell = grid->itemAt(3)->widget();
        // Maps the right edge of the cell into the screen's coordinates, which catches a grid
        // wider than the window even when the cell itself is small enough.
        QVERIFY(cell->mapTo(_screen.get(), QPoint(cell->width(), 0)).x() <= width);
        // Two pixels are allowed for rounding: a cell 150 wide should be 100 high, and 98 to 102
        // passes.
        QVERIFY2(qAbs(cell->height() - cell->width() / 1.5) <= 2.0,
                 qPrintable(QStringLiteral("%1 × %2").arg(cell->width()).arg(cell->height())));
        // A partial payment whose second part is paid reads "paid_by".
        QCOMPARE(textOf("detailsSecondPaymentLabel"), QStringLiteral("Pago com (Dinheiro)"));
        QCOMPARE(textOf("detailsPaidByWallet"), PriceConverter::convertPrice(20));
        // One width only, since the rows would otherwise write their pictures under the same name.
        if (width == 650) shoot("order_details_delivered");
    }

    void refreshTicksSelectTheOrderAgainWithoutTheLines() {
        openOrder(123);
        QVERIFY(_screen->isRefreshRunning());
        QCOMPARE(_timer->intervals.last(), 10'000);
        // The same order again: the column stays as it is (no photo fades in anew).
        const QPointer<QWidget> column = visible<QWidget>("detailsColumn");
        // The QPointer becomes null if the column is deleted, so a rebuilt column can never be
        // mistaken for the old one, even at the same address.
        QVERIFY(column);
        idle();
        QVERIFY(_timer->fire());
        // Opening made the first request and each fired tick adds exactly one, so the expected
        // count rises by one at every step from here to 5.
        QTRY_COMPARE(requestsFor(detailsOrderPath, 123), 2);
        QVERIFY(_wiring->settle());
        QCOMPARE(visible<QWidget>("detailsColumn"), column.data());
        // Changing the served status makes the next answer differ from what is shown; this is what
        // must cause the column to be rebuilt, whereas the identical answer before it must not.
        _orders[123]["order_status"] = "handover";
        idle();
        QVERIFY(_timer->fire());
        QTRY_COMPARE(requestsFor(detailsOrderPath, 123), 3);
        QTRY_COMPARE(textOf("detailsStatus"), QStringLiteral("Pronto"));
        // Holds whether the old column is already deleted, when the pointer is null, or still
        // waiting for deletion.
        QVERIFY(visible<QWidget>("detailsColumn") != column.data());
        idle();
        QVERIFY(_timer->fire());
        QTRY_COMPARE(requestsFor(detailsOrderPath, 123), 4);
        QVERIFY(_wiring->settle());
        // Four reads of the order so far, yet only the opening asked for the lines.
        QCOMPARE(requestsFor(detailsLinesPath, 123), 1);
        // A failed fetch keeps what is shown, and the refresh goes on.
        _orders.remove(123);
        idle();
        QVERIFY(_timer->fire());
        QTRY_COMPARE(requestsFor(detailsOrderPath, 123), 5);
        QVERIFY(_wiring->settle());
        QCOMPARE(textOf("detailsStatus"), QStringLiteral("Pronto"));
        QVERIFY(_screen->isRefreshRunning());
    }

    // An order the back end does not know, or whose lines it will not give: the failure is
    // shown once, under the app bar with its back arrow, and nothing is asked again.
    void anOrderThatCannotBeHadShowsTheFailureAndStopsAsking_data() {
        // Three ways to fail; the row with both known is left out because the other cases open
        // such orders.
        QTest::addColumn<bool>("orderKnown");
        QTest::addColumn<bool>("linesKnown");
        QTest::newRow("no order") << false << true;
        QTest::newRow("no lines") << true << false;
        QTest::newRow("neither") << false << false;
    }
    void anOrderThatCannotBeHadShowsTheFailureAndStopsAsking() {
        QFETCH(bool, orderKnown);
        QFETCH(bool, linesKnown);
        if (!orderKnown) _orders.remove(123);
        if (!linesKnown) _lines.remove(123);
        // The details route lies over the root, so there is a page to return to and the app bar
        // has reason to show its back arrow.
        _wiring->navigator().stack = {QStringLiteral("/"), RouteHelper::getOrderDetailsRoute(123)};
        // Built by hand because openOrder() waits for the details page, while here the failure
        // label is what must appear. The order is also opened as not running.
        auto timer = std::make_unique<ManualDebounceTimer>();
        _timer = timer.get();
        _screen = std::make_unique<OrderDetailsScreen>(deps(), OrderModel::withId(123), false,
                                                       std::move(timer));
        _screen->resize(900, 900);
        _screen->show();
        QVERIFY(QTest::qWaitForWindowExposed(_screen.get()));
        QTRY_VERIFY(visible<QLabel>("detailsUnavailable"));
        QVERIFY(_wiring->settle());
        QCOMPARE(visible<QLabel>("detailsUnavailable")->text(),
                 QStringLiteral("Não foi possível carregar o pedido."));
        QVERIFY(!visible<QWidget>("detailsProgress"));
        QVERIFY(
            _screen->findChild<CustomAppBarWidget*>("detailsAppBar")->backButton()->isVisible());
        QVERIFY(!_screen->isRefreshRunning());
        // Neither coming back over a page nor the program's return to the foreground asks again.
        _screen->hide();
        _screen->show();
        // Emitting the signal by hand imitates the return to the foreground without changing the
        // application's actual state, so only code listening to the signal reacts.
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(!_screen->isRefreshRunning());
        // fire() returning false shows that no tick is pending, so the refresh was stopped and not
        // merely reported as stopped.
        QVERIFY(!_timer->fire());
        QVERIFY(_wiring->settle());
        // Both addresses are asked exactly once in every row: a failure of one does not keep the
        // other from being asked, and neither is retried.
        QCOMPARE(requestsFor(detailsOrderPath, 123), 1);
        QCOMPARE(requestsFor(detailsLinesPath, 123), 1);
        QVERIFY(visible<QLabel>("detailsUnavailable"));
        shoot(QStringLiteral("order_details_unavailable"));

        // Opened anew once the back end knows it, the order shows as usual.
        _screen.reset();
        // Puts back the entries removed above; without this the second opening would get the same
        // 404.
        _orders = _servedOrders;
        _lines = _servedLines;
        openOrder(123);
        QVERIFY(!visible<QLabel>("detailsUnavailable"));
        QVERIFY(_screen->isRefreshRunning());
    }

    void noTicksWhileHiddenOrInTheBackground() {
        openOrder(123);
        _screen->hide();
        QVERIFY(!_screen->isRefreshRunning());
        // Every start of the timer adds an interval to the list, so comparing with this baseline
        // catches both a missing restart and a double one.
        const qsizetype starts = _timer->intervals.size();
        _screen->show();
        QVERIFY(_screen->isRefreshRunning());
        QCOMPARE(_timer->intervals.size(), starts + 1);
        QCOMPARE(_timer->intervals.last(), 10'000);

        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationSuspended);
        QVERIFY(!_screen->isRefreshRunning());
        // Inactive changes nothing, either way.
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(!_screen->isRefreshRunning());
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(_screen->isRefreshRunning());
        // Two starts since the baseline: one from showing the screen again and one from becoming
        // active. The inactive state added none.
        QCOMPARE(_timer->intervals.size(), starts + 2);
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QVERIFY(_screen->isRefreshRunning());
        QCOMPARE(_timer->intervals.size(), starts + 2);
        // Stops the refresh just as the suspended state did. Being visible and being in the
        // foreground are separate conditions, and the steps below show that both must hold before
        // ticks resume.
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
        QVERIFY(!_screen->isRefreshRunning());
        // Hidden on top of the background: coming back to the foreground keeps it waiting.
        _screen->hide();
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(!_screen->isRefreshRunning());
        _screen->show();
        QVERIFY(_screen->isRefreshRunning());
    }

    void noTicksDuringAChat() {
        openOrder(123);
        // Lent after the screen has opened, so the screen has to look the navigator up at the
        // moment of the click for the chat to arrive here. It is local to the case and gives the
        // place back before cleanup() runs.
        HoldingNavigator navigator;
        auto* chat = visible<QToolButton>("detailsChatCustomer");
        QVERIFY(chat);
        chat->click();
        QTRY_COMPARE(navigator.stack.size(), 1);
        const RouteMatch route = RouteHelper::parse(navigator.stack.first());
        QCOMPARE(route.path, RouteHelper::chatScreen);
        const std::optional<Json> body = RouteHelper::readObject(
            route.params, QStringLiteral("notification_body"), RouteHelper::Alphabet::urlSafe);
        QVERIFY(body);
        // The chat names exactly one partner: with the customer's id filled in the delivery man's
        // is null, and the second half of the case checks the reverse.
        QCOMPARE((*body)["order_id"], Json(123));
        QCOMPARE((*body)["customer_id"], Json(41));
        QVERIFY((*body)["delivery_man_id"].is_null());
        const std::optional<Json> user = RouteHelper::readObject(
            route.params, QStringLiteral("user"), RouteHelper::Alphabet::urlSafe);
        QVERIFY(user);
        QCOMPARE((*user)["f_name"], Json("Helena"));
        // A conversation that does not exist yet travels as the text "null" in the route, not as a
        // missing parameter.
        QCOMPARE(route.params.value("conversation_id"), QStringLiteral("null"));
        QVERIFY(!_screen->isRefreshRunning());
        // Coming back to the foreground during the chat does not start the refresh.
        Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(!_screen->isRefreshRunning());
        const qsizetype starts = _timer->intervals.size();
        // Closing the chat resumes the screen's suspended push, and that continuation is what
        // starts the refresh again; hence the wait on the next line and the single extra start
        // after it.
        navigator.closeTop();
        QTRY_VERIFY(_screen->isRefreshRunning());
        QCOMPARE(_timer->intervals.size(), starts + 1);
        QCOMPARE(_timer->intervals.last(), 10'000);

        // The delivery man's chat names him.
        visible<QToolButton>("detailsChatDeliveryMan")->click();
        QTRY_COMPARE(navigator.stack.size(), 1);
        const std::optional<Json> body2 = RouteHelper::readObject(
            RouteHelper::parse(navigator.stack.first()).params, QStringLiteral("notification_body"),
            RouteHelper::Alphabet::urlSafe);
        QCOMPARE((*body2)["delivery_man_id"], Json(7));
        QVERIFY((*body2)["customer_id"].is_null());
        // Also needed to end the second pending push before the local navigator goes out of scope.
        navigator.closeTop();
        QTRY_VERIFY(_screen->isRefreshRunning());
    }

    void printingGoesWhereTheSheetSays_data() {
        // The destination is held as an int because that is the form in which the sheet's answer
        // comes back through the navigator. The two flags exclude each other's printers: "printer
        // only" sets the first, "points only" the second, and "both" sets neither.
        QTest::addColumn<int>("destination");
        QTest::addColumn<bool>("defaultPrinterOnly");
        QTest::addColumn<bool>("skipDefaultPrinter");
        QTest::newRow("printer only") << int(PrintDestination::printerOnly) << true << false;
        QTest::newRow("points only") << int(PrintDestination::pointsOnly) << false << true;
        QTest::newRow("both") << int(PrintDestination::both) << false << false;
    }
    void printingGoesWhereTheSheetSays() {
        QFETCH(int, destination);
        QFETCH(bool, defaultPrinterOnly);
        QFETCH(bool, skipDefaultPrinter);
        openOrder(123);
        // Has to be set before printing starts, since the fake navigator gives it as the sheet's
        // answer without any user.
        _wiring->navigator().nextResult = destination;
        awaitTask(_screen->printInvoice());
        QCOMPARE(_printing.printed.size(), 1);
        QCOMPARE(_printing.printedIds, QList<qint64>{123});
        QCOMPARE(_printing.printed.first().defaultPrinterOnly, defaultPrinterOnly);
        QCOMPARE(_printing.printed.first().skipDefaultPrinter, skipDefaultPrinter);
        QVERIFY(!_printing.printed.first().isCancelled);
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(_wiring->snackbars().custom.first().message,
                 QStringLiteral("Pedido enviado para impressão."));
        QVERIFY(!_wiring->snackbars().custom.first().isError);
    }

    // The steps share one screen and one set of counters, so each expected number includes the
    // steps before it. The printed list goes 0, 1, 2, 2, 3 and the messages 0, 0, 1, 1, 2.
    void printingOutcomes() {
        openOrder(123);
        auto& snackbars = _wiring->snackbars();
        // The sheet closed without a choice: nothing at all.
        _wiring->navigator().nextResult = QVariant();
        awaitTask(_screen->printInvoice());
        // The guard is consulted only after a destination has been chosen, so closing the sheet
        // leaves its count at zero.
        QCOMPARE(_printing.guardCalls, 0);
        QVERIFY(snackbars.custom.isEmpty());

        _wiring->navigator().nextResult = int(PrintDestination::both);
        // Nothing printed: nothing said.
        _printing.outcome = DetailsOrderPrinting::Outcome::nothing;
        awaitTask(_screen->printInvoice());
        // The attempt is recorded although it printed nothing, which tells this silence apart from
        // the one where the sheet was closed.
        QCOMPARE(_printing.printed.size(), 1);
        QVERIFY(snackbars.custom.isEmpty());
        // The printing failed.
        _printing.outcome = DetailsOrderPrinting::Outcome::fails;
        awaitTask(_screen->printInvoice());
        QCOMPARE(snackbars.custom.size(), 1);
        QCOMPARE(snackbars.custom.last().message, QStringLiteral("Falha ao imprimir o pedido."));
        QVERIFY(snackbars.custom.last().isError);
        // The fiscal guard refused: it said so itself.
        _printing.guardAllows = false;
        awaitTask(_screen->printInvoice());
        // Still 2: a refusal ends the flow before printOrder() is reached. The message count stays
        // at 1 for the same reason that the screen leaves the explanation to the guard.
        QCOMPARE(_printing.printed.size(), 2);
        QCOMPARE(snackbars.custom.size(), 1);
        // The button runs the same steps.
        _printing.guardAllows = true;
        _printing.outcome = DetailsOrderPrinting::Outcome::sent;
        // Unlike awaitTask(), a click returns while the printing may still be under way, so both
        // results are polled.
        QTest::mouseClick(visible<QWidget>("detailsPrint"), Qt::LeftButton);
        QTRY_COMPARE(_printing.printed.size(), 3);
        QTRY_COMPARE(snackbars.custom.size(), 2);
    }

    void printingAnOrderWithoutLines() {
        // An empty array is a successful answer without lines, so the order opens normally;
        // removing the entry would give a 404 and the failure page instead.
        _lines[125] = Json::array();
        openOrder(125);
        QCOMPARE(textOf("detailsItemCount"), QStringLiteral("0"));
        _wiring->navigator().nextResult = int(PrintDestination::pointsOnly);
        awaitTask(_screen->printInvoice());
        QVERIFY(_printing.printed.isEmpty());
        // Missing lines stop the printing before the guard is asked, and the user gets an error
        // message in place of a print.
        QCOMPARE(_printing.guardCalls, 0);
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(_wiring->snackbars().custom.first().message,
                 QStringLiteral("Não foi possível carregar os itens do pedido."));
        QVERIFY(_wiring->snackbars().custom.first().isError);
        // The sheet was asked first.
        QCOMPARE(_wiring->navigator().routesOf("showView").size(), 1);
    }

    void callingTheDeliveryMan() {
        auto& browser = _wiring->externalBrowser();
        openOrder(123);
        visible<QToolButton>("detailsCallDeliveryMan")->click();
        QCOMPARE(browser.opened.size(), 1);
        // The plus sign of the international number must survive in the address.
        QCOMPARE(browser.opened.last().toString(), QStringLiteral("tel:+5511944443333"));
        QVERIFY(_wiring->snackbars().custom.isEmpty());
        // The system cannot open it: the number is shown with the message.
        browser.canOpen = false;
        visible<QToolButton>("detailsCallDeliveryMan")->click();
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Não foi possível abrir +5511944443333"));
        // Without a phone the address is "tel:" alone.
        browser.canOpen = true;
        // The open screen still shows the order it fetched earlier, so the order is opened again
        // after this change to load the one without a phone.
        _orders[123]["delivery_man"]["phone"] = nullptr;
        openOrder(123);
        visible<QToolButton>("detailsCallDeliveryMan")->click();
        QCOMPARE(browser.opened.last().toString(), QStringLiteral("tel:"));
    }

    void directionsToTheAddress() {
        auto& browser = _wiring->externalBrowser();
        // A take-away order without a delivery address.
        openOrder(125);
        visible<QPushButton>("detailsDirections")->click();
        QVERIFY(browser.opened.isEmpty());
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(_wiring->snackbars().custom.last().message,
                 QStringLiteral("Não foi possível abrir o mapa"));
        _orders[125]["delivery_address"] = {{"address", "Rua Oscar Freire, 10"},
                                            {"latitude", "-23.5621"},
                                            {"longitude", "-46.6690"}};
        // Opened again to fetch the address just added. The first click opened nothing, so the
        // browser's count of 1 below belongs to this screen alone.
        openOrder(125);
        visible<QPushButton>("detailsDirections")->click();
        QCOMPARE(browser.opened.size(), 1);
        QCOMPARE(browser.opened.last().toString(),
                 QStringLiteral("https://www.google.com/maps/dir/"
                                "?api=1&destination=-23.5621,-46.6690&mode=d"));
        // A coordinate cannot add parameters of its own.
        _orders[125]["delivery_address"]["longitude"] = "-46.6690&mode=w";
        openOrder(125);
        visible<QPushButton>("detailsDirections")->click();
        // Compared in fully encoded form so that the escapes are visible: "&mode=w" inside the
        // longitude becomes "%26mode%3Dw" and stays part of the destination, leaving the final
        // mode=d as the only mode parameter.
        QCOMPARE(browser.opened.last().toString(QUrl::FullyEncoded),
                 QStringLiteral("https://www.google.com/maps/dir/"
                                "?api=1&destination=-23.5621,-46.6690%26mode%3Dw&mode=d"));
    }

    // Checks three sides of the sheet separately: its own texts, the translation of a navigator
    // result into a choice, and the result a tile sends when it closes the sheet.
    void thePrintDestinationSheet() {
        PrintDestinationSheet sheet;
        sheet.resize(600, sheet.sizeHint().height());
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QCOMPARE(sheet.findChild<QLabel*>("printDestinationTitle")->text(),
                 QStringLiteral("Reimprimir pedido — onde?"));
        QStringList labels;
        for (auto* label : sheet.findChildren<QLabel*>("printDestinationLabel"))
            labels << label->text();
        QCOMPARE(labels,
                 (QStringList{"Conferência (Impressora)", "Comanda (Pnts de Impressão)", "Ambos"}));
        // Light comes first, so the theme is left dark for the rest of the case; init() applies a
        // theme again before the next one.
        for (bool dark : {false, true}) {
            TestTheme::switchRegistered(dark);
            QVERIFY(Screenshot::save(
                sheet, dark ? "print_destination_sheet_dark" : "print_destination_sheet_light"));
        }
        // A tile closes the sheet with its answer; no navigator answer is no choice.
        _wiring->navigator().nextResult = QVariant();
        // An empty variant becomes an empty optional, which callers can tell from every real
        // choice.
        QCOMPARE(awaitTask(askPrintDestination()), std::optional<PrintDestination>());
        _wiring->navigator().nextResult = int(PrintDestination::both);
        QCOMPARE(awaitTask(askPrintDestination()),
                 std::optional<PrintDestination>(PrintDestination::both));
        // The sheet was shown directly and not through the navigator, so the click is judged by
        // the recorded closeView call and the number it carries.
        QTest::mouseClick(sheet.findChild<QPushButton*>("printDestination_pointsOnly"),
                          Qt::LeftButton);
        const FakeNavigator::Call close = _wiring->navigator().calls.last();
        QCOMPARE(close.method, QStringLiteral("closeView"));
        QCOMPARE(close.argument, QVariant(int(PrintDestination::pointsOnly)));
    }

    void theImageDialog() {
        openOrder(126, 900);
        QTest::mouseClick(visible<QPushButton>("detailsProofPhoto"), Qt::LeftButton);
        // Only shows that the click asks the navigator for a view; the dialog examined below is
        // built by hand.
        QCOMPARE(_wiring->navigator().routesOf("showView").size(), 1);

        // Takes the attachment address from the same configuration the screen uses; value() throws
        // if the configuration has none.
        const QString base = ConfigModel::fromJson(_config).baseUrls->orderAttachmentUrl.value();
        ZoomableImageDialog dialog(base + "/prova-1.jpg", deps().images);
        dialog.resize(dialog.sizeHint());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Without the network the placeholder stands in.
        QTRY_VERIFY(!dialog.view()->image().isNull());
        ZoomableImageView* view = dialog.view();
        QCOMPARE(view->scale(), 1.0);
        // Qt reports 120 units of angle for one ordinary wheel notch, so 240 stands for two
        // notches upwards, at the point (100, 100) of the view.
        QWheelEvent wheel(QPointF(100, 100), view->mapToGlobal(QPointF(100, 100)), QPoint(),
                          QPoint(0, 240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view, &wheel);
        // The enlargement comes before the drag on purpose: a picture larger than its view has
        // room to move.
        QVERIFY(view->scale() > 1.5);
        const QPointF before = view->offset();
        // A drag of 40 pixels to the left and 30 up; only the fact that the offset changes is
        // checked, not by how much.
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(200, 200));
        QTest::mouseMove(view, QPoint(160, 170));
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(160, 170));
        QVERIFY(view->offset() != before);
        view->setImage(view->image());
        for (bool dark : {false, true}) {
            TestTheme::switchRegistered(dark);
            QVERIFY(Screenshot::save(dialog, dark ? "order_details_image_dialog_dark"
                                                  : "order_details_image_dialog_light"));
        }
        QTest::mouseClick(dialog.findChild<QToolButton*>("imageDialogClose"), Qt::LeftButton);
        QCOMPARE(_wiring->navigator().calls.last().method, QStringLiteral("closeView"));
    }
};

}  // namespace OrderDetailsScreenTest

// Supplies main() with an application object and runs the slots above, with init() and cleanup()
// around each case and data row. The include after it is needed because classes with Q_OBJECT are
// defined in a source file, so their generated code has to be compiled here.
QTEST_MAIN(OrderDetailsScreenTest::TestOrderDetailsScreen)
#include "tst_order_details_screen.moc"
