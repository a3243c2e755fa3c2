#pragma once

#include <QList>
#include <QPushButton>
#include <QWidget>

#include "features/stock/helpers/stock_item_look.h"
#include "features/stock/screens/stock_screen_deps.h"
#include "features/stock/widgets/stock_history_card_delegate.h"

class EntityGridView;
class ListPictureSource;
class StockListBody;

// The movement history: every change of stock, newest as the back end sends them, 25 at a time,
// filtered on this PC by item type and movement type. Opening it, and F5, start it over with both
// filters empty.
class StockHistoryScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockHistoryScreen)

public:
    static const QList<StockChoice>& itemTypeChips();
    static const QList<StockChoice>& movementTypeChips();

    explicit StockHistoryScreen(StockScreenDeps deps, QWidget* parent = nullptr);
    ~StockHistoryScreen() override;

    const StockHistoryRows& rows() const { return *_rows; }
    StockListBody* body() const { return _body; }
    QPushButton* itemTypeChip(const QString& value) const;
    QPushButton* movementTypeChip(const QString& value) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildRow(const QList<StockChoice>& chips, QList<QPushButton*>& made,
                      const char* prefix, bool movements);
    void rebuild();

    StockController& _stock;
    QList<QPushButton*> _itemChips;
    QList<QPushButton*> _movementChips;
    ListPictureSource* _pictures = nullptr;
    StockHistoryRows* _rows = nullptr;
    EntityGridView* _view = nullptr;
    StockListBody* _body = nullptr;
};
