#pragma once

#include <QString>

#include <functional>

#include "helper/web/payment_redirect.h"

// What the payment page does with the pages its browser loads: at the first of the platform's
// result pages it closes the browser, leaves the payment page and opens the result route with the
// outcome. One payment has one result: later pages, a redirect chain's second result page
// included, change nothing.
class MyInAppBrowser final {
public:
    // webAddress: the platform's web site, against which result pages are recognised.
    // closeBrowser: closes the browser window.
    MyInAppBrowser(QString webAddress, std::function<void()> closeBrowser);

    // A page starts to load.
    void onLoadStart(const QString& address);
    // An address that is no web page was to be opened: the payment fails, and the log says why.
    void onRefused(const QString& address);

    // A result may still be handled.
    bool canHandleResult() const { return _canHandleResult; }

private:
    void redirect(const QString& address);
    void finish(const PaymentOutcome& outcome);

    QString _webAddress;
    std::function<void()> _closeBrowser;
    bool _canHandleResult = true;
};
