#pragma once

#include <QWidget>

class CircularProgressWidget;
class CustomButtonWidget;
class PaymentController;
class QPushButton;

// Asks before the wallet's figures are adjusted with the platform: "cash_adjustment" and its
// description, "cancel", which closes the dialog, and "ok", which asks the controller for the
// adjustment (the controller closes the dialog when the answer comes). While it runs, "ok"
// shows a small spinner in place of its caption.
//
// Its parts are "adjustmentCancel", "adjustmentOk" and "adjustmentSpinner".
class WalletAdjustmentDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WalletAdjustmentDialog)

public:
    explicit WalletAdjustmentDialog(PaymentController* controller, QWidget* parent = nullptr);
    ~WalletAdjustmentDialog() override;

    QPushButton* cancelButton() const { return _cancel; }
    CustomButtonWidget* okButton() const { return _ok; }
    bool showsSpinner() const;

private:
    void refresh();

    PaymentController* _controller;
    QPushButton* _cancel = nullptr;
    CustomButtonWidget* _ok = nullptr;
    CircularProgressWidget* _spinner = nullptr;
};
