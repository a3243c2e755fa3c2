#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/payment/controllers/pinpdv_charge_session.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The modal card-terminal charge (`_PinpdvChargeDialog`): shows the session's state and closes
// with its outcome.
class PinpdvChargeDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PinpdvChargeDialog)

public:
    // `onFinished` receives the outcome once, when the session ends.
    PinpdvChargeDialog(PinpdvController& terminal, PinpdvChargeRequest request,
                       PinpdvChargeOptions options,
                       std::function<void(std::optional<PinpdvChargeResult>)> onFinished,
                       QWidget* parent = nullptr);
    ~PinpdvChargeDialog() override;

    PinpdvChargeSession& session() { return *_session; }

private:
    void redraw();

    std::unique_ptr<PinpdvChargeSession> _session;
    std::function<void(std::optional<PinpdvChargeResult>)> _onFinished;
    QLabel* _icon = nullptr;
    QLabel* _title = nullptr;
    QLabel* _message = nullptr;
    QProgressBar* _progress = nullptr;
    QPushButton* _action = nullptr;
};

// Runs one charge on the terminal in the dialog and completes when it closes: the approved
// charge, or none (at once without a terminal). Callers check the amount (at least 0.01) first.
QCoro::Task<std::optional<PinpdvChargeResult>> showPinpdvCharge(PinpdvController* terminal,
                                                                QString descricao,
                                                                int tipoPagamento, double valor,
                                                                PinpdvChargeOptions options = {});
