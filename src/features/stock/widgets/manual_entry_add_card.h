#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "features/stock/domain/models/stock_item.h"
#include "features/stock/widgets/stock_line_delegate.h"

class CircularProgressWidget;
class CustomButtonWidget;
class EntityGridView;
class ManualEntryController;
class QLabel;
class QLineEdit;
class QPushButton;
class StockAffixField;
class StockQuantityStepper;

// The receipt's "Adicionar produto" card: a food found by name, its unit cost and the units
// received, and "Adicionar", which puts them into the draft. Typing in the search drops the
// product chosen, so a product is always one of the results of the text shown.
class ManualEntryAddCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManualEntryAddCard)

public:
    static constexpr int resultsHeight = 220;

    // onRegister: "Cadastrar", the new-product dialog.
    ManualEntryAddCard(ManualEntryController& entries, std::function<void()> onRegister,
                       QWidget* parent = nullptr);
    ~ManualEntryAddCard() override;

    // After the controller changed: the search's progress, results or empty text.
    void refresh();
    // Empties the search, the cost and the product chosen, and sets the quantity to 0.
    void reset();
    // The product chosen, with its name in the search (a product just made).
    void select(const StockItem& product);
    void pickResult(int row);
    void addToDraft();

    const std::optional<StockItem>& selected() const { return _selected; }
    QLineEdit* searchInput() const { return _search; }
    QPushButton* registerButton() const { return _register; }
    EntityGridView* resultsView() const { return _resultsView; }
    const StockLineRows& resultRows() const { return *_resultRows; }
    QLabel* noResult() const { return _noResult; }
    CircularProgressWidget* searching() const { return _searching; }
    StockAffixField* costField() const { return _cost; }
    StockQuantityStepper* quantity() const { return _quantity; }
    CustomButtonWidget* addButton() const { return _add; }

private:
    QWidget* buildSearchRow();
    void searched(const QString& text);

    ManualEntryController& _entries;
    std::function<void()> _onRegister;
    std::optional<StockItem> _selected;
    QList<StockItem> _shown;
    QLineEdit* _search = nullptr;
    QPushButton* _register = nullptr;
    CircularProgressWidget* _searching = nullptr;
    StockLineRows* _resultRows = nullptr;
    EntityGridView* _resultsView = nullptr;
    QLabel* _noResult = nullptr;
    StockAffixField* _cost = nullptr;
    StockQuantityStepper* _quantity = nullptr;
    CustomButtonWidget* _add = nullptr;
};
