#pragma once

#include <QFrame>

#include <functional>
#include <memory>

#include "features/delivery_order/helpers/edit_item.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// One line of the order being edited: its name and unit price, the quantity with its minus and
// plus, the delete button, what is chosen (or that it is still loading), the "Editar" button of
// its options, the warning of add-ons that are gone, and its note.
class EditItemCardWidget final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditItemCardWidget)

public:
    struct Actions {
        std::function<void()> minus;
        std::function<void()> plus;
        std::function<void()> remove;
        std::function<void()> editOptions;
    };

    EditItemCardWidget(std::shared_ptr<EditItem> line, Actions actions, QWidget* parent = nullptr);
    ~EditItemCardWidget() override;

    // Shows the line as it is now; the note field keeps what is typed in it.
    void refresh();
    const std::shared_ptr<EditItem>& line() const { return _line; }

private:
    void rebuildChoices();

    std::shared_ptr<EditItem> _line;
    Actions _actions;
    QLabel* _quantity = nullptr;
    QWidget* _choices = nullptr;
    QVBoxLayout* _choicesLayout = nullptr;
    QLineEdit* _note = nullptr;
    // What the choices part was built from: rebuilt only when it changed.
    QString _shownChoices;
};
