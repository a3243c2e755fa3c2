/*
 * Checks the form for voiding a range of document numbers, sends the request and keeps the list of
 * requests. The form check is a separate function that add does not call, so the caller has to run
 * it first.
 */
#include "features/fiscal/controllers/inutilizacao_controller.h"

#include "features/fiscal/domain/services/inutilizacao_service_interface.h"

std::optional<QString> inutilizacaoFormError(qint64 serie, qint64 inicial, qint64 final,
                                             const QString& justificativa) {
    if (serie <= 0) return QStringLiteral("Informe a série.");
    if (inicial < 1 || final < 1)
        return QStringLiteral("Informe o número inicial e o número final.");
    // Equal numbers pass, so 10 to 10 voids a single number.
    if (final < inicial)
        return QStringLiteral("O número final não pode ser menor que o número inicial.");
    // Spaces at either end do not count towards the 15 characters.
    if (justificativa.trimmed().size() < 15)
        return QStringLiteral(
            "A justificativa precisa ter pelo menos 15 caracteres (exigência da SEFAZ).");
    return std::nullopt;
}

InutilizacaoController::InutilizacaoController(InutilizacaoServiceInterface& service,
                                               QObject* parent)
    : Controller(parent), _service(service) {}

InutilizacaoController::~InutilizacaoController() = default;

QCoro::Task<> InutilizacaoController::getList() {
    _list = co_await _service.getList();
    notify();
}

QCoro::Task<InutilizacaoAddResult> InutilizacaoController::add(InutilizacaoModel model) {
    _saving = true;
    notify();
    const std::optional<QString> error = co_await _service.add(model);
    _saving = false;
    if (!error) {
        // With no list loaded, an accepted request starts one that holds just itself, until
        // getList replaces it.
        if (!_list) _list.emplace();
        _list->prepend(model);
    }
    notify();
    co_return InutilizacaoAddResult{error.value_or(QString()), !error};
}
