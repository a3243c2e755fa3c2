#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class CustomButtonWidget;
class PaymentController;
class ProfileController;
class QLabel;
class ServerConfig;

// The sheet in which the wallet's cash in hand is paid: the platform's gateways, one chosen by a
// tap (none at opening), and "select", which starts the payment with the chosen gateway and the
// profile's cash in hand at the moment of the tap. While a payment request is on its way
// "select" starts no other: one tap, one payment.
//
// Its parts are "gatewayEntry_N" (its mark "gatewayMark_N") and "gatewaySelect".
class PaymentMethodBottomSheetWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaymentMethodBottomSheetWidget)

public:
    // Of the window's height, the most the sheet takes; the gateways scroll inside it.
    static constexpr double heightFraction = 0.8;

    PaymentMethodBottomSheetWidget(PaymentController* payment, ProfileController* profile,
                                   const ServerConfig* config, QWidget* parent = nullptr);
    ~PaymentMethodBottomSheetWidget() override;

    // The chosen gateway's key; none until one is tapped.
    const std::optional<QString>& chosenGateway() const { return _chosen; }
    CustomButtonWidget* selectButton() const { return _select; }

    void chooseGateway(int index);
    void pressSelect();

private:
    void showMarks();

    PaymentController* _payment;
    ProfileController* _profile;
    QStringList _gateways;
    QList<QLabel*> _marks;
    std::optional<QString> _chosen;
    CustomButtonWidget* _select = nullptr;
};
