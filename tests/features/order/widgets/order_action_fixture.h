/*
 * Sets up the running environment for tests of an order's action area: the order, profile and
 * delivery man features are registered as in the program, while the back end, cash register gate,
 * vibrator and printing are test doubles. The constructor registers the doubles before the
 * features, scripts default answers, loads a profile and then opens a navigator over a host
 * window. A test checks ready(), shapes the case with configure(), setSelfDelivery() and select(),
 * presses something, and reads back the recorded requests and prints. On destruction the views go
 * before the wiring they depend on.
 */
#pragma once

#include <QtTest>

#include <QApplication>
#include <QPushButton>

#include <memory>

#include "common/controllers/theme_controller.h"
#include "common/models/config_model.h"
#include "common/widgets/application_theme.h"
#include "common/widgets/navigator_host_widget.h"
#include "features/deliveryman/deliveryman_registration.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/order_printing.h"
#include "features/order/order_registration.h"
#include "features/order/screens/order_routes.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "helper/navigation/navigator.h"
#include "helper/route_helper.h"
#include "helper/runtime/busy_source_registry.h"
#include "interface/server_config.h"
#include "support/fake_cash_register_gate.h"
#include "support/fake_vibrator.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "theme/app_fonts.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_assets.h"
#include "util/messages.h"

namespace OrderActionPaths {
// The same constants serve to script an answer and to look up what was sent, so each has to match
// the path the client really calls. Being inline, each is one object across all the test programs'
// sources that include this header.
inline const QString updateStatus = QStringLiteral("/api/v1/vendor/update-order-status");
inline const QString singleOrder = QStringLiteral("/api/v1/vendor/order");
inline const QString orderLines = QStringLiteral("/api/v1/vendor/order-details");
inline const QString sendCode = QStringLiteral("/api/v1/vendor/send-order-otp");
inline const QString profile = QStringLiteral("/api/v1/vendor/profile");
inline const QString currentOrders = QStringLiteral("/api/v1/vendor/current-orders");
inline const QString freeDeliveryMen =
    QStringLiteral("/api/v1/vendor/delivery-man/get-delivery-man-list");
inline const QString assign = QStringLiteral("/api/v1/vendor/delivery-man/assign-deliveryman");
}  // namespace OrderActionPaths

// Records the kitchen tickets the action area asks for.
class RecordingOrderPrinting final : public OrderPrinting {
public:
    // The next two flags are what the overrides below answer; a test sets them before the action
    // it checks.
    bool retirada = false;
    bool delivery = false;
    bool fails = false;
    // One entry per call of printOrder(), including the calls that then throw.
    QList<OrderPrintOptions> prints;
    bool comandaRetirada() const override { return retirada; }
    bool comandaDelivery() const override { return delivery; }
    bool canPrintOrderDetails(const QList<OrderDetailsModel>& lines) override {
        return !lines.isEmpty();
    }
    // The options are recorded before the failure check, so with fails set a test still finds the
    // attempt in prints. As this is a coroutine, the exception reaches the caller when it awaits
    // the task.
    QCoro::Task<bool> printOrder(OrderModel, QList<OrderDetailsModel>,
                                 OrderPrintOptions options) override {
        prints.append(options);
        if (fails) throw std::runtime_error("impressora desligada");
        co_return true;
    }
};

// The real wiring of the orders, the profile and the delivery men against the double, with a
// real navigator over a host window, so sheets and dialogs are built and can be pressed.
class OrderActionFixture final {
public:
    OrderActionFixture() {
        _wiring = std::make_unique<WiringFixture>();
        // Without a ready back end nothing further is built: host, navigator, _vibrator and
        // _printing stay null, so a test must check ready() before using the other accessors.
        if (!_wiring->ready()) return;
        _wiring->signIn(QStringLiteral("token-1"));
        auto gate = std::make_shared<FakeCashRegisterGate>();
        gate->open = true;
        Get::put<CashRegisterGate>(gate);
        Get::putNew<BusySourceRegistry>();
        Get::putNew<ThemeController>(_wiring->store());
        auto& splash = Get::putNew<SplashController>(nullptr);
        // A default configuration stands until a test calls configure().
        splash.setConfigModel(ConfigModel());
        Get::alias<ServerConfig, SplashController>();
        // The fixture keeps a share of the vibrator and of the printing double, so tests can read
        // what the registered objects recorded.
        _vibrator = std::make_shared<FakeVibrator>();
        Get::put<Vibrator>(_vibrator);
        _printing = std::make_shared<RecordingOrderPrinting>();
        Get::put<OrderPrinting>(_printing);
        registerProfile();
        registerDeliveryMan();
        registerOrder();

        backend().respond("POST", OrderActionPaths::updateStatus,
                          ScriptedResponse::json(200, {{"message", "Status atualizado"}}));
        backend().respond("POST", OrderActionPaths::sendCode,
                          ScriptedResponse::json(200, {{"message", "ok"}}));
        backend().respond("GET", OrderActionPaths::currentOrders,
                          ScriptedResponse::json(200, Json::array()));
        // Needs the profile feature registered above, because it fetches the profile through its
        // controller. Tests therefore start with self delivery on.
        setSelfDelivery(true);

        _hosted =
            std::make_unique<HostedNavigator>(QSize(900, 700), QStringLiteral("dashboardPage"));
        host = &_hosted->host();
        navigator = &_hosted->navigator();
    }

    ~OrderActionFixture() {
        // Cleared first, so top() and topView() answer null while the views are being taken down.
        host = nullptr;
        navigator = nullptr;
        // The views go first: a flow that still awaits one (the checkout's empty page) gets its
        // empty answer and ends before the wiring goes.
        _hosted.reset();
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
    }

    OrderActionFixture(const OrderActionFixture&) = delete;
    OrderActionFixture& operator=(const OrderActionFixture&) = delete;

    static void setUpProcess() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(QColor(0xFF, 0x7A, 0x00)));
    }

    bool ready() const { return _wiring && _wiring->ready(); }
    WiringFixture& wiring() { return *_wiring; }
    BackendDouble& backend() { return _wiring->backend(); }
    OrderController& orders() { return Get::find<OrderController>(); }
    FakeVibrator& vibrator() { return *_vibrator; }
    RecordingOrderPrinting& printing() { return *_printing; }
    OrderScreenDeps deps() { return orderScreenDeps(); }

    // Replaces the whole configuration: a field not set here returns to its default, and nothing
    // carries over from an earlier call.
    void configure(bool verification, bool photos, bool canceledByRestaurant = false) {
        ConfigModel config;
        config.orderDeliveryVerification = verification;
        config.dmPictureUploadStatus = photos;
        config.canceledByRestaurant = canceledByRestaurant;
        config.orderConfirmationModel = QStringLiteral("restaurant");
        config.currencySymbol = QStringLiteral("R$");
        config.currencySymbolDirection = QStringLiteral("left");
        config.digitAfterDecimalPoint = 2;
        Get::find<SplashController>().setConfigModel(config);
    }

    // The flag lives in the first restaurant of the profile, as 1 or 0. Changing the scripted
    // answer alone would leave the controller with the old profile, so it is fetched again at
    // once.
    void setSelfDelivery(bool on) {
        backend().respond(
            "GET", OrderActionPaths::profile,
            ScriptedResponse::json(
                200, {{"id", 1},
                      {"f_name", "Maria"},
                      {"restaurants", Json::array({{{"id", 1},
                                                    {"name", "Cantina da Maria"},
                                                    {"self_delivery_system", on ? 1 : 0}}})}}));
        awaitTask(Get::find<ProfileController>().getProfile());
    }

    // Selects the order as the details screen does, fetched by its id, with its item lines.
    void select(const Json& order) {
        backend().respond("GET", OrderActionPaths::singleOrder, ScriptedResponse::json(200, order));
        const qint64 id = order["id"].get<qint64>();
        backend().respond(
            "GET", OrderActionPaths::orderLines,
            ScriptedResponse::json(
                200, Json::array({{{"id", id * 10 + 1},
                                   {"food_id", 501},
                                   {"order_id", id},
                                   {"price", 39.9},
                                   {"quantity", 1},
                                   {"food_details", {{"id", 501}, {"name", "Pizza"}}}}})));
        // Only the id is filled in; the other fields have to come from the scripted answer above.
        OrderModel byId;
        byId.id = id;
        awaitTask(orders().setOrderDetails(byId));
        awaitTask(orders().getOrderDetails(id));
        // Drops the requests made by the selection, so a test counts only those its own action
        // causes.
        backend().clearRequests();
    }

    // The requests sent to a path with their status fields, in order.
    QStringList statusesSent() const {
        QStringList out;
        for (const RecordedRequest& r :
             _wiring->backend().requestsTo(OrderActionPaths::updateStatus))
            out.append(r.formField(QStringLiteral("status")));
        return out;
    }

    // Null both when there is no host and when the top view is of another type, so one check
    // covers "this dialog is open".
    template <class T>
    T* top() const {
        return host ? qobject_cast<T*>(host->topView()) : nullptr;
    }
    QWidget* topView() const { return host ? host->topView() : nullptr; }

    NavigatorHostWidget* host = nullptr;
    Navigator* navigator = nullptr;

private:
    // Members are destroyed in reverse order, so the hosted views go before the wiring even when a
    // failed QVERIFY leaves the destructor early.
    std::unique_ptr<WiringFixture> _wiring;
    std::unique_ptr<HostedNavigator> _hosted;
    std::shared_ptr<FakeVibrator> _vibrator;
    std::shared_ptr<RecordingOrderPrinting> _printing;
};

namespace OrderActionData {

// A delivery order with a customer and an assigned delivery man; only the id, status and payment
// method vary between tests.
inline Json deliveryOrder(qint64 id, const char* status, const char* payment) {
    return Json{{"id", id},
                {"order_amount", 89.8},
                {"payment_method", payment},
                {"order_status", status},
                {"order_type", "delivery"},
                {"created_via", "vendor_app"},
                {"created_at", "2024-05-10 19:02:00"},
                {"customer", {{"id", 31}, {"f_name", "Ana"}, {"l_name", "Lima"}}},
                {"delivery_man", {{"id", 3}, {"f_name", "Rui"}, {"l_name", "Alves"}}}};
}

}  // namespace OrderActionData
