#pragma once

#include <QFrame>
#include <QString>

// A balance card: a figure formatted as money, bold in the accent colour, with its small label
// in the disabled colour, on a rounded card with a light shadow. Its parts are "walletAmount"
// and "walletLabel".
class WalletWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WalletWidget)

public:
    // stacked: the amount above the label (the two cards side by side); sideBySide: the amount and
    // then the label on one line (the full-width cards).
    enum class Layout { stacked, sideBySide };

    WalletWidget(const QString& title, double amount, Layout layout, QWidget* parent = nullptr);
    ~WalletWidget() override;
};
