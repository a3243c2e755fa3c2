#pragma once

#include <QList>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/crediario/domain/models/crediario_model.h"

class CrediarioController;
class QVBoxLayout;

// The customer register's accounts to choose from, searched by name or phone at the back end as
// the operator types; the sheet follows the controller's list.
class CustomerAccountPickerSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerAccountPickerSheet)

public:
    explicit CustomerAccountPickerSheet(CrediarioController& crediario, QWidget* parent = nullptr);
    ~CustomerAccountPickerSheet() override;

    // Reloads the accounts and opens the sheet; the account tapped, or none.
    static QCoro::Task<std::optional<CrediarioCliente>> pick(CrediarioController* crediario);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _redraw();

    CrediarioController& _crediario;
    QWidget* _panel = nullptr;
    QVBoxLayout* _rows = nullptr;
};

// A linked account's saved addresses, one to deliver to.
class SavedAddressPickerSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SavedAddressPickerSheet)

public:
    explicit SavedAddressPickerSheet(QList<CrediarioEndereco> saved, QWidget* parent = nullptr);
    ~SavedAddressPickerSheet() override;

    static QCoro::Task<std::optional<CrediarioEndereco>> pick(QList<CrediarioEndereco> saved);
};

namespace CustomerFormParts {
// The round letter of an account: its name's first letter in capitals, "?" without a name.
QWidget* avatar(const CrediarioCliente& account, QWidget* parent);
// Avatar, name and stored phone: the rows of the suggestions, the picker and the linked card.
QWidget* accountRow(const CrediarioCliente& account, QWidget* trailing, QWidget* parent);
}  // namespace CustomerFormParts
