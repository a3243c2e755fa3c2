#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QScrollArea>
#include <QString>
#include <QStringList>

#include <functional>

#include "features/reports/helpers/transaction_blocks.h"
#include "features/reports/widgets/tx_block_tile.h"

class QVBoxLayout;

// The cash transaction report's blocks as a list of tiles, of which only those within a screen's
// height of the part shown are built: a period of thousands of movements scrolls and takes its
// next page as one of twenty does. Further off, a spacer as tall as the tiles it stands for holds
// their place; a tile that goes takes its unfolding and its fetched order with it and comes back
// folded.
class TxBlockList final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TxBlockList)

public:
    // Between the tiles, and around them inside the list.
    static constexpr int spacing = 8;
    static constexpr int sideMargin = 16;
    static constexpr int topMargin = 6;
    static constexpr int bottomMargin = 16;
    // A tile's height until it was built once.
    static constexpr int guessedHeight = 120;

    TxBlockList(const QString& namePrefix, QColor accent, TxBlockTileDeps tileDeps,
                std::function<TxBlockTileContext(const TxBlock&)> contextOf,
                QWidget* parent = nullptr);
    ~TxBlockList() override;

    // The blocks in list order, each tile kept by its block's identity while it stays near view.
    void setBlocks(QList<TxBlock> blocks);
    // The report's selection, session or sessions changed: the built tiles take them.
    void refreshContexts();
    void setLoadingMore(bool loading);
    // A reload starts the list over: every tile goes, with what it had unfolded and fetched.
    void clear();

    const QList<TxBlockTile*>& tiles() const { return _tiles; }
    const QList<TxBlock>& blocks() const { return _blocks; }

    // A block's identity across redraws: a sale's key, which its movements of a later page join,
    // or a single movement's first id.
    static QString identityOf(const TxBlock& block);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    int heightOf(qsizetype index) const;
    int measure(TxBlockTile* tile) const;

    TxBlockTileDeps _tileDeps;
    std::function<TxBlockTileContext(const TxBlock&)> _contextOf;
    QVBoxLayout* _column = nullptr;
    QWidget* _above = nullptr;
    QWidget* _below = nullptr;
    QWidget* _moreSpinner = nullptr;
    QList<TxBlock> _blocks;
    QStringList _identities;
    // Each block's height as last measured, by identity.
    QHash<QString, int> _heights;
    QList<TxBlockTile*> _tiles;
    qsizetype _first = 0;
};
