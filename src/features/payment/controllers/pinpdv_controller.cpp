/*
 * Tracks whether the back end takes card-terminal charges, queues pre-sales and asks whether one
 * is still waiting. Sending a pre-sale awaits the repository, hands the answer to noteStartAnswer,
 * which updates the shared flag, and only then shows a snackbar. The pending query reads the
 * repository's list afresh and changes no state here. The page states are built over the same
 * repository reference, so the repository must outlive them as well as this controller.
 */
#include "features/payment/controllers/pinpdv_controller.h"

#include "helper/alerts/app_snackbar.h"
#include "util/json.h"

PinpdvController::PinpdvController(PinpdvRepository& repository, QObject* parent)
    : Controller(parent), _repository(repository) {}

std::unique_ptr<PinpdvExpressSales> PinpdvController::expressSales(ExpressSalesOptions options) {
    return std::make_unique<PinpdvExpressSales>(_repository, std::move(options));
}

std::unique_ptr<PinpdvPresaleQueue> PinpdvController::presaleQueue(PresaleQueueOptions options) {
    return std::make_unique<PinpdvPresaleQueue>(_repository, options);
}

void PinpdvController::noteStartAnswer(const PinpdvStartAnswer& answer) {
    bool next = _pinpdvAtivo;
    if (answer.accepted)
        next = true;
    else if (answer.terminalServiceOff())
        next = false;
    // Repeated answers stop here: a second accepted start while the flag is already true emits
    // nothing and notifies nobody.
    if (next == _pinpdvAtivo) return;
    _pinpdvAtivo = next;
    Q_EMIT pinpdvAtivoChanged(next);
    notify();
}

QCoro::Task<bool> PinpdvController::enviarPreVenda(double valor, int tipoPagamento,
                                                   QString descricao, std::optional<Json> orderId) {
    const PinpdvStartAnswer answer =
        co_await _repository.sendPresale(valor, tipoPagamento, descricao, std::move(orderId));
    // Noted before the branch, so that a refusal because the terminal service is off clears the
    // flag too.
    noteStartAnswer(answer);
    if (answer.accepted) {
        showAppSnackbar(QStringLiteral("Enviado pra fila"),
                        QStringLiteral("Qualquer operador com a maquininha pode finalizar agora. "
                                       "Acompanhe em Caixa → Pré-vendas."));
        co_return true;
    }
    showAppSnackbar(QStringLiteral("Erro"),
                    QStringLiteral("Não foi possível enviar pra fila da maquininha."));
    co_return false;
}

// None when the repository gave no list, so a caller can tell an unknown queue from an empty one.
// The first waiting entry ends the search; an entry whose status is another text, or neither text
// nor null, does not count.
QCoro::Task<std::optional<bool>> PinpdvController::temPreVendaPendente() {
    const std::optional<Json> list = co_await _repository.presales();
    if (!list) co_return std::nullopt;
    for (const Json& presale : *list) {
        if (!presale.is_object()) continue;
        const auto status = presale.find("status");
        // An entry without a status is still in the queue.
        if (status == presale.end() || status->is_null()) co_return true;
        if (status->is_string()) {
            const std::string s = status->get<std::string>();
            if (s == "aguardando" || s == "processando") co_return true;
        }
    }
    co_return false;
}

int pinpdvTipoPagamento(const QString& methodKey) {
    return methodKey == QStringLiteral("debito") ? 3 : 2;
}
