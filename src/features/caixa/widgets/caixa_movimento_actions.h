#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/caixa/helpers/caixa_movimento_info.h"
#include "features/caixa/widgets/caixa_screen_deps.h"

// The print, share and delete row under one movement block, or the closed-session note when the
// block belongs to a session that is closed. It keeps no state: each action reads its inputs.
class CaixaMovimentoActions final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaMovimentoActions)

public:
    CaixaMovimentoActions(CaixaMovimentoInfo info, CaixaScreenDeps deps, QWidget* parent = nullptr);
    ~CaixaMovimentoActions() override;

    const CaixaMovimentoInfo& info() const { return _info; }

    // The actions, also started by the buttons; each completes when its messages were shown.
    static QCoro::Task<> imprimir(CaixaMovimentoInfo info, CaixaScreenDeps deps);
    static QCoro::Task<> compartilhar(CaixaMovimentoInfo info, CaixaScreenDeps deps);

private:
    CaixaMovimentoInfo _info;
    CaixaScreenDeps _deps;
};
