#pragma once

#include <QFrame>

#include <functional>

class QLabel;

// The light-red panel under the wallet's page while the cash in hand runs over the platform's
// limit: "attention_please" with its icon and, when the block applies, the block message with the
// link "pay_the_due", else the plain warning. Its parts are "attentionMessage" and "payTheDueLink".
class WalletAttentionAlertWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WalletAttentionAlertWidget)

public:
    static inline const QString iconAsset =
        QStringLiteral("assets/image/attention_warning_icon.png");

    // onPayTheDue: what the link does (the wallet opens the gateway sheet).
    WalletAttentionAlertWidget(bool isOverFlowBlockWarning, std::function<void()> onPayTheDue,
                               QWidget* parent = nullptr);
    ~WalletAttentionAlertWidget() override;

    QLabel* link() const { return _link; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> _onPayTheDue;
    QLabel* _link = nullptr;
};
