#pragma once

#include <QtTest>

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>

#include <memory>
#include <optional>

#include "common/widgets/application_theme.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "features/stock/screens/stock_routes.h"
#include "features/stock/stock_balance_test_support.h"
#include "helper/route_helper.h"
#include "platform/date_picker.h"
#include "support/event_loop.h"
#include "support/fake_date_picker.h"
#include "support/hosted_navigator.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/clock.h"

namespace StockBalanceTestSupport {

// Two groups of a subgroup each and six products: four with their stock counted by the system,
// one without a subgroup, one of unlimited stock.
inline Json screenCatalogue() {
    return Json::array({product(1, "Pizza Calabresa", 1, 11, "limited", 12),
                        product(2, "Pizza Marguerita", 1, 11, "limited", 7),
                        product(3, "Coca-Cola 2L", 2, 21, "limited", 24),
                        product(4, "Suco de Laranja", 2, 0, "limited", 5),
                        product(5, "Água sem gás", 2, 21, "unlimited", 0),
                        product(6, "Pizza Portuguesa", 1, 11, "limited", 3)});
}

inline Json screenGroups() {
    return Json::array({Json{{"id", 1}, {"name", "Pizzas"}}, Json{{"id", 2}, {"name", "Bebidas"}}});
}

inline Json screenSubgroups() {
    return Json{{"1", Json::array({Json{{"id", 11}, {"name", "Tradicionais"}}})},
                {"2", Json::array({Json{{"id", 21}, {"name", "Refrigerantes"}}})}};
}

// The count screens on a real navigator over the real wiring against the double: their routes as
// the program registers them, a fixed clock, the calendar answered by the case, snackbars kept.
class BalanceScreens final {
public:
    explicit BalanceScreens(QSize size, Json products = screenCatalogue())
        : harness(std::move(products)),
          now(QDate(2026, 5, 31), QTime(14, 37, 12)),
          _pickerLease(Get::lend<DatePicker>(picker)) {
        Clock::set(now);
        harness.setGroups(screenGroups(), screenSubgroups());
        // The back end names each line's group as the category of its product.
        for (const Json& p : harness.catalogue) {
            const std::string id = std::to_string(p.value("id", qint64(0)));
            if (harness.state->products.contains(id))
                harness.state->products[id]["category_name"] =
                    p.value("category_id", 0) == 1 ? "Pizzas" : "Bebidas";
        }
        hosted = std::make_unique<HostedNavigator>(size, QStringLiteral("base"));
        registerStockRoutes();
        snacks = std::make_unique<RecordingSnackbarSink>();
    }
    ~BalanceScreens() {
        // A case may end with a view still awaiting the one above it: all are closed first.
        hosted->navigator().offAllNamed(RouteHelper::initial);
        harness.settle();
        snacks.reset();
        hosted.reset();
        Clock::reset();
    }
    BalanceScreens(const BalanceScreens&) = delete;
    BalanceScreens& operator=(const BalanceScreens&) = delete;

    bool ready() const { return harness.wiring.ready() && hosted->exposed(); }
    StockBalanceController& balances() { return harness.controller(); }
    BackendDouble& backend() { return harness.backend(); }
    StockBalanceBackendDouble::State& counts() { return *harness.state; }

    static void applyTheme(bool dark) {
        const QColor accent(0xFF, 0x7A, 0x00);
        applyApplicationTheme(dark ? buildDarkTheme(accent) : buildLightTheme(accent));
    }

    // Opens a route on top and waits for a view of that kind on top of the navigator.
    template <class T>
    T* openRoute(const QString& route) {
        answer.emplace(startTask(Navigation::toNamedForResult(route)));
        return waitTop<T>();
    }
    template <class T>
    T* waitTop() {
        T* screen = nullptr;
        if (!QTest::qWaitFor([&] { return (screen = hosted->top<T>()); }, TestWaits::limitMs))
            return nullptr;
        return screen;
    }
    template <class T>
    T* top() const {
        return hosted->top<T>();
    }
    ConfirmationDialogWidget* dialog() const { return top<ConfirmationDialogWidget>(); }
    QStringList routes() const {
        QStringList out;
        for (const NavEntry& e : hosted->navigator().entries()) out.append(e.route);
        return out;
    }
    // No request running or waiting, and the events they left handled: twice, so that a flow
    // resumed by those events and asking again is waited for too.
    bool quiet() {
        for (int round = 0; round < 2; ++round) {
            EventLoop::runQueued();
            if (!EventLoop::waitUntil([this] { return harness.wiring.idle(); })) return false;
        }
        EventLoop::runQueued();
        return true;
    }
    bool shoot(const QString& name, bool dark) {
        QApplication::processEvents();
        return Screenshot::saveAtRest(
            hosted->host(), name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light")));
    }
    QList<RecordedRequest> requestsTo(const QString& method, const QString& path) {
        QList<RecordedRequest> out;
        for (const RecordedRequest& r : backend().requests())
            if (r.method == method && r.path == path) out.append(r);
        return out;
    }
    QStringList snackTexts() const {
        QStringList out;
        for (const RecordingSnackbarSink::Custom& c : snacks->custom)
            out.append((c.isError ? QStringLiteral("error: ") : QStringLiteral("ok: ")) +
                       c.message);
        return out;
    }

    static void click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {},
                          QPoint(widget->width() / 2, widget->height() / 2));
    }

    BalanceHarness harness;
    const QDateTime now;
    FakeDatePicker picker;
    std::unique_ptr<HostedNavigator> hosted;
    std::unique_ptr<RecordingSnackbarSink> snacks;
    std::optional<StartedTask<QVariant>> answer;

private:
    Get::Lease _pickerLease;
};

}  // namespace StockBalanceTestSupport
