#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "features/stock/screens/stock_screen_deps.h"
#include "features/stock/widgets/supplier_card_delegate.h"

class DebounceTimer;
class EntityGridView;
class QLabel;
class CustomButtonWidget;
class QStackedLayout;
class StockSearchField;

// The supplier picker of the goods receipts: the first 100 suppliers, searched 400 ms after the
// last keystroke, one card each. A tap closes it with that supplier; "Novo fornecedor" opens the
// form, and the supplier made there closes the picker too. Going back closes it with nothing.
class SuppliersScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SuppliersScreen)

public:
    static constexpr int searchDelayMs = 400;

    explicit SuppliersScreen(StockScreenDeps deps, QWidget* parent = nullptr);
    ~SuppliersScreen() override;

    const SupplierRows& rows() const { return *_rows; }
    EntityGridView* view() const { return _view; }
    StockSearchField* search() const { return _search; }
    CustomButtonWidget* newButton() const { return _new; }
    // Which of the spinner (0), the empty state (1) and the cards (2) shows.
    int shownPart() const;

    void choose(int row);
    void openForm();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static QCoro::Task<> openFormFlow(QPointer<SuppliersScreen> screen, StockScreenDeps deps);
    QWidget* buildEmptyState();
    void searchSoon(const QString& text);
    void load(const QString& text);
    void rebuild();
    void placeNewButton();

    StockScreenDeps _deps;
    StockEntryController& _entries;
    std::unique_ptr<DebounceTimer> _debounce;
    StockSearchField* _search = nullptr;
    QStackedLayout* _stack = nullptr;
    SupplierRows* _rows = nullptr;
    EntityGridView* _view = nullptr;
    CustomButtonWidget* _new = nullptr;
    bool _formOpen = false;
};
