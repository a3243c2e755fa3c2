#include "helper/web/my_in_app_browser.h"

#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/web/payment_redirect.h"

MyInAppBrowser::MyInAppBrowser(QString webAddress, std::function<void()> closeBrowser)
    : _webAddress(std::move(webAddress)), _closeBrowser(std::move(closeBrowser)) {}

void MyInAppBrowser::onLoadStart(const QString& address) {
    redirect(address);
}

void MyInAppBrowser::redirect(const QString& address) {
    if (!_canHandleResult) return;
    const std::optional<PaymentOutcome> outcome = PaymentRedirect::outcomeOf(address, _webAddress);
    if (!outcome) return;
    _canHandleResult = false;
    if (_closeBrowser) _closeBrowser();

    // The payment page is left, and so is the page that opened it when the payment page is the
    // one on top.
    if (Navigation::currentRoute().contains(RouteHelper::payment)) Navigation::back();
    Navigation::back();
    Navigation::toNamed(RouteHelper::getSuccessRoute(outcome->status, outcome->isWalletPayment));
}
