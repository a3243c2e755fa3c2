#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/caixa/helpers/caixa_movimento_info.h"
#include "interface/caixa_exclusao_prompts.h"
#include "interface/caixa_sale_cancellation.h"
#include "interface/sale_document_cancellation.h"

class CaixaController;

struct CaixaExclusaoDeps final {
    std::function<SaleDocumentCancellation*()> fiscal;
    std::function<CaixaSaleCancellation*()> vendas;
    std::function<CaixaExclusaoPrompts*()> prompts;
    // Whether the signed-in account may use one of the modules, else a supervisor authorised the
    // action; an empty function authorises nothing.
    std::function<QCoro::Task<bool>(QStringList modules, QString actionKey)> authorize;
};

// Deleting one movement block: a top-up or withdrawal after a confirmation; a sale by cancelling
// its fiscal document when asked, then its order, then deleting its movements. The sale's
// movements leaving the session take its value out of the balance, so no refund withdrawal is
// recorded besides. A sale deletion that fails part-way is remembered: pressing "Excluir" again
// resumes at the failed step, and a fiscal document already cancelled is never cancelled again.
class CaixaMovimentoExclusao final {
public:
    static inline const QString motivo = QStringLiteral("Excluído via Movimentos do Caixa");

    CaixaMovimentoExclusao(CaixaController& caixa, CaixaExclusaoDeps deps);

    // Whether at least one movement was deleted.
    QCoro::Task<bool> excluir(CaixaMovimentoInfo info);

    // A sale whose deletion stopped part-way, by its key.
    bool temExclusaoPendente(const CaixaMovimentoInfo& info) const;

private:
    struct Progresso final {
        bool notaCancelada = false;
        bool pedidoCancelado = false;
        QSet<qint64> excluidos;
    };

    QCoro::Task<bool> excluirVenda(CaixaMovimentoInfo info);
    // Deletes the ids not deleted yet; answers how many of them were deleted now.
    QCoro::Task<int> excluirMovimentos(QList<qint64> ids, QString key);
    static QString keyOf(const CaixaMovimentoInfo& info);

    CaixaController& _caixa;
    CaixaExclusaoDeps _deps;
    QHash<QString, Progresso> _pendentes;
};
