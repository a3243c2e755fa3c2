/*
 * Removes one cash movement block, asking the user through the prompts first. Plain movements go
 * from the confirmation straight to deletion; sales pass through the fiscal document, then the
 * order, then the movements. Each finished sale step is written to _pendentes under a key taken
 * from the block, and the steps look there before acting, which lets a repeated call resume.
 * Neighbours come from provider functions called when needed, so their absence is handled at the
 * step that uses them.
 */
#include "features/caixa/controllers/caixa_movimento_exclusao.h"

#include "features/caixa/controllers/caixa_controller.h"
#include "helper/alerts/snackbar.h"

namespace {

const QString exclusaoCancelItems = QStringLiteral("cancel_items");

}  // namespace

CaixaMovimentoExclusao::CaixaMovimentoExclusao(CaixaController& caixa, CaixaExclusaoDeps deps)
    : _caixa(caixa), _deps(std::move(deps)) {}

// Order 42 gives "pedido:42". Without an order, ids 7 and 9 give "ids:7,9", so such a block is
// matched only by the same ids in the same sequence.
QString CaixaMovimentoExclusao::keyOf(const CaixaMovimentoInfo& info) {
    // The order outlives its movements' ids: after a partial deletion the block comes back with
    // fewer ids but the same order.
    if (const std::optional<qint64> orderId = info.resolvedOrderId())
        return QStringLiteral("pedido:") + QString::number(*orderId);
    QStringList ids;
    for (qint64 id : info.transacaoIds) ids.append(QString::number(id));
    return QStringLiteral("ids:") + ids.join(QLatin1Char(','));
}

bool CaixaMovimentoExclusao::temExclusaoPendente(const CaixaMovimentoInfo& info) const {
    return _pendentes.contains(keyOf(info));
}

QCoro::Task<bool> CaixaMovimentoExclusao::excluir(CaixaMovimentoInfo info) {
    if (info.isVenda) co_return co_await excluirVenda(std::move(info));
    CaixaExclusaoPrompts* prompts = _deps.prompts ? _deps.prompts() : nullptr;
    if (!prompts) co_return false;
    const QString nome = info.descricao.isEmpty() ? info.tipoLabel : info.descricao;
    if (!co_await prompts->confirmarExclusao(nome)) co_return false;
    const int excluidos = co_await excluirMovimentos(info.transacaoIds, QString());
    if (excluidos == 0) {
        showCustomSnackBar(QStringLiteral("Falha ao excluir movimento do caixa."));
        co_return false;
    }
    if (info.aoExcluir) info.aoExcluir();
    showCustomSnackBar(QStringLiteral("Movimento excluído com sucesso."), false);
    co_return true;
}

// An empty key keeps no progress, as for plain movements. An id that fails does not stop the rest,
// and each success is recorded at once so that a later try skips it.
QCoro::Task<int> CaixaMovimentoExclusao::excluirMovimentos(QList<qint64> ids, QString key) {
    int excluidos = 0;
    for (qint64 id : ids) {
        // value() returns a copy and adds no entry. Using operator[] here would make an untouched
        // block look pending, because temExclusaoPendente only tests for the key.
        if (!key.isEmpty() && _pendentes.value(key).excluidos.contains(id)) continue;
        if (!co_await _caixa.excluirTransacao(id)) continue;
        ++excluidos;
        if (!key.isEmpty()) _pendentes[key].excluidos.insert(id);
    }
    co_return excluidos;
}

QCoro::Task<bool> CaixaMovimentoExclusao::excluirVenda(CaixaMovimentoInfo info) {
    CaixaExclusaoPrompts* prompts = _deps.prompts ? _deps.prompts() : nullptr;
    if (!prompts) co_return false;
    const QString key = keyOf(info);
    const std::optional<qint64> orderId = info.resolvedOrderId();
    // On a retry after the document was cancelled, temNota stays false: the prompt is told there
    // is no document and the fiscal step is passed over.
    const bool notaJaCancelada = _pendentes.value(key).notaCancelada;

    bool temNota = false;
    SaleDocumentCancellation* fiscal = _deps.fiscal ? _deps.fiscal() : nullptr;
    if (orderId && fiscal && !notaJaCancelada)
        temNota = co_await fiscal->temNotaCancelavel(*orderId);

    const std::optional<QString> escolha =
        co_await prompts->perguntarCancelamentoVenda(info.valor, info.titulo, temNota);
    if (!escolha) co_return false;
    // Permission is settled before the first lasting change. The test comes first because calling
    // an empty std::function throws.
    if (!_deps.authorize) co_return false;
    QStringList modules;
    modules.append(exclusaoCancelItems);
    if (!co_await _deps.authorize(modules, exclusaoCancelItems)) co_return false;

    if (orderId && temNota && *escolha == QLatin1String("venda_fiscal")) {
        const std::optional<QString> justificativa = co_await prompts->pedirJustificativa();
        if (!justificativa) co_return false;
        // The provider is asked again because the dialogs suspended this coroutine and the earlier
        // pointer may be out of date. The preset erro turns a missing neighbour into a failure,
        // since an empty erro means success.
        fiscal = _deps.fiscal ? _deps.fiscal() : nullptr;
        std::optional<QString> erro = QStringLiteral("documentos fiscais indisponíveis");
        if (fiscal) erro = co_await fiscal->cancelar(*orderId, *justificativa);
        if (erro) {
            showCustomSnackBar(QStringLiteral("Erro ao cancelar a nota fiscal: ") + *erro);
            co_return false;
        }
        // Recorded before the order step, so that a failure there still leaves the document marked
        // as cancelled.
        _pendentes[key].notaCancelada = true;
    }

    // A sale without an order id goes straight to deleting its movements.
    if (orderId && !_pendentes.value(key).pedidoCancelado) {
        CaixaSaleCancellation* vendas = _deps.vendas ? _deps.vendas() : nullptr;
        bool cancelado = false;
        if (vendas)
            cancelado = co_await vendas->cancelarVendaDoPedido(*orderId, motivo, info.titulo, 0);
        if (!cancelado) {
            const bool nota = _pendentes.value(key).notaCancelada;
            showCustomSnackBar(
                nota ? QStringLiteral("A nota fiscal foi cancelada, mas o pedido não. Toque em "
                                      "Excluir de novo para continuar sem cancelar a nota outra "
                                      "vez.")
                     : QStringLiteral("Não foi possível cancelar o pedido. Operação abortada."));
            co_return false;
        }
        _pendentes[key].pedidoCancelado = true;
    }

    // Earlier tries count too: with two of three ids deleted before and the third failing again,
    // antes is 2 and agora 0, so the result is a partial deletion, not a total failure.
    const int antes = _pendentes.value(key).excluidos.size();
    const int agora = co_await excluirMovimentos(info.transacaoIds, key);
    bool todos = true;
    for (qint64 id : info.transacaoIds)
        if (!_pendentes.value(key).excluidos.contains(id)) todos = false;
    // Copied before the entry may be removed, because the messages below still need its flags.
    const Progresso progresso = _pendentes.value(key);
    if (todos || (!progresso.notaCancelada && !progresso.pedidoCancelado)) _pendentes.remove(key);
    if (antes + agora == 0) {
        showCustomSnackBar(
            progresso.notaCancelada || progresso.pedidoCancelado
                ? QStringLiteral("O pedido foi cancelado, mas os movimentos não saíram do caixa. "
                                 "Toque em Excluir de novo para concluir.")
                : QStringLiteral("Falha ao excluir movimento do caixa."));
        co_return false;
    }
    // Some movements are gone, so the answer is true, but aoExcluir is not called and the entry
    // stays for the next try.
    if (!todos && (progresso.notaCancelada || progresso.pedidoCancelado)) {
        showCustomSnackBar(
            QStringLiteral("O pedido foi cancelado, mas parte dos movimentos não "
                           "saiu do caixa. Toque em Excluir de novo para concluir."));
        co_return true;
    }
    if (info.aoExcluir) info.aoExcluir();
    showCustomSnackBar(QStringLiteral("Movimento excluído com sucesso."), false);
    co_return true;
}
