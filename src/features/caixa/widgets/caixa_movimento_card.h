#pragma once

#include <QWidget>

#include "features/caixa/domain/models/caixa_transacao_model.h"
#include "features/caixa/helpers/caixa_movimento_info.h"
#include "features/caixa/widgets/caixa_screen_deps.h"

// One top-up or withdrawal of the movements list, with its row of actions.
class CaixaMovimentoCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaMovimentoCard)

public:
    CaixaMovimentoCard(const CaixaTransacaoModel& movimento, CaixaScreenDeps deps,
                       QWidget* parent = nullptr);
    ~CaixaMovimentoCard() override;

    // The actions' inputs for a single movement.
    static CaixaMovimentoInfo infoOf(const CaixaTransacaoModel& movimento);
    // The refund label, else "Suprimento", "Troco" or "Sangria".
    static QString labelOf(const CaixaTransacaoModel& movimento);
};
