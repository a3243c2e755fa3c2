#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "common/controller.h"
#include "features/payment/controllers/pinpdv_express_sales.h"
#include "features/payment/controllers/pinpdv_presale_queue.h"
#include "features/payment/domain/repositories/pinpdv_repository.h"
#include "interface/card_terminal_pending.h"
#include "util/json_fwd.h"

// The card-terminal service as the whole process sees it: whether the back end takes charges
// (`pinpdvAtivo`), the pre-sale protocol every payment screen uses and the queue's pending query.
class PinpdvController final : public Controller, public CardTerminalPending {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PinpdvController)

public:
    explicit PinpdvController(PinpdvRepository& repository, QObject* parent = nullptr);

    PinpdvRepository& repository() { return _repository; }
    // The state of the express-sales page and of the pre-sale queue page, over this terminal's
    // repository; each page owns its own.
    std::unique_ptr<PinpdvExpressSales> expressSales(ExpressSalesOptions options);
    std::unique_ptr<PinpdvPresaleQueue> presaleQueue(PresaleQueueOptions options = {});

    // Cleared at start: a payment screen opens the charge dialog by itself only once the back end
    // has accepted a charge or a pre-sale in this session.
    bool pinpdvAtivo() const { return _pinpdvAtivo; }
    // Set by an accepted start, cleared by a refusal with "pinpdv_off", left alone otherwise.
    void noteStartAnswer(const PinpdvStartAnswer& answer);

    // Sends one pre-sale and shows its snackbar; true when it was queued. The caller marks its
    // entry as queued on true and does not follow the pre-sale afterwards.
    QCoro::Task<bool> enviarPreVenda(double valor, int tipoPagamento, QString descricao,
                                     std::optional<Json> orderId);

    QCoro::Task<std::optional<bool>> temPreVendaPendente() override;

Q_SIGNALS:
    void pinpdvAtivoChanged(bool ativo);

private:
    PinpdvRepository& _repository;
    bool _pinpdvAtivo = false;
};

// 3 for the method key "debito", else 2 (credit).
int pinpdvTipoPagamento(const QString& methodKey);
