#pragma once

#include <QWidget>

#include "features/stock/domain/models/fiscal_import_preview.h"
#include "features/stock/helpers/fiscal_import_lines.h"

class QLabel;
class QLineEdit;
class StockElidedLabel;
class StockProductChoiceBox;
class StockProductChoices;

// One invoice line of the preview: its description and details, the menu product it is linked
// to and, only while linked, its quantity and unit cost. It edits the screen's choice for its
// line, which outlives the card.
class FiscalImportLineCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FiscalImportLineCard)

public:
    FiscalImportLineCard(const FiscalImportItemModel& line, FiscalImportLineChoice& choice,
                         StockProductChoices& products, int position, QWidget* parent = nullptr);
    ~FiscalImportLineCard() override;

    StockElidedLabel* description() const { return _description; }
    QLabel* detail() const { return _detail; }
    StockProductChoiceBox* productChoice() const { return _product; }
    // Null until a product is first linked.
    QLineEdit* quantityField() const { return _quantity; }
    QLineEdit* costField() const { return _cost; }
    bool showsFields() const;

    void setLoadingProducts(bool loading);
    // The line's choice shown again (after the product list changed).
    void showChoice();

private:
    void link(std::optional<qint64> productId);
    void buildFields();

    FiscalImportLineChoice& _choice;
    StockElidedLabel* _description = nullptr;
    QLabel* _detail = nullptr;
    StockProductChoiceBox* _product = nullptr;
    QWidget* _fields = nullptr;
    QLineEdit* _quantity = nullptr;
    QLineEdit* _cost = nullptr;
};
