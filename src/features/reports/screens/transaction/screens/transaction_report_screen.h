#pragma once

#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/caixa/domain/models/caixa_session_model.h"
#include "features/caixa/domain/models/caixa_transacao_model.h"
#include "features/caixa/widgets/caixa_screen_deps.h"
#include "features/order/domain/models/order_model.h"
#include "features/reports/helpers/transaction_blocks.h"

class CaixaController;
class CaixaReportController;
class QScrollArea;
class QStackedWidget;
class ReportExportActions;
class ReportFilterPanel;
class ReportSelectionBar;
class TransactionTotalsCard;
class TxBlockList;
class TxBlockTile;
struct TxBlockTileContext;
struct TxBlockTileDeps;

// What the cash transaction report reads besides its controller, built in the reports' routes.
struct TransactionReportScreenDeps final {
    CaixaReportController* report = nullptr;
    // The open session decides which tiles may still print, share and delete; may be missing.
    CaixaController* caixa = nullptr;
    // An employee without the report module: no selection, no export, no action rows.
    std::function<bool()> restrictedViewer;
    // One order by its id, for a tile's customer and details.
    std::function<QCoro::Task<std::optional<OrderModel>>(qint64)> loadOrder;
    // What the tiles' print, share and delete rows work with.
    CaixaScreenDeps actions;
};

// Every movement of the cash register over a period, from every session, one tile per sale or
// single movement under the server's totals for the whole filter; filtered by period, kind,
// delivery origin, take-away mode, payment and a search, all applied by the server. Movements are
// picked by whole blocks and exported, picked or all, as a PDF or a spreadsheet.
class TransactionReportScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TransactionReportScreen)

public:
    // A further page is asked for when the list is scrolled this near its end.
    static constexpr int pagingDistance = 200;

    explicit TransactionReportScreen(TransactionReportScreenDeps deps,
                                     QWidget* parent = nullptr);
    ~TransactionReportScreen() override;

    ReportFilterPanel* filterPanel() const { return _panel; }
    // The tiles built now: those near the part of the list shown.
    const QList<TxBlockTile*>& tiles() const;
    QScrollArea* list() const;
    // The blocks of the last redraw, in the list's order.
    const QList<TxBlock>& blocks() const { return _blocks; }

private:
    // What the tiles show besides their blocks.
    struct TileState final {
        bool selectionMode = false;
        QSet<qint64> selected;
        std::optional<qint64> openSession;
        const CaixaSessionModel* sessions = nullptr;
        qsizetype sessionCount = 0;
        bool operator==(const TileState&) const = default;
    };

    QWidget* buildBody();
    QWidget* buildTotals(QWidget* parent);
    QCoro::Task<> pickDateRange();
    void chooseExport();
    void selectLoaded();
    void rebuild();
    void rebuildActions();
    // Whether the blocks were worked out again.
    bool regroup();
    TileState tileState() const;
    void discardTiles();
    TxBlockTileDeps tileDeps();
    TxBlockTileContext contextOf(const TxBlock& block) const;
    void scrolled(int value);

    CaixaReportController& _report;
    TransactionReportScreenDeps _deps;
    bool _restricted = false;
    ReportFilterPanel* _panel = nullptr;
    ReportExportActions* _actions = nullptr;
    QStackedWidget* _body = nullptr;
    ReportSelectionBar* _selectionBar = nullptr;
    TransactionTotalsCard* _sales = nullptr;
    TransactionTotalsCard* _entries = nullptr;
    TransactionTotalsCard* _exits = nullptr;
    TxBlockList* _list = nullptr;
    // The rows the blocks were worked out from: a redraw over the same rows keeps them.
    QList<CaixaTransacaoModel> _groupedRows;
    QList<TxBlock> _blocks;
    TileState _tileState;
};
