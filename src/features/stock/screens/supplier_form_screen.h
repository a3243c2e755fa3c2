#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/stock/domain/models/supplier_model.h"
#include "features/stock/screens/stock_screen_deps.h"

class CustomButtonWidget;
class CustomTextFieldWidget;
class QBoxLayout;

// A new supplier: its data and its address in two cards, side by side on a wide window. "Salvar"
// needs the trade name, the legal name and the document; the form closes with the supplier the
// back end made, and keeps what was typed when it refuses.
class SupplierFormScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SupplierFormScreen)

public:
    static constexpr int sideBySideAbove = 900;
    static constexpr int saveMaxWidth = 720;
    static inline const QString requiredMessage =
        QStringLiteral("Preencha nome fantasia, razão social e CPF/CNPJ.");
    static inline const QString fallbackMessage =
        QStringLiteral("Não foi possível cadastrar o fornecedor. Confira os dados.");

    explicit SupplierFormScreen(StockScreenDeps deps, QWidget* parent = nullptr);
    ~SupplierFormScreen() override;

    // A field by its label ("Nome fantasia", "CEP", ...).
    CustomTextFieldWidget* field(const QString& label) const;
    CustomButtonWidget* saveButton() const { return _save; }
    bool isSaving() const { return _saving; }
    bool isSideBySide() const;
    // What the fields would send now.
    NewSupplier typed() const;

    void save();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    static QCoro::Task<> saveFlow(QPointer<SupplierFormScreen> screen, NewSupplier supplier);
    QWidget* buildSupplierSection();
    QWidget* buildAddressSection();
    CustomTextFieldWidget* makeField(const QString& label, const QString& hint, int kind);
    QString trimmed(const QString& label) const;
    void setSaving(bool saving);

    StockEntryController& _entries;
    QList<CustomTextFieldWidget*> _fields;
    QBoxLayout* _sections = nullptr;
    CustomButtonWidget* _save = nullptr;
    QWidget* _spinner = nullptr;
    bool _saving = false;
};
