#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/stock/screens/stock_screen_deps.h"

class CustomAppBarWidget;
class ManualEntryAddCard;
class ManualEntryController;
class ManualEntryLinesCard;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QToolButton;
class QVBoxLayout;

// The editor of the receipt draft: its supplier, the products found by name and added with their
// units and unit cost (or made on the spot), the lines with their total, and the way on to the
// costs and prices, where the receipt is saved. The draft is the controller's: leaving keeps it;
// only the trash discards it.
class ManualEntryScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManualEntryScreen)

public:
    // Above this width the lines are a table beside the add-product column.
    static constexpr int wideAbove = 760;
    static constexpr int sideWidth = 400;

    explicit ManualEntryScreen(StockScreenDeps deps, QWidget* parent = nullptr);
    ~ManualEntryScreen() override;

    bool isWide() const { return _wide; }
    CustomAppBarWidget* appBar() const { return _bar; }
    QToolButton* clearButton() const { return _clear; }
    QPushButton* supplierButton() const { return _supplierButton; }
    QLabel* supplierName() const { return _supplierName; }
    QLabel* supplierBadge() const { return _supplierBadge; }
    ManualEntryAddCard* addCard() const { return _add; }
    ManualEntryLinesCard* linesCard() const { return _lines; }

    void clearEntry();
    void pickSupplier();
    void openCostManagement();
    void openNewProductDialog();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static QCoro::Task<> supplierFlow(QPointer<ManualEntryScreen> screen);
    static QCoro::Task<> costsFlow(QPointer<ManualEntryScreen> screen);
    static QCoro::Task<> newProductFlow(QPointer<ManualEntryScreen> screen);
    QWidget* buildActions();
    QWidget* buildSupplierCard();
    QWidget* buildBody();
    void placeLayout();
    void rebuild();

    StockScreenDeps _deps;
    ManualEntryController& _entries;
    bool _wide = false;
    bool _placed = false;
    bool _busy = false;
    CustomAppBarWidget* _bar = nullptr;
    QToolButton* _clear = nullptr;
    QWidget* _supplierCard = nullptr;
    QPushButton* _supplierButton = nullptr;
    QLabel* _supplierBadge = nullptr;
    QLabel* _supplierName = nullptr;
    QLabel* _noSupplier = nullptr;
    ManualEntryAddCard* _add = nullptr;
    ManualEntryLinesCard* _lines = nullptr;
    QStackedLayout* _modes = nullptr;
    QVBoxLayout* _wideLeft = nullptr;
    QVBoxLayout* _wideSide = nullptr;
    QVBoxLayout* _narrowColumn = nullptr;
};
