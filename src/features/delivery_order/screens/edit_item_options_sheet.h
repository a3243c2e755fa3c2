#pragma once

#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "features/delivery_order/helpers/edit_item.h"
#include "features/delivery_order/helpers/edit_item_choices.h"

class QFrame;
class QScrollArea;
class QVBoxLayout;

// The options of one line of an order being edited: its variations as chips and its product's
// add-ons with their quantities. The choices stay in the sheet until "Confirmar" writes them into
// the line; closing it otherwise leaves the line as it was.
class EditItemOptionsSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditItemOptionsSheet)

public:
    static constexpr double maxWindowShare = 0.8;

    explicit EditItemOptionsSheet(std::shared_ptr<EditItem> line, QWidget* parent = nullptr);
    ~EditItemOptionsSheet() override;

    // Shows the sheet for the line; ends when it has closed.
    static QCoro::Task<> open(std::shared_ptr<EditItem> line);

    const EditItemChoices& choices() const { return _choices; }
    QSize sizeHint() const override;

private:
    void rebuild();
    QWidget* variationBlock(int index, QWidget* parent);
    QWidget* addOnRow(const AddOns& addOn, QWidget* parent);
    void confirm();

    std::shared_ptr<EditItem> _line;
    EditItemChoices _choices;
    QFrame* _panel = nullptr;
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _content = nullptr;
    QWidget* _body = nullptr;
};
