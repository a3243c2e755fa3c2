#include "common/screens/payment_routes.h"

#include <QUrl>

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

// The address the back end handed over is opened in a browser of the program's own: only a web
// page, never a local file or a script address.
QString paymentAddress(const RouteParams& params) {
    if (!params.contains(QStringLiteral("payment-method")))
        throw RouteValueError("/payment needs payment-method");
    const std::optional<QString> address =
        RouteHelper::readText(params, QStringLiteral("redirect-url"));
    if (!address) throw RouteValueError("/payment needs redirect-url");
    // Read as the browser reads it: a blank or a stray character is escaped, not refused.
    const QUrl url(*address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw RouteValueError("/payment needs a web address");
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
            const PreferencesStore* store = Get::tryFind<PreferencesStore>();
            return new PaymentScreen(address, store ? store->platformWebUrl() : QString(),
                                     Get::tryFind<InAppBrowserFactory>(), paymentLeaveQuestion());
        });
}
