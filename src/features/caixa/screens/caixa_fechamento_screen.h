#pragma once

#include <QList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/caixa/widgets/caixa_screen_deps.h"

class QScrollArea;
class QVBoxLayout;

// Closes the open session: its summary worked out from the movements, warnings about card and
// iFood sales the session does not hold yet (never blocking), the iFood push, a confirmation and
// the success view that leads to a new session.
class CaixaFechamentoScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaFechamentoScreen)

public:
    explicit CaixaFechamentoScreen(CaixaScreenDeps deps, QWidget* parent = nullptr);
    ~CaixaFechamentoScreen() override;

    bool fechado() const { return _fechado; }
    bool incluindo() const { return _incluindo; }

    QCoro::Task<> checarExpressaPendente();
    QCoro::Task<> revisarVendasNaMaquininha();
    QCoro::Task<> checarIfoodPendente();
    QCoro::Task<> incluirIfoodNoFechamento();
    QCoro::Task<> confirmarFechamento();
    QCoro::Task<> fechar();

private:
    void rebuild();
    QWidget* buildConteudo();
    QWidget* buildSucesso();
    QWidget* buildAvisos(QWidget* parent);

    CaixaScreenDeps _deps;
    bool _fechado = false;
    qint64 _expressQtd = 0;
    double _expressTotal = 0;
    qint64 _ifoodQtd = 0;
    double _ifoodTotal = 0;
    QList<std::optional<qint64>> _ifoodIds;
    bool _incluindo = false;
    QScrollArea* _scroll = nullptr;
};
