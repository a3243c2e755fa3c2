#pragma once

#include <QWidget>

class CustomDropdownWidget;
class CustomTextFormFieldWidget;
class ProductFormController;

// The product form's stock row: how the stock is counted, and how many units there are for a
// limited or daily stock. The chosen type lives in the controller, the quantity in the field the
// form reads when it saves.
class StackSectionWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StackSectionWidget)

public:
    explicit StackSectionWidget(ProductFormController& controller, QWidget* parent = nullptr);
    ~StackSectionWidget() override;

    CustomTextFormFieldWidget* quantityField() const { return _quantity; }
    CustomDropdownWidget* typePicker() const { return _type; }
    // The drop-down's choice: the type at the position, and the quantity emptied.
    void chooseType(int position);

private:
    void refresh();

    ProductFormController& _controller;
    CustomDropdownWidget* _type = nullptr;
    CustomTextFormFieldWidget* _quantity = nullptr;
};
