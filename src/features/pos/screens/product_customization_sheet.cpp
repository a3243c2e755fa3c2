/*
 * Shows the bottom sheet in which a product's variations, flavours, add-ons, note and quantity are
 * chosen, and hands the result to a callback. Choices and prices live in a CustomizationState; the
 * sheet itself keeps only the item note and the add-on searches. A tap changes the state, and
 * rebuild then clears the scrolled content and draws it again. Controls inside that content must
 * put the rebuild off to a later event loop turn, because it clears them too, while the bottom bar
 * is built once and may rebuild directly. Confirming closes the sheet first and calls the callback
 * afterwards.
 */
#include "features/pos/screens/product_customization_sheet.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <QApplication>
#include <QPointer>

#include "common/widgets/bottom_sheet_panel.h"
#include "common/widgets/dialog_frame.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/pos/widgets/pos_product_image.h"
#include "features/pos/widgets/quantity_prompt.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"
#include "util/text_normalize_helper.h"

namespace {

QLabel* badge(bool required, QWidget* parent) {
    QLabel* tag = themedLabel(
        required ? Messages::text(QStringLiteral("required"))
                 : Messages::text(QStringLiteral("optional")),
        {required ? "error" : "disabledText", 11, QFont::Normal, TextWrap::words}, parent);
    tag->setObjectName(required ? QStringLiteral("requiredBadge")
                                : QStringLiteral("optionalBadge"));
    // The label is created with wrapping on; a badge is a short word beside a title and could
    // otherwise be squeezed into several lines.
    tag->setWordWrap(false);
    return tag;
}

// The title takes the stretch and may wrap, so a long one grows downwards and leaves the badge its
// own width at the end of the row.
QWidget* titleRow(const QString& title, bool required, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 0);
    layout->addWidget(themedLabel(title, {"bodyText", 15, QFont::Bold, TextWrap::words}, row), 1);
    layout->addWidget(badge(required, row));
    return row;
}

}  // namespace

// The order of steps matters: _bottomBar creates _addButton and rebuild writes that button's text,
// so the first rebuild has to come last. The state is moved in and belongs to this sheet from then
// on.
ProductCustomizationSheet::ProductCustomizationSheet(CustomizationState state,
                                                     CustomizationCallback onConfirm,
                                                     CustomizationSheetOptions options,
                                                     QWidget* parent)
    : QWidget(parent),
      _state(std::move(state)),
      _onConfirm(std::move(onConfirm)),
      _options(options) {
    setObjectName(QStringLiteral("productCustomizationSheet"));
    const BottomSheetPanel sheetPanel =
        setUpBottomSheet(this, QStringLiteral("productCustomizationPanel"));
    QVBoxLayout* column = sheetPanel.column;
    _panel = sheetPanel.panel;
    auto* scroll = new QScrollArea(_panel);
    scroll->setObjectName(QStringLiteral("customizationScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    _body = new QWidget(scroll);
    _content = new QVBoxLayout(_body);
    _content->setContentsMargins(0, 0, 0, 0);
    _content->setSpacing(6);
    scroll->setWidget(_body);
    // The scroll area takes the stretch and the bar takes none, so the bar stays in view below the
    // content however long that gets.
    column->addWidget(scroll, 1);
    column->addWidget(_bottomBar(_panel));
    rebuild();
}

ProductCustomizationSheet::~ProductCustomizationSheet() = default;

// Gathers what the state needs from controllers that may not be registered. A missing one leaves
// its part of the context at the default, and the rest is filled in as usual.
CustomizationState ProductCustomizationSheet::stateFor(const Product& product,
                                                       const std::optional<CartModel>& existingCart,
                                                       std::optional<int> editingIndex,
                                                       bool maxCountsDistinctAddOns) {
    CustomizationState::Context context;
    context.maxCountsDistinctAddOns = maxCountsDistinctAddOns;
    // Passed as a function, so the loaded products are read when the state asks for them and are
    // not fixed at this point.
    context.products = [] { return ProductPricing::loadedProducts(); };
    if (const FlavorGroupController* flavors = Get::tryFind<FlavorGroupController>())
        context.flavorGroups = flavors->groupsForFood(product.id);
    // The second category in the list is taken as the subcategory. Its id is text: "12" gives 12,
    // while a missing or non-numeric id leaves ok false and no subcategory groups are looked up.
    // With fewer than two categories the whole step is skipped.
    if (product.categoryIds && product.categoryIds->size() >= 2) {
        bool ok = false;
        const qint64 sub = (*product.categoryIds)[1].id.value_or(QString()).toLongLong(&ok);
        if (const AddonGroupController* groups = Get::tryFind<AddonGroupController>(); ok && groups)
            context.subcategoryGroups = groups->groupsForSubcategory(sub);
    }
    return CustomizationState(product, context, existingCart, editingIndex);
}

void ProductCustomizationSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _fitHeight();
}

// The limit depends on the sheet's current height, so it is set again on each resize as well as
// after each rebuild. The result is cut to whole pixels: a height of 801 gives 680.85 and so a
// maximum of 680.
void ProductCustomizationSheet::_fitHeight() {
    // At most 85% of the window; the content scrolls inside.
    _panel->setMaximumHeight(static_cast<int>(height() * 0.85));
}

// The price is the state's total at the moment of the call, so the button shows an old amount
// after a change until rebuild sets its text again.
QString ProductCustomizationSheet::addButtonText() const {
    return Messages::text(QStringLiteral("add_to_cart")) + QStringLiteral(" - ") +
           PriceConverter::convertPrice(_state.total());
}

// Redraws the content from _state, _note and the two search maps, then refreshes the quantity and
// the price on the bar. A signal handler of a widget inside _content must defer this call, since
// the sender is among the widgets being cleared.
void ProductCustomizationSheet::rebuild() {
    // QScrollArea puts its widget inside a viewport, so the area is two parents up from _body. The
    // position is read before the clearing, because emptied content can shrink the scroll range
    // and pull the value down.
    auto* scroll = qobject_cast<QScrollArea*>(_body->parentWidget()->parentWidget());
    const int scrolled = scroll ? scroll->verticalScrollBar()->value() : 0;
    clearLayout(_content);
    _content->addWidget(_header(_body));
    const Product& product = _state.product();
    if (!product.description.value_or(QString()).isEmpty()) {
        _content->addWidget(themedLabel(Messages::text(QStringLiteral("description")),
                                        {"bodyText", 15, QFont::Bold, TextWrap::words}, _body));
        _content->addWidget(themedLabel(
            *product.description, {"secondaryText", 13, QFont::Normal, TextWrap::words}, _body));
    }
    if (product.variations)
        for (int i = 0; i < product.variations->size(); ++i)
            _content->addWidget(_variationSection(i, _body));
    // _flavorBlock dereferences the group without a test of its own, so this condition has to stay
    // in front of it.
    if (_state.flavorGroup()) _content->addWidget(_flavorBlock(_body));
    if (product.addOns && !product.addOns->isEmpty()) {
        for (const CustomizationState::AddonSection& section : _state.sections())
            _content->addWidget(_addOnSection(section, _body));
        // Add-ons that belong to no section still need a place. They share one plain heading, with
        // no badge, limit or search.
        const QList<int> ungrouped = _state.ungroupedAddOns();
        if (!ungrouped.isEmpty()) {
            _content->addWidget(themedLabel(Messages::text(QStringLiteral("addons")),
                                            {"bodyText", 15, QFont::Bold, TextWrap::words}, _body));
            for (int k : ungrouped) _content->addWidget(_addOnRow(k, _body));
        }
    }
    _content->addWidget(themedLabel(Messages::text(QStringLiteral("item_note")),
                                    {"bodyText", 15, QFont::Bold, TextWrap::words}, _body));
    // The field is made anew by each rebuild and starts from _note. Since each edit is copied back
    // into _note, typed text survives a tap on another control. The signal is connected after the
    // initial text is in place, so filling the field does not trigger it.
    _noteField = new QPlainTextEdit(_note, _body);
    _noteField->setObjectName(QStringLiteral("itemNote"));
    _noteField->setProperty("themeRole", QStringLiteral("fieldInput"));
    _noteField->setPlaceholderText(Messages::text(QStringLiteral("add_item_note")));
    _noteField->setFixedHeight(56);
    connect(_noteField, &QPlainTextEdit::textChanged, this,
            [this] { _note = _noteField->toPlainText(); });
    _content->addWidget(_noteField);
    // Takes up spare height, so that short content stays together at the top.
    _content->addStretch(1);
    // The bar outlives the rebuild, so its labels are updated in place. The name must match the
    // one given in _bottomBar; without a match the number would silently stay as it was.
    if (auto* quantity = findChild<QPushButton*>(QStringLiteral("customizationQuantity")))
        quantity->setText(QString::number(_state.quantity()));
    _addButton->setText(addButtonText());
    _fitHeight();
    // The new content gets its height only when the layout has run, and until then the scroll bar
    // could clamp the old value. Waiting one turn brings the user back to the same place. With the
    // scroll area as context object, the call is dropped if the area is destroyed first.
    if (scroll)
        QTimer::singleShot(0, scroll,
                           [scroll, scrolled] { scroll->verticalScrollBar()->setValue(scrolled); });
}

QWidget* ProductCustomizationSheet::_header(QWidget* parent) {
    const Product& product = _state.product();
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 4);
    row->addWidget(posProductImage(product, _options.imageSize, header));
    auto* texts = new QVBoxLayout;
    QLabel* name = themedLabel(product.name.value_or(QString()),
                               {"bodyText", 17, QFont::Bold, TextWrap::words}, header);
    name->setObjectName(QStringLiteral("customizationName"));
    // Caps the height of a wrapped name, so that a very long one cannot push the prices far down.
    name->setMaximumHeight(44);
    texts->addWidget(name);
    auto* prices = new QHBoxLayout;
    // With a discount, the list price is shown struck through in front of the base price. A
    // missing or zero discount counts as none, and the base price then stands alone.
    if (product.discount.value_or(0) > 0) {
        QLabel* list = themedLabel(PriceConverter::convertPrice(product.price.value_or(0)),
                                   {"secondaryText", 13, QFont::Normal, TextWrap::words}, header);
        QFont struck = list->font();
        struck.setStrikeOut(true);
        list->setFont(struck);
        list->setWordWrap(false);
        prices->addWidget(list);
    }
    QLabel* base = themedLabel(PriceConverter::convertPrice(_state.basePrice()),
                               {"primaryText", 15, QFont::Bold, TextWrap::words}, header);
    base->setObjectName(QStringLiteral("customizationBasePrice"));
    base->setWordWrap(false);
    prices->addWidget(base);
    prices->addStretch(1);
    texts->addLayout(prices);
    // An average above 0 also proves that avgRating holds a value, so it can be dereferenced
    // below. An average of 4.26 from 31 ratings appears as 4.3 (31) after the star.
    if (_options.showRating && product.avgRating.value_or(0) > 0)
        texts->addWidget(
            themedLabel(MaterialIcons::star + QStringLiteral(" %1 (%2)")
                                                  .arg(QString::number(*product.avgRating, 'f', 1))
                                                  .arg(product.ratingCount.value_or(0)),
                        {"secondaryText", 12, QFont::Normal, TextWrap::words}, header));
    row->addLayout(texts, 1);
    return header;
}

// The limit decides the look: below 2 the options carry radio marks, from 2 upwards check box
// marks. A max of 3 gives check boxes and a line stating the 3; a max of 1 or 0 gives radio marks
// and no such line. Which options end up chosen is decided by tapVariation, not here.
QWidget* ProductCustomizationSheet::_variationSection(int index, QWidget* parent) {
    const Variation& variation = (*_state.product().variations)[index];
    const int max = CustomizationState::wholeNumber(variation.max);
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("variation_%1").arg(index));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(titleRow(variation.name.value_or(Messages::text(QStringLiteral("variation"))),
                               CustomizationState::isRequired(variation), section));
    if (max >= 2)
        column->addWidget(themedLabel(Messages::text(QStringLiteral("select_up_to")) +
                                          QLatin1Char(' ') + QString::number(max),
                                      {"secondaryText", 12, QFont::Normal, TextWrap::words},
                                      section));
    // value() gives an empty list for a variation with no entry, so none of its options is marked.
    const QList<int> chosen = _state.selectedVariations().value(index);
    const QList<VariationOption> options =
        variation.variationValues.value_or(QList<VariationOption>());
    for (int o = 0; o < options.size(); ++o) {
        const bool on = chosen.contains(o);
        const QString mark =
            max < 2 ? (on ? MaterialIcons::radioButtonChecked : MaterialIcons::radioButtonUnchecked)
                    : (on ? MaterialIcons::checkBox : MaterialIcons::checkBoxOutlineBlank);
        QString text = options[o].label.value_or(QString());
        // The price is stored as text. An absent one, or one that readOptionPrice cannot read,
        // counts as 0, and an option at 0 shows only its name without a surcharge.
        const double price =
            ProductPricing::readOptionPrice(options[o].optionPrice.value_or("0")).value_or(0);
        if (price > 0) text += QStringLiteral("   + ") + PriceConverter::convertPrice(price);
        auto* tile = new QPushButton(text, section);
        tile->setObjectName(QStringLiteral("option_%1_%2").arg(index).arg(o));
        tile->setProperty("themeRole",
                          on ? QStringLiteral("choiceButton") : QStringLiteral("sheetEntry"));
        tile->setCheckable(true);
        tile->setChecked(on);
        tile->setText(mark + QStringLiteral("  ") + text);
        // The mark is an icon glyph in the same string as the label, so the font has to cover
        // both.
        tile->setFont(AppFonts::withIconMarks(robotoRegular(14)));
        // A checkable button flips itself when clicked, whatever the state makes of the tap. The
        // deferred rebuild draws it from the state again, so the result of tapVariation is what
        // the user sees. index and o are captured by value because the loop is long over when the
        // click comes.
        connect(tile, &QPushButton::clicked, this, [this, index, o] {
            _state.tapVariation(index, o);
            QTimer::singleShot(0, this, &ProductCustomizationSheet::rebuild);
        });
        column->addWidget(tile);
    }
    return section;
}

// position is the index in the product's full addOns list, not the place within a section, so the
// same row serves grouped and ungrouped add-ons. The minus button, the count and the plus button
// appear from a count of 1; the first one is added by the tick box.
QWidget* ProductCustomizationSheet::_addOnRow(int position, QWidget* parent) {
    const AddOns& addOn = (*_state.product().addOns)[position];
    const int count = _state.addOnCount(position);
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("addonRow_%1").arg(position));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tick = new QCheckBox(addOn.name.value_or(QString()) + QStringLiteral("   + ") +
                                   PriceConverter::convertPrice(addOn.price.value_or(0)),
                               row);
    tick->setObjectName(QStringLiteral("addon_%1").arg(position));
    tick->setProperty("themeRole", QStringLiteral("checkBox"));
    tick->setChecked(count > 0);
    // tickAddOn may answer with a message for the user. The box has already flipped itself by
    // then, and the rebuild behind _refused brings it back in line with the real count.
    connect(tick, &QCheckBox::clicked, this,
            [this, position] { _refused(_state.tickAddOn(position)); });
    layout->addWidget(tick, 1);
    if (count > 0) {
        layout->addWidget(squareGlyphButton(MaterialIcons::remove,
                                            QStringLiteral("addonMinus_%1").arg(position), row,
                                            [this, position] {
                                                // Taking one away produces no message, so _refused
                                                // is called with none, just for its deferred
                                                // rebuild. Rebuilding here directly would clear this
                                                // button while its own click is still being handled.
                                                _state.minusAddOn(position);
                                                _refused(std::nullopt);
                                            }));
        QLabel* shown = themedLabel(QString::number(count),
                                    {"bodyText", 14, QFont::Bold, TextWrap::words}, row);
        shown->setObjectName(QStringLiteral("addonCount_%1").arg(position));
        shown->setWordWrap(false);
        layout->addWidget(shown);
        layout->addWidget(
            squareGlyphButton(MaterialIcons::add, QStringLiteral("addonPlus_%1").arg(position), row,
                              [this, position] { _refused(_state.plusAddOn(position)); }));
    }
    return row;
}

// Draws one add-on group with its title, limit, search and rows. The section's key indexes
// _searchOpen and _searchQuery, which is how an open search outlasts the rebuilds that it triggers
// itself.
QWidget* ProductCustomizationSheet::_addOnSection(const CustomizationState::AddonSection& section,
                                                  QWidget* parent) {
    const QString key = section.key();
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("addonSection_") + key);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* title = new QHBoxLayout;
    title->addWidget(
        themedLabel(section.group.name.value_or(Messages::text(QStringLiteral("addons"))),
                    {"bodyText", 15, QFont::Bold, TextWrap::words}, box),
        1);
    // Search is offered from 6 add-ons upwards; a group of 5 is simply listed.
    if (section.positions.size() > 5) {
        QToolButton* toggle =
            glyphToolButton(_searchOpen.value(key) ? MaterialIcons::close : MaterialIcons::search,
                            "iconButton", 22, box, "addonSearchToggle");
        connect(toggle, &QToolButton::clicked, this, [this, key] {
            const bool open = !_searchOpen.value(key);
            _searchOpen.insert(key, open);
            // Closing the search drops its text too; otherwise the rows would stay filtered with
            // no field to show why.
            if (!open) _searchQuery.remove(key);
            QTimer::singleShot(0, this, &ProductCustomizationSheet::rebuild);
        });
        title->addWidget(toggle);
    }
    // A minimum of 1 or more marks the group as required. A missing minimum counts as 0 and reads
    // as optional.
    title->addWidget(badge(section.group.min.value_or(0) >= 1, box));
    column->addLayout(title);
    // A missing maximum or one of 0 states no limit. The test can pass only if max holds a value,
    // which makes the dereference below valid.
    if (section.group.max.value_or(0) >= 1)
        column->addWidget(themedLabel(Messages::text(QStringLiteral("select_up_to")) +
                                          QLatin1Char(' ') + QString::number(*section.group.max),
                                      {"secondaryText", 12, QFont::Normal, TextWrap::words}, box));
    if (_searchOpen.value(key)) {
        auto* search = new QLineEdit(_searchQuery.value(key), box);
        search->setObjectName(QStringLiteral("addonSearch"));
        search->setProperty("themeRole", QStringLiteral("searchField"));
        search->setPlaceholderText(QStringLiteral("Buscar complemento..."));
        // textEdited reports the user's typing but not text set by code, so refilling the field
        // after a rebuild cannot start another one. The text is normalised before it is stored,
        // ready to be matched against the add-on names below.
        connect(search, &QLineEdit::textEdited, this, [this, key](const QString& text) {
            _searchQuery.insert(key, TextNormalizeHelper::normalize(text));
            // The field being typed in is itself replaced by the rebuild. Focus is given back
            // afterwards, and end(false) puts the cursor behind the text without selecting it, so
            // the next key adds to the query instead of replacing it.
            QTimer::singleShot(0, this, [this] {
                rebuild();
                if (auto* again = findChild<QLineEdit*>(QStringLiteral("addonSearch"))) {
                    again->setFocus();
                    again->end(false);
                }
            });
        });
        column->addWidget(search);
        // Focus is requested one turn later, once the field has been placed in the sheet. As the
        // context object, the field cancels the call if it is destroyed before then.
        QTimer::singleShot(0, search, [search] { search->setFocus(); });
    }
    const QString query = _searchQuery.value(key);
    int shown = 0;
    for (int k : section.positions) {
        const QString name = (*_state.product().addOns)[k].name.value_or(QString());
        // An empty query lets every add-on through. The filter decides only which rows are drawn:
        // a chosen add-on that does not match keeps its count in the state.
        if (!query.isEmpty() && !TextNormalizeHelper::matches(name, query)) continue;
        column->addWidget(_addOnRow(k, box));
        ++shown;
    }
    if (shown == 0)
        column->addWidget(themedLabel(QStringLiteral("Nenhum complemento encontrado"),
                                      {"secondaryText", 12, QFont::Normal, TextWrap::words}, box));
    return box;
}

// Needs a state that has a flavour group. The switch and its explanation are shown in either
// position, so that the user can find the feature and turn it on.
QWidget* ProductCustomizationSheet::_flavorBlock(QWidget* parent) {
    const FlavorGroup& group = *_state.flavorGroup();
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("multiSaborBlock"));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(2);
    auto* toggle = new QCheckBox(QStringLiteral("Ativar Multi Sabor"), block);
    toggle->setObjectName(QStringLiteral("multiSaborSwitch"));
    toggle->setProperty("themeRole", QStringLiteral("checkBox"));
    toggle->setFont(robotoBold(15));
    toggle->setChecked(_state.multiFlavorOn());
    // clicked carries the new position of the switch, which goes straight into the state. There is
    // no message to show, so only the deferred rebuild of _refused is wanted.
    connect(toggle, &QCheckBox::clicked, this, [this](bool on) {
        _state.setMultiFlavor(on);
        _refused(std::nullopt);
    });
    column->addWidget(toggle);
    column->addWidget(
        themedLabel(QStringLiteral("Divida esse produto com outros sabores do grupo \"%1\"")
                        .arg(group.name.value_or(QString())),
                    {"secondaryText", 12, QFont::Normal, TextWrap::words}, block));
    // With the switch off the block ends here, because the hint, the flavour rows and the summary
    // matter only while the product is being divided.
    if (!_state.multiFlavorOn()) return block;
    QLabel* hint = themedLabel(
        QStringLiteral("Escolha até %1 outro(s) sabor(es)").arg(_state.flavorHintCount()),
        {"bodyText", 13, QFont::Normal, TextWrap::words}, block);
    hint->setObjectName(QStringLiteral("multiSaborHint"));
    column->addWidget(hint);
    for (const Product& flavor : _state.otherFlavorOptions())
        column->addWidget(_flavorRow(flavor, block));
    // An empty summary adds no line, which avoids a blank gap under the rows.
    const QString summary = _state.flavorSummary();
    if (!summary.isEmpty()) {
        QLabel* line =
            themedLabel(summary, {"primaryText", 13, QFont::Bold, TextWrap::words}, block);
        line->setObjectName(QStringLiteral("multiSaborSummary"));
        column->addWidget(line);
    }
    return block;
}

QWidget* ProductCustomizationSheet::_flavorRow(const Product& flavor, QWidget* parent) {
    const qint64 id = flavor.id.value_or(0);
    // The price is looked up for the size label held by the state, so a change of size can alter
    // this row at the next rebuild. Without a price for that size the flavour stays visible with a
    // remark, but its box is disabled.
    const std::optional<double> price = ProductPricing::priceForSize(flavor, _state.sizeLabel());
    const bool chosen = _state.selectedExtraFlavorIds().contains(id);
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString name = flavor.name.value_or(QString());
    auto* tick =
        new QCheckBox(price ? name + QStringLiteral("   ") + PriceConverter::convertPrice(*price)
                            : name + QStringLiteral(" (tamanho indisponível)"),
                      row);
    tick->setObjectName(QStringLiteral("flavor_%1").arg(id));
    tick->setProperty("themeRole", QStringLiteral("checkBox"));
    tick->setChecked(chosen);
    tick->setEnabled(price.has_value());
    connect(tick, &QCheckBox::clicked, this, [this, id] { _refused(_state.toggleFlavor(id)); });
    layout->addWidget(tick, 1);
    // The note button is there only for a chosen flavour, and its icon tells whether a note is
    // already stored.
    if (chosen) {
        QToolButton* note =
            glyphToolButton(_state.extraFlavorNotes().contains(id) ? MaterialIcons::editNote
                                                                   : MaterialIcons::noteAdd,
                            "iconButton", 22, row, "flavorNote");
        // flavor is captured by value: the reference belongs to the loop in _flavorBlock, and the
        // click comes after that loop has ended.
        connect(note, &QToolButton::clicked, this, [this, flavor] { _editFlavorNote(flavor); });
        layout->addWidget(note);
    }
    return row;
}

// Called once by the constructor, and the bar lies outside _content, so rebuild does not clear it.
// That is why minus and plus can call rebuild directly from their own click handlers, unlike the
// controls in the scrolled part.
QWidget* ProductCustomizationSheet::_bottomBar(QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("customizationBottomBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 6, 0, 0);
    row->addWidget(
        squareGlyphButton(MaterialIcons::remove, QStringLiteral("customizationMinus"), bar, [this] {
            _state.minusQuantity();
            rebuild();
        }));
    auto* quantity = new QPushButton(QString::number(_state.quantity()), bar);
    quantity->setObjectName(QStringLiteral("customizationQuantity"));
    quantity->setProperty("themeRole", QStringLiteral("textButton"));
    quantity->setFont(robotoBold(16));
    // Without quantityPrompt the number is only a display: the button looks the same, but a click
    // has no effect.
    if (_options.quantityPrompt)
        connect(quantity, &QPushButton::clicked, this, &ProductCustomizationSheet::_askQuantity);
    row->addWidget(quantity);
    row->addWidget(
        squareGlyphButton(MaterialIcons::add, QStringLiteral("customizationPlus"), bar, [this] {
            _state.plusQuantity();
            rebuild();
        }));
    _addButton = new QPushButton(bar);
    _addButton->setObjectName(QStringLiteral("customizationAdd"));
    _addButton->setProperty("themeRole", QStringLiteral("primaryButton"));
    _addButton->setMinimumHeight(42);
    connect(_addButton, &QPushButton::clicked, this, &ProductCustomizationSheet::_confirm);
    row->addWidget(_addButton, 1);
    return bar;
}

// Serves success and refusal alike. A message is shown if there is one, and the rebuild follows in
// both cases, deferred because the callers are handlers of widgets that it clears.
void ProductCustomizationSheet::_refused(const std::optional<QString>& message) {
    if (message) showCustomSnackBar(*message);
    QTimer::singleShot(0, this, &ProductCustomizationSheet::rebuild);
}

// The state checks the choices and returns either a message or the finished selections. On a
// message the sheet stays open and _confirmed stays false, so the user can correct the choice and
// press the button again.
void ProductCustomizationSheet::_confirm() {
    if (_confirmed) return;
    const std::variant<QString, ProductSelections> outcome = _state.confirm(_note);
    if (const QString* message = std::get_if<QString>(&outcome)) {
        showCustomSnackBar(*message);
        return;
    }
    // Set before the sheet is closed, so that a second click arriving while the view is still
    // going away does not deliver the selections twice.
    _confirmed = true;
    const ProductSelections selections = std::get<ProductSelections>(outcome);
    // The callback and the selections are copied out because the sheet may be gone when the timer
    // fires. The timer hangs on qApp for the same reason: tied to the sheet, it would be dropped
    // along with it. An empty callback is allowed and simply skipped.
    CustomizationCallback callback = _onConfirm;
    Navigation::closeView(this);
    QTimer::singleShot(0, qApp, [callback, selections] {
        if (callback) callback(selections);
    });
}

// Starts the prompt and returns without waiting for it. The values travel as parameters, which are
// copied into the coroutine's frame; captures would live in the lambda object, which is destroyed
// when this statement ends.
void ProductCustomizationSheet::_askQuantity() {
    QPointer<ProductCustomizationSheet> self(this);
    runDetached(
        [](QPointer<ProductCustomizationSheet> sheet, int current) -> QCoro::Task<> {
            QCoro::Task<std::optional<int>> asked = askQuantity(current);
            const std::optional<int> answer = co_await std::move(asked);
            // The sheet can be closed while the prompt is open, and QPointer turns null once it is
            // deleted, so the test must come after the wait. Without an answer the quantity stays
            // as it was.
            if (!sheet || !answer) co_return;
            sheet->_state.setQuantity(*answer);
            sheet->rebuild();
        }(self, _state.quantity()),
        QStringLiteral("quantidade do item"));
}

// What is needed from flavor is read here, before the dialog opens, since the reference need not
// outlive the wait. The coroutine then works on its own copies, as in _askQuantity.
void ProductCustomizationSheet::_editFlavorNote(const Product& flavor) {
    QPointer<ProductCustomizationSheet> self(this);
    const qint64 id = flavor.id.value_or(0);
    const QString name = flavor.name.value_or(QString());
    const QString current = _state.extraFlavorNotes().value(id);
    runDetached(
        [](QPointer<ProductCustomizationSheet> sheet, qint64 flavorId, QString title,
           QString text) -> QCoro::Task<> {
            QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::dialog, [title, text] {
                auto* dialog = new QWidget;
                QVBoxLayout* column = DialogFrame::setUp(dialog, "flavorNoteDialog");
                column->addWidget(
                    DialogFrame::title(dialog, QStringLiteral("Observação - ") + title));
                auto* field = new QPlainTextEdit(text, dialog);
                field->setObjectName(QStringLiteral("flavorNoteField"));
                field->setPlaceholderText(QStringLiteral("Ex: sem cebola"));
                field->setFixedHeight(72);
                column->addWidget(field);
                auto* row = new QHBoxLayout;
                auto* cancel = new QPushButton(QStringLiteral("Cancelar"), dialog);
                cancel->setProperty("themeRole", QStringLiteral("textButton"));
                auto* save = new QPushButton(QStringLiteral("Salvar"), dialog);
                save->setObjectName(QStringLiteral("flavorNoteSave"));
                save->setProperty("themeRole", QStringLiteral("primaryButton"));
                row->addStretch(1);
                row->addWidget(cancel);
                row->addWidget(save);
                column->addLayout(row);
                QObject::connect(cancel, &QPushButton::clicked, dialog,
                                 [dialog] { Navigation::closeView(dialog); });
                // Save passes the trimmed text back as the view's result, so " sem cebola "
                // returns as "sem cebola", while cancel closes the view without a result.
                QObject::connect(save, &QPushButton::clicked, dialog, [dialog, field] {
                    Navigation::closeView(dialog, field->toPlainText().trimmed());
                });
                field->setFocus();
                return dialog;
            });
            const QVariant answer = co_await std::move(shown);
            // The type test tells the two ways out apart. Cancelling gives no string, so the old
            // note is kept; saving an emptied field still gives a string, so an empty note does
            // reach setFlavorNote.
            if (!sheet || answer.typeId() != QMetaType::QString) co_return;
            sheet->_state.setFlavorNote(flavorId, answer.toString());
            sheet->rebuild();
        }(self, id, name, current),
        QStringLiteral("observação do sabor"));
}

// Prepares the state at once, then shows the sheet in a detached task, so the caller goes on
// before anything has been chosen. The view's own result is ignored: selections arrive through
// onConfirm, and leaving the sheet in another way calls nothing.
void showProductCustomizationSheet(const Product& product, CustomizationCallback onConfirm,
                                   std::optional<int> editingIndex,
                                   const std::optional<CartModel>& existingCart,
                                   CustomizationSheetOptions options) {
    CustomizationState state = ProductCustomizationSheet::stateFor(
        product, existingCart, editingIndex, options.maxCountsDistinctAddOns);
    runDetached(
        [](CustomizationState s, CustomizationCallback callback,
           CustomizationSheetOptions look) -> QCoro::Task<> {
            // The builder hands the sheet a copy of the state, so what the user changes in it
            // reaches the caller only through the callback.
            QCoro::Task<QVariant> shown = Navigation::showView(
                ViewKind::bottomSheet,
                [s, callback, look] { return new ProductCustomizationSheet(s, callback, look); });
            co_await std::move(shown);
        }(std::move(state), std::move(onConfirm), options),
        QStringLiteral("personalização do produto"));
}
