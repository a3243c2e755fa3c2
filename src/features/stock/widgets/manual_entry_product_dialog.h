#pragma once

#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/category/domain/models/selecao_categoria.h"
#include "features/stock/domain/models/stock_item.h"

class CircularProgressWidget;
class ManualEntryController;
class QComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class StockAffixField;
class StockQuantityStepper;

// What the new-product dialog closes with: the product made, as the stock list gives it, and the
// units and cost typed for the receipt.
struct ManualEntryNewProduct final {
    StockItem product;
    qint64 quantity = 0;
    double cost = 0;

    static std::optional<ManualEntryNewProduct> from(const QVariant& answer);
};

Q_DECLARE_METATYPE(ManualEntryNewProduct)

// "Cadastrar produto": a product missing from the menu made during a receipt, with its group and
// sub-group, sale price and kind of stock, and optionally the units and cost received. A refused
// creation keeps the dialog and everything typed in it.
class ManualEntryProductDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManualEntryProductDialog)

public:
    using PickCategory = std::function<QCoro::Task<std::optional<SelecaoCategoria>>()>;

    static constexpr int dialogWidth = 480;

    ManualEntryProductDialog(ManualEntryController& entries, PickCategory pickCategory,
                             const QString& description, QWidget* parent = nullptr);
    ~ManualEntryProductDialog() override;

    QLineEdit* descriptionInput() const { return _description; }
    QPushButton* groupButton() const { return _group; }
    QPushButton* subgroupButton() const { return _subgroup; }
    QLineEdit* unitInput() const { return _unit; }
    QLineEdit* barcodeInput() const { return _barcode; }
    StockAffixField* salePriceField() const { return _sale; }
    QComboBox* stockTypeBox() const { return _stockType; }
    StockAffixField* costField() const { return _cost; }
    StockQuantityStepper* quantity() const { return _quantity; }
    QPushButton* cancelButton() const { return _cancel; }
    QPushButton* confirmButton() const { return _confirm; }
    bool isSaving() const { return _saving; }
    const std::optional<SelecaoCategoria>& category() const { return _category; }

    void chooseCategory();
    void confirm();

    QSize sizeHint() const override;

private:
    static QCoro::Task<> categoryFlow(QPointer<ManualEntryProductDialog> dialog);
    static QCoro::Task<> saveFlow(QPointer<ManualEntryProductDialog> dialog);
    QWidget* buildProductCard(const QString& description);
    QWidget* buildEntryCard();
    QWidget* buildActions();
    QPushButton* pickerField(const char* name);
    QLineEdit* textField(const char* name);
    void setSaving(bool saving);
    void showCategory();

    ManualEntryController& _entries;
    PickCategory _pickCategory;
    std::optional<SelecaoCategoria> _category;
    bool _saving = false;
    QWidget* _content = nullptr;
    QLineEdit* _description = nullptr;
    QPushButton* _group = nullptr;
    QPushButton* _subgroup = nullptr;
    QLineEdit* _unit = nullptr;
    QLineEdit* _barcode = nullptr;
    StockAffixField* _sale = nullptr;
    QComboBox* _stockType = nullptr;
    StockAffixField* _cost = nullptr;
    StockQuantityStepper* _quantity = nullptr;
    QPushButton* _cancel = nullptr;
    QPushButton* _confirm = nullptr;
    CircularProgressWidget* _spinner = nullptr;
};
