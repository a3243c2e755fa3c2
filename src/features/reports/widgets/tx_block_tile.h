#pragma once

#include <QFrame>
#include <QList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/caixa/domain/models/caixa_session_model.h"
#include "features/caixa/widgets/caixa_screen_deps.h"
#include "features/order/domain/models/order_model.h"
#include "features/reports/helpers/transaction_blocks.h"

class QLabel;
class QVBoxLayout;

// What every tile of the cash transaction report works with, given by the report.
struct TxBlockTileDeps final {
    // One order by its id; none when the back end does not have it or cannot be asked.
    std::function<QCoro::Task<std::optional<OrderModel>>(qint64)> loadOrder;
    // What the cash register's print, share and delete row works with.
    CaixaScreenDeps actions;
    // An employee without the report module: no action row.
    bool restrictedViewer = false;
    // Picks the block's movements, or drops them when all were picked.
    std::function<void(QList<qint64>)> toggleSelected;
    // After a movement was deleted from a tile: the report loads page 1 again.
    std::function<void()> afterDelete;
};

// What the report tells a tile besides its block, as it stands at the redraw.
struct TxBlockTileContext final {
    bool selectionMode = false;
    // Every movement of the block is picked.
    bool selected = false;
    // The block's session is the one the cash register holds open.
    bool sessionOpen = false;
    // The block's session as the report's session list has it.
    std::optional<CaixaSessionModel> session;

    bool operator==(const TxBlockTileContext&) const = default;
};

// One block of the cash transaction report: what it is, when, by whom, how paid and how much; a
// sale unfolds into its order's details, items and payments. A delivery or take-away tile asks
// for its order at once, to name the customer; any other sale when first unfolded. The order is
// asked for once in the tile's life, whatever the answer.
class TxBlockTile final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TxBlockTile)

public:
    TxBlockTile(TxBlock block, TxBlockTileContext context, TxBlockTileDeps deps,
                QWidget* parent = nullptr);
    ~TxBlockTile() override;

    const TxBlock& block() const { return _block; }
    const TxBlockTileContext& context() const { return _context; }
    // The same sale grown or changed by a page loaded since: drawn anew, its state kept.
    void setBlock(TxBlock block);
    void setContext(TxBlockTileContext context);

    bool isExpanded() const { return _expanded; }
    bool isLoadingDetail() const { return _loadingDetail; }
    bool detailRequested() const { return _detailRequested; }
    const std::optional<OrderModel>& orderDetail() const { return _orderDetail; }
    // What a tap on the header does: picks the block in selection mode, else unfolds a sale.
    void tapHeader();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> _loadOrderDetail();
    void redrawForDetail();
    QColor kindInk() const;
    void buildHeader();
    void refreshHeaderTexts();
    void refreshSelection();
    void rebuildBelow();
    void addActionRow();
    void addSessionLines();
    void addExpandedSections();
    void addOrderDetailSection();
    void addDetailRow(const QString& glyph, const QString& label, const QString& value,
                      const char* objectName);
    void addHeading(const QString& glyph, const QString& text);

    TxBlock _block;
    TxBlockTileContext _context;
    TxBlockTileDeps _deps;
    bool _expanded = false;
    std::optional<OrderModel> _orderDetail;
    bool _loadingDetail = false;
    bool _detailRequested = false;
    bool _built = false;
    QWidget* _header = nullptr;
    QLabel* _tick = nullptr;
    QLabel* _chevron = nullptr;
    QVBoxLayout* _texts = nullptr;
    QWidget* _textLines = nullptr;
    QWidget* _below = nullptr;
    QVBoxLayout* _belowLayout = nullptr;
};
