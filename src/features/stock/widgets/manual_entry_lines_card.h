#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <tuple>

#include "features/stock/widgets/stock_line_delegate.h"

class CustomButtonWidget;
class EntityGridView;
class ManualEntryController;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;
class StockElidedLabel;
struct ManualEntryLine;

// The receipt's "Produtos" card: the draft's lines as a table on a wide window or a compact list
// on a narrow one, each with its remove button, the total, and the button that goes on to the
// costs and prices.
class ManualEntryLinesCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManualEntryLinesCard)

public:
    static inline const QString removeAction = QStringLiteral("remove");

    ManualEntryLinesCard(ManualEntryController& entries, std::function<void()> onCosts,
                         QWidget* parent = nullptr);
    ~ManualEntryLinesCard() override;

    void setWide(bool wide);
    bool isWide() const { return _wide; }
    // After the controller changed; the rows are made again only when the lines changed.
    void refresh();

    QLabel* countBadge() const { return _badge; }
    QLabel* itemsLabel() const { return _items; }
    QLabel* totalLabel() const { return _total; }
    CustomButtonWidget* costsButton() const { return _costs; }
    QWidget* emptyState() const { return _empty; }
    QLabel* emptyHint() const { return _emptyHint; }
    QWidget* table() const { return _table; }
    EntityGridView* compactList() const { return _compact; }
    const StockLineRows& compactRows() const { return *_compactRows; }
    // The table's rows, in draft order.
    QList<QWidget*> tableRows() const;
    // How often every row of the table was made again (a line added, changed or removed only
    // touches its own row).
    int rebuilds() const { return _rebuilds; }

private:
    using Shown = QList<std::tuple<qint64, QString, qint64, double>>;
    struct TableRow {
        qint64 id = 0;
        QWidget* row = nullptr;
        QWidget* divider = nullptr;
        StockElidedLabel* name = nullptr;
        QLabel* quantity = nullptr;
        QLabel* cost = nullptr;
        QLabel* subtotal = nullptr;
    };

    QWidget* buildTable();
    QWidget* buildEmpty();
    QWidget* buildFooter();
    TableRow tableRow(const ManualEntryLine& line);
    void showRow(const TableRow& row, const ManualEntryLine& line);
    bool followLines();
    void dropTableRows();
    void fillRows();

    ManualEntryController& _entries;
    std::function<void()> _onCosts;
    bool _wide = true;
    Shown _shown;
    bool _shownWide = true;
    bool _hasShown = false;
    int _rebuilds = 0;
    QLabel* _badge = nullptr;
    QStackedLayout* _pages = nullptr;
    QWidget* _empty = nullptr;
    QLabel* _emptyHint = nullptr;
    QWidget* _table = nullptr;
    QScrollArea* _tableScroll = nullptr;
    QVBoxLayout* _tableColumn = nullptr;
    QList<TableRow> _tableLines;
    StockLineRows* _compactRows = nullptr;
    EntityGridView* _compact = nullptr;
    QLabel* _items = nullptr;
    QLabel* _total = nullptr;
    CustomButtonWidget* _costs = nullptr;
};
