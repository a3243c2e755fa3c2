#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/stock/domain/models/supplier_model.h"

class QLineEdit;
class QPushButton;
class StockEntryController;

// "Novo fornecedor" of the stock entry: the five fields a supplier needs, every one required. It
// closes with the supplier the back end made; a refusal keeps it open with what was typed.
class QuickSupplierDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickSupplierDialog)

public:
    static inline const QString fallbackMessage =
        QStringLiteral("Não foi possível cadastrar o fornecedor. Confira os dados.");
    static constexpr int dialogWidth = 440;

    explicit QuickSupplierDialog(StockEntryController& entries, QWidget* parent = nullptr);
    ~QuickSupplierDialog() override;

    // The field under its label ("Nome fantasia", "Razão social", "CPF/CNPJ", "Telefone",
    // "Endereço").
    QLineEdit* field(const QString& label) const;
    QPushButton* cancelButton() const { return _cancel; }
    QPushButton* saveButton() const { return _save; }
    bool isSaving() const { return _saving; }

    void save();

    QSize sizeHint() const override;

private:
    static QCoro::Task<> saveFlow(QPointer<QuickSupplierDialog> dialog, NewSupplier supplier);
    void setSaving(bool saving);

    StockEntryController& _entries;
    QList<QLineEdit*> _fields;
    QPushButton* _cancel = nullptr;
    QPushButton* _save = nullptr;
    bool _saving = false;
};
