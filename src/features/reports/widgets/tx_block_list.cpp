/*
 * Shows a long run of blocks by building tiles just around the visible part and letting two
 * spacers fill the height of the rest. setBlocks(), scrolling and resizing all end in place(),
 * which picks the range from known or guessed heights, reuses tiles by identity, drops the others
 * and resizes the spacers. _blocks and _identities run in parallel, index for index, while
 * _heights outlives the tiles so that a block scrolled away keeps its measured height.
 */
#include "features/reports/widgets/tx_block_list.h"

#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "features/reports/widgets/report_ui.h"

TxBlockList::TxBlockList(const QString& namePrefix, QColor accent,
                         TxBlockTileDeps tileDeps,
                         std::function<TxBlockTileContext(const TxBlock&)> contextOf,
                         QWidget* parent)
    : QScrollArea(parent), _tileDeps(std::move(tileDeps)), _contextOf(std::move(contextOf)) {
    setObjectName(namePrefix + QStringLiteral("List"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* canvas = new QWidget(this);
    _column = new QVBoxLayout(canvas);
    _column->setContentsMargins(sideMargin, topMargin, sideMargin, bottomMargin);
    _column->setSpacing(spacing);
    _above = new QWidget(canvas);
    _above->setObjectName(namePrefix + QStringLiteral("ListAbove"));
    _above->hide();
    _below = new QWidget(canvas);
    _below->setObjectName(namePrefix + QStringLiteral("ListBelow"));
    _below->hide();
    _moreSpinner = ReportUi::centred(
        ReportUi::spinner(namePrefix + QStringLiteral("LoadingMore"), 28, accent, canvas), canvas);
    _moreSpinner->hide();
    // Tiles go between _above at index 0 and _below, so the tile at position k sits at layout
    // index 1 + k, which place() relies on.
    _column->addWidget(_above);
    _column->addWidget(_below);
    _column->addWidget(_moreSpinner);
    _column->addStretch(1);
    setWidget(canvas);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
}

TxBlockList::~TxBlockList() = default;

QString TxBlockList::identityOf(const TxBlock& block) {
    if (block.isSale()) return QStringLiteral("sale|") + block.subtitle;
    if (!block.ids.isEmpty()) return QStringLiteral("#") + QString::number(block.ids.first());
    return block.kind + QLatin1Char('|') + block.title + QLatin1Char('|') + block.subtitle +
           QLatin1Char('|') + block.dataHora;
}

void TxBlockList::setBlocks(QList<TxBlock> blocks) {
    _blocks = std::move(blocks);
    _identities.clear();
    _identities.reserve(_blocks.size());
    for (const TxBlock& block : std::as_const(_blocks)) _identities.append(identityOf(block));
    place();
}

void TxBlockList::refreshContexts() {
    // Tiles built later get their context from _contextOf in place().
    for (TxBlockTile* tile : std::as_const(_tiles)) tile->setContext(_contextOf(tile->block()));
}

void TxBlockList::setLoadingMore(bool loading) {
    _moreSpinner->setVisible(loading);
}

void TxBlockList::clear() {
    for (TxBlockTile* tile : std::as_const(_tiles)) {
        _column->removeWidget(tile);
        tile->hide();
        tile->deleteLater();
    }
    _tiles.clear();
    _blocks.clear();
    _identities.clear();
    _heights.clear();
    _above->hide();
    _below->hide();
    // By now _blocks is empty, so the place() this may trigger builds nothing.
    verticalScrollBar()->setValue(0);
}

void TxBlockList::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    place();
}

int TxBlockList::heightOf(qsizetype index) const {
    return _heights.value(_identities[index], guessedHeight);
}

int TxBlockList::measure(TxBlockTile* tile) const {
    // The width a tile gets is the viewport less both side margins: 400 gives 368.
    const int width = qMax(1, viewport()->width() - 2 * sideMargin);
    return tile->hasHeightForWidth() ? tile->heightForWidth(width) : tile->sizeHint().height();
}

void TxBlockList::place() {
    // The part of the list built: a screen's height above the part shown and two below it.
    const int shownTop = verticalScrollBar()->value();
    const int view = qMax(1, viewport()->height());
    const int from = shownTop - view;
    const int to = shownTop + 2 * view;
    qsizetype first = -1;
    qsizetype last = -1;
    int y = topMargin;
    // With a view 600 high scrolled to 1000 the range is 400 to 2200. If each block counts 120
    // plus 8 spacing, block 3 spans 390 to 510 and is the first to reach 400, and block 17 starts
    // at 2182 and is the last, so 15 tiles are built.
    for (qsizetype i = 0; i < _blocks.size(); ++i) {
        const int h = heightOf(i);
        if (y + h >= from && y <= to) {
            if (first < 0) first = i;
            last = i;
        }
        y += h + spacing;
    }
    // Scrolled past what the guessed heights reach: the last blocks.
    if (first < 0 && !_blocks.isEmpty()) {
        last = _blocks.size() - 1;
        // Eleven blocks at most: of 50 blocks, those at 39 to 49.
        first = qMax<qsizetype>(0, last - 10);
    }
    // Whatever is still in here after the loop below has left the range.
    QHash<QString, TxBlockTile*> built;
    for (TxBlockTile* tile : std::as_const(_tiles)) built.insert(identityOf(tile->block()), tile);
    QList<TxBlockTile*> tiles;
    for (qsizetype i = first; i >= 0 && i <= last; ++i) {
        TxBlockTile* tile = built.take(_identities[i]);
        if (tile) {
            tile->setBlock(_blocks[i]);
            tile->setContext(_contextOf(_blocks[i]));
        } else {
            tile = new TxBlockTile(_blocks[i], _contextOf(_blocks[i]), _tileDeps, widget());
            // Put into a shown list, it would wait a turn of the loop to show.
            tile->show();
        }
        // Measured on each pass, so a tile unfolded since the last one corrects its height.
        _heights.insert(_identities[i], measure(tile));
        tiles.append(tile);
    }
    for (TxBlockTile* gone : std::as_const(built)) {
        _column->removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    // Usually the built tiles only move along by a few; the layout is mended from the first one
    // out of place.
    for (int k = 0; k < int(tiles.size()); ++k) {
        QLayoutItem* item = _column->itemAt(1 + k);
        if (item && item->widget() == tiles[k]) continue;
        _column->removeWidget(tiles[k]);
        _column->insertWidget(1 + k, tiles[k]);
    }
    _tiles = std::move(tiles);
    // Starts at minus one spacing because the layout adds its own after the spacer: three blocks
    // of 120 give 3 × 128 − 8 = 376.
    int aboveHeight = -spacing;
    for (qsizetype i = 0; i < first; ++i) aboveHeight += heightOf(i) + spacing;
    int belowHeight = -spacing;
    for (qsizetype i = last + 1; i < _blocks.size(); ++i) belowHeight += heightOf(i) + spacing;
    _above->setFixedHeight(qMax(0, aboveHeight));
    _above->setVisible(first > 0);
    _below->setFixedHeight(qMax(0, belowHeight));
    // With no blocks, first and last stay -1 and both spacers are hidden.
    _below->setVisible(last >= 0 && last < _blocks.size() - 1);
}
