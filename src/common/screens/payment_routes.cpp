/*
 * Connects the payment address to its screen through a builder that checks the route's parameters
 * and collects what the screen needs. The leave question is held in one shared slot. The builder
 * reads that slot when it runs, so the question may be set after registration, but a page already
 * built keeps the one it was given.
 */
#include "common/screens/payment_routes.h"

#include "common/screens/payment_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "platform/in_app_browser.h"
#include "util/preferences_store.h"

namespace {

ViewFactory& paymentLeaveQuestion() {
    static ViewFactory question;
    return question;
}

// The address the back end handed over; the page itself refuses one that is no web page, as a
// failed payment.
QString paymentAddress(const RouteParams& params) {
    if (!params.contains(QStringLiteral("payment-method")))
        throw RouteValueError("/payment needs payment-method");
    const std::optional<QString> address =
        RouteHelper::readText(params, QStringLiteral("redirect-url"));
    if (!address) throw RouteValueError("/payment needs redirect-url");
    return *address;
}

}  // namespace

void setPaymentLeaveQuestion(ViewFactory question) {
    paymentLeaveQuestion() = std::move(question);
}

void registerPaymentRoutes() {
    RouteHelper::registerRoute(
        RouteHelper::payment, [](const RouteParams& params, const QVariant&) -> QWidget* {
            const QString address = paymentAddress(params);
            // Without a store the screen gets an empty web address instead of failing.
            const PreferencesStore* store = Get::tryFind<PreferencesStore>();
            return new PaymentScreen(address, store ? store->platformWebUrl() : QString(),
                                     Get::tryFind<InAppBrowserFactory>(), paymentLeaveQuestion());
        });
}
