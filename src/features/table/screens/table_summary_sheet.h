#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "features/table/screens/tables_screen_deps.h"

class QLabel;
class QVBoxLayout;
struct RestaurantTableModel;
struct TableOrderItem;

// The sheet of one table: its header with state and time, its note, its group, every line of its
// open order with the totals and fees, and the rows of actions of the state it had when it
// opened. The header, note and order follow the floor while the sheet is open.
class TableSummarySheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableSummarySheet)

public:
    TableSummarySheet(TablesScreenDeps deps, std::shared_ptr<RestaurantTableModel> table,
                      QPointer<QWidget> floor, QWidget* parent = nullptr);
    ~TableSummarySheet() override;

    // Opens the sheet over the floor; completes when it closes.
    static QCoro::Task<> open(TablesScreenDeps deps, std::shared_ptr<RestaurantTableModel> table,
                              QPointer<QWidget> floor);

    // The table as the floor holds it now, else as it was when the sheet opened.
    std::shared_ptr<RestaurantTableModel> currentTable() const;
    // The captions of the action buttons, row by row.
    QList<QStringList> actionRows() const { return _actionCaptions; }

    QSize sizeHint() const override;

private:
    void rebuild();
    void buildHeader();
    void buildNote();
    void buildOrder();
    QWidget* lineCard(const TableOrderItem& line, int position, bool locked);
    QWidget* totalsBox();
    QWidget* groupBanner();
    void buildActions(QVBoxLayout* column);
    void addAction(QLayout* row, int rowIndex, const QString& glyph, const QString& text,
                   const char* name, quint32 colour, bool filled,
                   std::function<QCoro::Task<>()> action);

    TablesScreenDeps _deps;
    std::shared_ptr<RestaurantTableModel> _opened;
    QPointer<QWidget> _floor;
    QList<qint64> _memberNumbers;
    QVBoxLayout* _header = nullptr;
    QVBoxLayout* _note = nullptr;
    QVBoxLayout* _order = nullptr;
    QList<QStringList> _actionCaptions;
};
