#include "helper/web/my_in_app_browser.h"

#include <QUrl>

#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "util/app_logger.h"

MyInAppBrowser::MyInAppBrowser(QString webAddress, std::function<void()> closeBrowser)
    : _webAddress(std::move(webAddress)), _closeBrowser(std::move(closeBrowser)) {}

void MyInAppBrowser::onLoadStart(const QString& address) {
    redirect(address);
}

void MyInAppBrowser::onRefused(const QString& address) {
    if (!_canHandleResult) return;
    // The scheme alone: the rest of an address may carry the payment's reference.
    const QString scheme = QUrl(address).scheme();
    AppLogger::instance().log(
        LogCategory::system, QStringLiteral("Pagamento: endereço recusado, não é uma página web"),
        scheme.isEmpty() ? QStringLiteral("sem esquema") : QStringLiteral("esquema: ") + scheme,
        LogLevel::error);
    finish(PaymentOutcome{QStringLiteral("fail"), false});
}

void MyInAppBrowser::redirect(const QString& address) {
    if (!_canHandleResult) return;
    const std::optional<PaymentOutcome> outcome = PaymentRedirect::outcomeOf(address, _webAddress);
    if (!outcome) return;
    finish(*outcome);
}

void MyInAppBrowser::finish(const PaymentOutcome& outcome) {
    _canHandleResult = false;
    if (_closeBrowser) _closeBrowser();

    // The payment page is left, and so is the page that opened it when the payment page is the
    // one on top.
    if (Navigation::currentRoute().contains(RouteHelper::payment)) Navigation::back();
    Navigation::back();
    Navigation::toNamed(RouteHelper::getSuccessRoute(outcome.status, outcome.isWalletPayment));
}
