/*
 * Declares the form through which counted products enter a stock count's draft. The owner supplies
 * the controller that keeps the draft, the search as a coroutine and the step that follows; the
 * form itself holds only the product being entered. Picking, stepping and adding are public and
 * are the same methods its own widgets call, so driving them from code has the same effect as a
 * click.
 */
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/restaurant/domain/models/product.h"
#include "features/stock/helpers/stock_category_names_helper.h"
#include "features/stock/widgets/stock_line_delegate.h"

class CustomButtonWidget;
class EntityGridView;
class QLabel;
class QLineEdit;
class QToolButton;
class StockBalanceController;
class StockSearchField;

// The stock count's product form: a product found by name, the quantity counted with its minus
// and plus, "Adicionar", which puts it into the draft, and "Continuar" towards the summary.
class StockBalanceProductForm final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockBalanceProductForm)

public:
    using Search = std::function<QCoro::Task<QList<Product>>(QString text)>;

    // The controller is kept by reference and must outlive the form. An empty search finds
    // nothing, and an empty onContinue makes continuing do nothing.
    StockBalanceProductForm(StockBalanceController& balances, Search search,
                            std::function<void()> onContinue, QWidget* parent = nullptr);
    ~StockBalanceProductForm() override;

    // The group names the suggestions name their group with.
    void setGroupNames(StockGroupNames names);
    // After the draft may have changed.
    void refresh();

    const std::optional<Product>& chosen() const { return _chosen; }
    double quantity() const { return _quantity; }
    StockSearchField* searchField() const { return _search; }
    EntityGridView* suggestions() const { return _suggestionView; }
    const QList<Product>& suggested() const { return _suggested; }
    QLabel* noMatch() const { return _noMatch; }
    QLineEdit* quantityInput() const { return _quantityInput; }
    QToolButton* minusButton() const { return _minus; }
    QToolButton* plusButton() const { return _plus; }
    CustomButtonWidget* addButton() const { return _add; }
    CustomButtonWidget* continueButton() const { return _continue; }

    // Takes an index into suggested(); one out of range is ignored.
    void pick(int suggestion);
    // Adds to the quantity, negative values included, but never goes below zero.
    void step(double by);
    void addToDraft();

private:
    static QCoro::Task<> searchFlow(QPointer<StockBalanceProductForm> form, QString text,
                                    int generation);
    QWidget* buildQuantityRow();
    void searched(const QString& text);
    void showSuggestions(QList<Product> products);
    void setQuantityText(const QString& text);

    StockBalanceController& _balances;
    Search _searchProduct;
    std::function<void()> _onContinue;
    StockGroupNames _groupNames;
    // Empty until a suggestion is picked, and again once it is added to the draft.
    std::optional<Product> _chosen;
    // The number that goes into the draft; the input's text is parsed into it or written from it.
    double _quantity = 0;
    // Kept in step with _suggestionRows whenever lines are shown, since pick() finds the product
    // by row.
    QList<Product> _suggested;
    // Number of the latest search; an answer carrying another number is stale.
    int _searchGeneration = 0;
    StockSearchField* _search = nullptr;
    StockLineRows* _suggestionRows = nullptr;
    EntityGridView* _suggestionView = nullptr;
    QLabel* _noMatch = nullptr;
    QLineEdit* _quantityInput = nullptr;
    QToolButton* _minus = nullptr;
    QToolButton* _plus = nullptr;
    CustomButtonWidget* _add = nullptr;
    CustomButtonWidget* _continue = nullptr;
};
