#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QObject;

// An approved card-terminal charge as the caller books it.
struct PinpdvChargeResult final {
    double valor = 0;
    std::optional<QString> nsu;
    std::optional<QString> bandeira;
};

// What the "Cartão aprovado" message says of a charge: its amount, then the card brand and
// "NSU " with the NSU when there are any.
QString approvedChargeText(const PinpdvChargeResult& result);

// The card terminal as the table payment sheet and the counter sale's payment reach it: the
// charge dialog, the pre-sale and the process-wide flag saying the back end has a terminal. The
// card-terminal feature registers it; those screens stand below that feature and find it here
// instead of including its dialog. Where none is registered the card menu offers no terminal.
class CardTerminalCharge {
public:
    virtual ~CardTerminalCharge() = default;

    // Set when the back end accepts a charge or a pre-sale, cleared when it refuses one with
    // "pinpdv_off".
    virtual bool pinpdvAtivo() const = 0;
    // Runs one charge in its modal dialog (tipoPagamento 2 credit, 3 debit): the approved
    // charge, or none when it is declined, cancelled, fails or times out.
    virtual QCoro::Task<std::optional<PinpdvChargeResult>> showPinpdvCharge(QString descricao,
                                                                           int tipoPagamento,
                                                                           double valor) = 0;
    // Queues one pre-sale on the terminal and shows its snackbar; true when it was queued.
    virtual QCoro::Task<bool> enviarPreVenda(double valor, int tipoPagamento, QString descricao,
                                             std::optional<qint64> orderId) = 0;
    // Runs onChange whenever the flag changes, for as long as context lives.
    virtual void watch(QObject* context, std::function<void()> onChange) = 0;
};
