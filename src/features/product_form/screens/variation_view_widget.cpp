/*
 * Shows the controller's variations and their options as editable cards, and replaces all the
 * cards whenever the controller reports a change. Typed text is written straight into the model,
 * while adding, removing and switching type go through controller calls. The handlers keep indexes
 * instead of model pointers, and those indexes match the list as it was when the cards were built.
 * Removals report a numeric id to the owner's callback before the controller drops the entry.
 */
#include "features/product_form/screens/variation_view_widget.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/custom_text_form_field_widget.h"
#include "common/widgets/text_input_editor.h"
#include "features/product_form/controllers/product_form_controller.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/messages.h"
#include "util/money_input_formatter.h"

namespace {

QString variationText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

QToolButton* variationIconButton(const QString& glyph, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(glyph);
    button->setFont(AppFonts::iconFont(20));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("themeRole", QStringLiteral("iconButton"));
    return button;
}

CustomTextFormFieldWidget* variationField(const QString& hint, TextInputType type,
                                          TextInputAction action,
                                          std::function<void(const QString&)> onChanged) {
    CustomTextFormFieldWidget::Options options;
    options.hintText = hint;
    options.showTitle = false;
    options.inputType = type;
    options.inputAction = action;
    options.onChanged = std::move(onChanged);
    return new CustomTextFormFieldWidget(options);
}

// Accepts an id only when the whole text is a decimal number that fits an int: "42" gives 42,
// while a missing id, an empty text, "42a" or an overflowing number gives nullopt. The removal
// methods then skip their callback.
std::optional<int> variationDecimalId(const std::optional<QString>& id) {
    if (!id) return std::nullopt;
    bool ok = false;
    const int value = id->toInt(&ok);
    if (!ok) return std::nullopt;
    return value;
}

}  // namespace

VariationViewWidget::VariationViewWidget(ProductFormController& controller,
                                         std::function<void(int)> onVariationRemoved,
                                         std::function<void(int)> onOptionRemoved, QWidget* parent)
    : QWidget(parent),
      _controller(controller),
      _onVariationRemoved(std::move(onVariationRemoved)),
      _onOptionRemoved(std::move(onOptionRemoved)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* heading = new QHBoxLayout();
    auto* title = new QLabel(variationText("food_variations") + QStringLiteral(" "));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    // Changing a copy of the label's own font keeps its family and size.
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* optional =
        new QLabel(QStringLiteral("(") + variationText("optional") + QStringLiteral(")"));
    optional->setProperty("themeRole", QStringLiteral("hint"));
    heading->addWidget(title);
    heading->addWidget(optional);
    heading->addStretch(1);
    auto* headingAdd = new QPushButton(MaterialIcons::add + QStringLiteral(" ") +
                                       variationText("add_new_variation"));
    headingAdd->setFlat(true);
    headingAdd->setCursor(Qt::PointingHandCursor);
    headingAdd->setProperty("themeRole", QStringLiteral("textButton"));
    connect(headingAdd, &QPushButton::clicked, this, [this] { _controller.addVariation(); });
    _headingAdd = headingAdd;
    heading->addWidget(headingAdd);
    column->addLayout(heading);

    auto* emptyAdd =
        new QPushButton(MaterialIcons::add + QStringLiteral("  ") + variationText("add_variation"));
    emptyAdd->setMinimumHeight(56);
    emptyAdd->setCursor(Qt::PointingHandCursor);
    emptyAdd->setProperty("themeRole", QStringLiteral("card"));
    connect(emptyAdd, &QPushButton::clicked, this, [this] { _controller.addVariation(); });
    _emptyAdd = emptyAdd;
    column->addWidget(emptyAdd);

    // This layout stays for the widget's lifetime and marks the place of the cards. rebuild()
    // swaps the host widget inside it.
    _cardsLayout = new QVBoxLayout();
    _cardsLayout->setContentsMargins(0, 0, 0, 0);
    column->addLayout(_cardsLayout);

    connect(&controller, &Controller::changed, this, &VariationViewWidget::rebuild);
    // The signal covers later changes only, so the first set of cards has to be built by hand.
    rebuild();
}

VariationViewWidget::~VariationViewWidget() = default;

// Discards the current cards and builds new ones from the model. Text typed so far survives
// because the field handlers have already stored it there, but focus and cursor position are lost
// with the old fields.
void VariationViewWidget::rebuild() {
    if (_cardsHost) {
        // A rebuild may be running inside a click handler of a button in this host, so deleting it
        // at once would destroy the signal's sender. deleteLater() waits for the event loop, and
        // hiding keeps the old cards from showing beside the new ones until then.
        _cardsHost->hide();
        _cardsHost->deleteLater();
    }
    // The stored controls point into the old host, so they have to go with it.
    // buildVariationCard() appends one entry per call, which keeps entry i in step with variation
    // i.
    _cards.clear();
    _cardsHost = new QWidget(this);
    auto* cards = new QVBoxLayout(_cardsHost);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(12);
    // A list that is not there counts as empty.
    const int count =
        _controller.variationList() ? static_cast<int>(_controller.variationList()->size()) : 0;
    for (int i = 0; i < count; ++i) cards->addWidget(buildVariationCard(i));
    _cardsLayout->addWidget(_cardsHost);
    // One of the two add buttons shows at a time: with 0 variations the large one, from 1 on the
    // one in the heading.
    _headingAdd->setVisible(count > 0);
    _emptyAdd->setVisible(count == 0);
}

// Expects an index inside the current list, as the loop in rebuild() supplies, since the model
// pointer is used without a test. The handlers connected here capture that index by value.
QWidget* VariationViewWidget::buildVariationCard(int variationIndex) {
    VariationModel* variation = _controller.variationAt(variationIndex);
    auto* card = new QFrame();
    card->setProperty("themeRole", QStringLiteral("card"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 8, 12, 12);
    column->setSpacing(8);
    VariationControls controls;

    auto* top = new QHBoxLayout();
    top->addStretch(1);
    controls.remove = variationIconButton(MaterialIcons::close, card);
    connect(controls.remove, &QToolButton::clicked, this,
            [this, variationIndex] { removeVariationAt(variationIndex); });
    top->addWidget(controls.remove);
    column->addLayout(top);

    auto* nameRow = new QHBoxLayout();
    // The handler looks the variation up again for each edit, because a pointer kept from build
    // time could dangle once the list changes. If the index no longer finds one, the text is
    // dropped.
    controls.name =
        variationField(variationText("name"), TextInputType::text, TextInputAction::next,
                       [this, variationIndex](const QString& text) {
                           if (VariationModel* v = _controller.variationAt(variationIndex))
                               v->nameController = text;
                       });
    controls.name->setText(variation->nameController);
    nameRow->addWidget(controls.name, 1);
    auto* required = new QCheckBox(variationText("required"));
    // Set before connecting: toggled also fires for changes made in code, so the other order would
    // call the controller while the card is still being built.
    required->setChecked(variation->required);
    connect(required, &QCheckBox::toggled, this,
            [this, variationIndex] { _controller.setVariationRequired(variationIndex); });
    controls.required = required;
    nameRow->addWidget(required);
    column->addLayout(nameRow);

    auto* typeTitle = new QLabel(variationText("select_type"));
    typeTitle->setProperty("themeRole", QStringLiteral("bodyText"));
    column->addWidget(typeTitle);
    auto* typeRow = new QHBoxLayout();
    // Makes one radio button with its label and stores both through the reference parameters,
    // which refer to fields of the local controls.
    const auto addChoice = [&](bool single, QRadioButton*& button, QLabel*& label) {
        button = new QRadioButton();
        button->setChecked(variation->isSingle == single);
        // Turns off Qt's grouping of sibling radio buttons, so the checked state is set from
        // isSingle. It also means that a click on a checked button unchecks it, which the click
        // handler has to undo.
        button->setAutoExclusive(false);
        // Capturing button by copy stores the pointer itself, not the reference, so the handler
        // still works after the local controls are gone.
        connect(button, &QRadioButton::clicked, this, [this, variationIndex, single, button] {
            // With "single" already chosen, a click first unchecks the button, this line checks it
            // again, and chooseType() then finds nothing to change.
            button->setChecked(true);
            chooseType(variationIndex, single);
        });
        label = new QLabel(variationText(single ? "single" : "multiple"));
        label->setProperty("themeRole", variation->isSingle == single
                                            ? QStringLiteral("bodyText")
                                            : QStringLiteral("disabledText"));
        // A label has no clicked signal, so these two properties carry what eventFilter() needs to
        // treat a release on it as a choice. The first also marks the label as one of these.
        label->setProperty("variationIndex", variationIndex);
        label->setProperty("singleChoice", single);
        label->setCursor(Qt::PointingHandCursor);
        label->installEventFilter(this);
        typeRow->addWidget(button);
        typeRow->addWidget(label);
        typeRow->addSpacing(16);
    };
    addChoice(true, controls.single, controls.singleLabel);
    addChoice(false, controls.multiple, controls.multipleLabel);
    typeRow->addStretch(1);
    column->addLayout(typeRow);

    controls.minMaxRow = new QWidget();
    auto* minMax = new QHBoxLayout(controls.minMaxRow);
    minMax->setContentsMargins(0, 0, 0, 0);
    controls.min =
        variationField(variationText("min"), TextInputType::text, TextInputAction::next,
                       [this, variationIndex](const QString& text) {
                           if (VariationModel* v = _controller.variationAt(variationIndex))
                               v->minController = text;
                       });
    controls.min->setText(variation->minController);
    controls.max =
        variationField(variationText("max"), TextInputType::text, TextInputAction::next,
                       [this, variationIndex](const QString& text) {
                           if (VariationModel* v = _controller.variationAt(variationIndex))
                               v->maxController = text;
                       });
    controls.max->setText(variation->maxController);
    minMax->addWidget(controls.min, 1);
    minMax->addWidget(controls.max, 1);
    column->addWidget(controls.minMaxRow);
    // Only once it is in the card: a row shown without a parent would open as a window.
    controls.minMaxRow->setVisible(!variation->isSingle);

    // Remove buttons appear from two options on: with 2 options both get one, with 1 it gets none,
    // so the last option cannot be removed from its card.
    const int options = static_cast<int>(variation->options.size());
    for (int o = 0; o < options; ++o)
        column->addWidget(buildOptionCard(variationIndex, o, options >= 2, controls));

    controls.addOption = new QPushButton(variationText("add_new_option"));
    controls.addOption->setCursor(Qt::PointingHandCursor);
    controls.addOption->setProperty("themeRole", QStringLiteral("textButton"));
    connect(controls.addOption, &QPushButton::clicked, this,
            [this, variationIndex] { _controller.addOptionVariation(variationIndex); });
    column->addWidget(controls.addOption, 0, Qt::AlignLeft);

    // Comes after the option loop and the add button, so that the stored entry holds all the
    // controls set above.
    _cards.append(controls);
    return card;
}

// Builds the card of one option and appends its controls to the variation's entry. Both indexes
// have to be valid, as the option pointer is used without a test.
QWidget* VariationViewWidget::buildOptionCard(int variationIndex, int optionIndex, bool canRemove,
                                              VariationControls& controls) {
    Option* option = _controller.optionAt(variationIndex, optionIndex);
    const bool unlimited = _controller.stockTypeIndex() == 0;
    // An unlimited product keeps no stock per option.
    if (unlimited) option->stockController.clear();

    auto* card = new QFrame();
    card->setProperty("themeRole", QStringLiteral("textPanel"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(8, 8, 8, 8);
    auto* fields = new QVBoxLayout();
    row->addLayout(fields, 1);
    OptionControls c;

    // Makes the change handler for a text member of Option, so the four fields share one lookup
    // and null test. For example, write(&Option::priceController) returns a handler that puts the
    // typed text into that option's price. The handler holds its own copies of the indexes and the
    // member pointer, so it outlives this call.
    const auto write = [this, variationIndex, optionIndex](QString Option::*field) {
        return [this, variationIndex, optionIndex, field](const QString& text) {
            if (Option* o = _controller.optionAt(variationIndex, optionIndex)) o->*field = text;
        };
    };

    auto* first = new QHBoxLayout();
    c.name = variationField(variationText("option_name"), TextInputType::text,
                            TextInputAction::next, write(&Option::labelController));
    c.name->setText(option->labelController);
    // Set up by hand because variationField() has no parameter for an input formatter, which the
    // price needs.
    CustomTextFormFieldWidget::Options priceOptions;
    priceOptions.hintText = variationText("additional_price");
    priceOptions.showTitle = false;
    priceOptions.inputType = TextInputType::number;
    priceOptions.inputAction = TextInputAction::done;
    priceOptions.inputFormatters = {std::make_shared<MoneyInputFormatter>()};
    priceOptions.onChanged = write(&Option::priceController);
    c.price = new CustomTextFormFieldWidget(priceOptions);
    c.price->setText(option->priceController);
    first->addWidget(c.name, 1);
    first->addWidget(c.price, 1);
    fields->addLayout(first);

    auto* second = new QHBoxLayout();
    c.stock = variationField(variationText(unlimited ? "unlimited" : "stock"), TextInputType::phone,
                             TextInputAction::done, write(&Option::stockController));
    c.stock->setText(option->stockController);
    // Goes with the clearing above: while the type is unlimited, no new stock text can be typed
    // into the option.
    c.stock->setInputEnabled(!unlimited);
    c.extraInfo = variationField(QStringLiteral("Informação extra (opcional)"), TextInputType::text,
                                 TextInputAction::done, write(&Option::extraInfoController));
    c.extraInfo->setText(option->extraInfoController);
    second->addWidget(c.stock, 1);
    second->addWidget(c.extraInfo, 1);
    fields->addLayout(second);

    if (canRemove) {
        c.remove = variationIconButton(MaterialIcons::close, card);
        connect(c.remove, &QToolButton::clicked, this, [this, variationIndex, optionIndex] {
            removeOptionAt(variationIndex, optionIndex);
        });
        row->addWidget(c.remove, 0, Qt::AlignTop);
    }
    // Appended once the optional remove button is set, so that the stored entry includes it.
    controls.options.append(c);
    // The fields keep their height inside a card that a section's animation may clip.
    card->setMinimumHeight(card->sizeHint().height());
    return card;
}

// Reports the id first and removes second, because the variation pointer may no longer be valid
// after the removal. An id of "42" calls the callback with 42; a variation without a numeric id is
// removed from the controller without a report.
void VariationViewWidget::removeVariationAt(int variationIndex) {
    const VariationModel* variation = _controller.variationAt(variationIndex);
    if (!variation) return;
    // The callback may have been passed empty, and calling an empty std::function throws.
    if (const std::optional<int> id = variationDecimalId(variation->id); id && _onVariationRemoved)
        _onVariationRemoved(*id);
    _controller.removeVariation(variationIndex);
}

// Keeps the same order as removeVariationAt(): the id is read while the option still exists, then
// the controller drops it.
void VariationViewWidget::removeOptionAt(int variationIndex, int optionIndex) {
    const Option* option = _controller.optionAt(variationIndex, optionIndex);
    if (!option) return;
    if (const std::optional<int> id = variationDecimalId(option->id); id && _onOptionRemoved)
        _onOptionRemoved(*id);
    _controller.removeOptionVariation(variationIndex, optionIndex);
}

void VariationViewWidget::chooseType(int variationIndex, bool single) {
    const VariationModel* variation = _controller.variationAt(variationIndex);
    // The controller call below is not told which type was picked, so choosing the type already
    // set has to stop here.
    if (!variation || variation->isSingle == single) return;
    _controller.changeSelectVariationType(variationIndex);
}

// Handles releases on the choice labels, the objects this filter is installed on. A release on the
// "single" label of variation 2 becomes chooseType(2, true).
bool VariationViewWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        const QVariant index = watched->property("variationIndex");
        // Validity is tested before the conversion because a missing property would also convert
        // to 0, the index of the first variation.
        if (index.isValid()) {
            chooseType(index.toInt(), watched->property("singleChoice").toBool());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
