#pragma once

#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/caixa/helpers/caixa_movimentos.h"
#include "features/caixa/widgets/caixa_screen_deps.h"

class CaixaFiltroDrawer;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

// The open session's movements as sale tiles and single cards, narrowed by the filter drawer,
// summed in the footer, with the top-up and withdrawal buttons in the app bar. It owns no data:
// every notification of the cash register rebuilds the list from the controller's movements.
class CaixaMovimentosScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaMovimentosScreen)

public:
    explicit CaixaMovimentosScreen(CaixaScreenDeps deps, QWidget* parent = nullptr);
    ~CaixaMovimentosScreen() override;

    const CaixaMovimentos::Filtro& filtroAplicado() const { return _filtro; }
    CaixaFiltroDrawer* drawer() const { return _drawer; }
    void abrirFiltros();
    QCoro::Task<> abrirDialogMovimento(bool suprimento);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* buildRodape(const QList<CaixaTransacaoModel>& filtradas, qsizetype blocos);
    void placeDrawer();
    void placeBlocks(const QList<CaixaMovimentos::Bloco>& blocos);
    void buildPending(quint64 generation);
    QWidget* makeBlock(const CaixaMovimentos::Bloco& bloco);
    static QString keyOf(const CaixaMovimentos::Bloco& bloco);

    struct Slot final {
        QString key;
        QWidget* widget = nullptr;
        std::optional<CaixaMovimentos::Bloco> pending;
    };
    static constexpr int blocksPerTurn = 6;

    CaixaScreenDeps _deps;
    CaixaMovimentos::Filtro _filtro;
    QStackedLayout* _stack = nullptr;
    QWidget* _listPage = nullptr;
    QVBoxLayout* _list = nullptr;
    QWidget* _listBody = nullptr;
    QList<Slot> _slots;
    quint64 _generation = 0;
    QScrollArea* _scroll = nullptr;
    QWidget* _footerHolder = nullptr;
    QVBoxLayout* _footerLayout = nullptr;
    QWidget* _loading = nullptr;
    QWidget* _empty = nullptr;
    QLabel* _status = nullptr;
    QLabel* _filtroDot = nullptr;
    CaixaFiltroDrawer* _drawer = nullptr;
};
