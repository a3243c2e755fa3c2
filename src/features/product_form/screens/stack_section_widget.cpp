/*
 * Pairs a drop-down of stock types with a quantity field. Picking a type stores its position in
 * the controller and empties the field, and refresh(), run on each controller change as well, fits
 * the field's placeholder and read-only state to the type. The quantity itself is not written to
 * the controller here.
 */
#include "features/product_form/screens/stack_section_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "common/widgets/custom_dropdown_widget.h"
#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/text_input_editor.h"
#include "features/product_form/controllers/product_form_controller.h"
#include "util/messages.h"

StackSectionWidget::StackSectionWidget(ProductFormController& controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);

    QList<DropdownItem> items;
    const QStringList& keys = controller.stockTypes();
    // The item's value is its position in stockTypes(), and chooseType() passes that number back
    // as the index.
    for (int i = 0; i < keys.size(); ++i)
        items.append(DropdownItem::text(i, Messages::text(keys.at(i))));
    // value() gives an empty string for an index outside the list, where at() would assert.
    auto* shown = new QLabel(Messages::text(keys.value(controller.stockTypeIndex())));
    _type = new CustomDropdownWidget(items, shown, [this](int value, int) { chooseType(value); });
    _type->setProperty("themeRole", QStringLiteral("card"));
    row->addWidget(_type, 1);

    CustomTextFormFieldWidget::Options options;
    options.hintText = Messages::text(QStringLiteral("food_stock"));
    options.showTitle = false;
    options.inputType = TextInputType::phone;
    options.inputAction = TextInputAction::done;
    _quantity = new CustomTextFormFieldWidget(options);
    row->addWidget(_quantity, 1);

    connect(&controller, &Controller::changed, this, &StackSectionWidget::refresh);
    refresh();
}

StackSectionWidget::~StackSectionWidget() = default;

void StackSectionWidget::chooseType(int position) {
    _controller.setStockTypeIndex(position, true);
    // A quantity typed for the previous type is not carried over to the new one.
    _quantity->setText(QString());
    refresh();
}

void StackSectionWidget::refresh() {
    // Position 0 stands for unlimited stock, so the order of the controller's list matters here.
    const bool unlimited = _controller.stockTypeIndex() == 0;
    QLineEdit* line = _quantity->editor()->lineEdit();
    if (!line) return;
    line->setPlaceholderText(
        Messages::text(unlimited ? QStringLiteral("unlimited") : QStringLiteral("food_stock")));
    line->setReadOnly(unlimited);
}
