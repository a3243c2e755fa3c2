#pragma once

#include <QString>
#include <QWidget>

#include <memory>

#include "helper/navigation/navigation.h"

class InAppBrowser;
class InAppBrowserFactory;
class MyInAppBrowser;

// The screen behind a payment on the platform's web pages: it opens the payment's address in the
// program's browser window, which ends the payment at the platform's first result page (see
// MyInAppBrowser), and meanwhile shows only a waiting indicator under its app bar. Its back arrow
// asks the question it was given (the wallet's fund-payment dialog) before the payment is
// abandoned. Leaving the screen closes the browser window.
//
// Its parts are "paymentAppBar" and "paymentWaiting".
class PaymentScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaymentScreen)

public:
    static constexpr int maxContentWidth = 1170;

    // webAddress: the platform's web site, whose result pages end the payment. browsers: where
    // the browser window comes from; with none, the screen only waits. leaveQuestion: the dialog
    // whose answer alone leaves the screen; with none, the back arrow does nothing.
    PaymentScreen(QString redirectUrl, QString webAddress, InAppBrowserFactory* browsers,
                  ViewFactory leaveQuestion, QWidget* parent = nullptr);
    ~PaymentScreen() override;

    const QString& redirectUrl() const { return _redirectUrl; }

    // What the back arrow does: the confirmation dialog, which alone leaves the screen.
    void askToLeave();

private:
    QString _redirectUrl;
    ViewFactory _leaveQuestion;
    std::unique_ptr<InAppBrowser> _browser;
    std::unique_ptr<MyInAppBrowser> _handler;
};
