/*
 * Lets a person change the variations and add-on quantities of one order line in a bottom sheet.
 * The line supplies what can be chosen and _choices holds what is chosen so far. A click changes
 * _choices and schedules a rebuild of the whole body, so no single chip or row is patched in
 * place. Confirming writes the choices into the shared line and closes the sheet, and whoever
 * awaited open() reads the outcome from that line, not from a return value.
 */
#include "features/delivery_order/screens/edit_item_options_sheet.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "common/widgets/bottom_sheet_panel.h"
#include "common/widgets/flow_layout.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_button.h"
#include "common/widgets/themed_label.h"
#include "features/delivery_order/helpers/edit_item_options.h"
#include "helper/navigation/navigation.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"

// The line must not be null, since _choices is built by dereferencing it. The class declares _line
// before _choices, so the pointer is in place when _choices reads it; swapping the declarations
// would break that.
EditItemOptionsSheet::EditItemOptionsSheet(std::shared_ptr<EditItem> line, QWidget* parent)
    : QWidget(parent), _line(std::move(line)), _choices(*_line) {
    setObjectName(QStringLiteral("editItemOptionsSheet"));
    // The navigator stands the sheet on the window's bottom edge, at most this share of it high.
    setProperty("maxHeightFraction", maxWindowShare);
    const BottomSheetPanel sheetPanel =
        setUpBottomSheet(this, QStringLiteral("editItemOptionsPanel"));
    _panel = sheetPanel.panel;
    QVBoxLayout* column = sheetPanel.column;
    column->addWidget(themedLabel(_line->name, {"bodyText", 17, QFont::Bold, TextWrap::words},
                                  _panel, QStringLiteral("editOptionsName")));
    _scroll = new QScrollArea(_panel);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _body = new QWidget(_scroll);
    _content = new QVBoxLayout(_body);
    _content->setContentsMargins(0, 0, 0, 0);
    _content->setSpacing(6);
    _scroll->setWidget(_body);
    // The stretch gives the options the height left over, so a long list scrolls while the name
    // and the confirm button stay in view.
    column->addWidget(_scroll, 1);
    QPushButton* confirmButton = themedButton(QStringLiteral("Confirmar"), "primaryButton", _panel,
                                              QStringLiteral("editOptionsConfirm"));
    connect(confirmButton, &QPushButton::clicked, this, &EditItemOptionsSheet::confirm);
    column->addWidget(confirmButton);
    rebuild();
}

EditItemOptionsSheet::~EditItemOptionsSheet() = default;

QSize EditItemOptionsSheet::sizeHint() const {
    // The options take the room they need, up to the sheet's share of the window; the chips
    // wrap, so what they need depends on the width they get.
    const QSize base = QWidget::sizeHint();
    const QWidget* window = parentWidget();
    // Without a parent, the sheet's own hint stands in for the window's width.
    const int width = (window ? window->width() : base.width()) - 48;
    // For a layout that doesn't depend on width, heightForWidth() returns -1, so the plain size
    // hint is used there.
    const int need =
        _body->hasHeightForWidth() ? _body->heightForWidth(width) : _body->sizeHint().height();
    // The base hint counts the scroll area at its own hint, which Qt caps, so the rest of the
    // body's height is added. With a base of 300, a scroll hint of 200 and a need of 500 the
    // result is 600; a need of 150 leaves it at 300.
    int height = base.height() + std::max(0, need - _scroll->sizeHint().height());
    return {base.width(), height};
}

// Draws the body again from the line and the current choices. A click handler must not call this
// directly, because the clicked widget is among those being cleared.
void EditItemOptionsSheet::rebuild() {
    clearLayout(_content);
    const bool variations = !_line->productVariations.isEmpty();
    const bool addOns = !_line->productAddOns.isEmpty();
    if (variations) {
        // This label comes from the line, not from _choices, so it doesn't change while chips are
        // toggled.
        if (!_line->currentVariationLabel.isEmpty())
            _content->addWidget(
                themedLabel(QStringLiteral("Atualmente: ") + _line->currentVariationLabel,
                            {"secondaryText", 12, QFont::Normal, TextWrap::words}, _body,
                            QStringLiteral("editOptionsCurrent")));
        for (int i = 0; i < _line->productVariations.size(); ++i)
            _content->addWidget(variationBlock(i, _body));
    }
    if (variations && addOns) _content->addWidget(horizontalDivider(_body));
    if (addOns) {
        _content->addWidget(themedLabel(QStringLiteral("Complementos"),
                                        {"bodyText", 15, QFont::Bold, TextWrap::words}, _body));
        for (const AddOns& addOn : _line->productAddOns)
            _content->addWidget(addOnRow(addOn, _body));
    }
    _content->addStretch(1);
}

// index and the option's position j form the key into _choices as well as the object name: the
// second option of the first variation is editOption_0_1. Both lists must keep their order while
// the sheet is open.
QWidget* EditItemOptionsSheet::variationBlock(int index, QWidget* parent) {
    const Variation& variation = _line->productVariations[index];
    const int max = EditItemOptions::maxOf(variation);
    auto* block = new QWidget(parent);
    block->setObjectName(QStringLiteral("editVariation_%1").arg(index));
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(4);
    column->addWidget(themedLabel(variation.name.value_or(QStringLiteral("Variação")),
                                  {"bodyText", 14, QFont::Bold, TextWrap::words}, block));
    auto* chips = new QWidget(block);
    auto* flow = new FlowLayout(6, 6, chips);
    const QList<VariationOption> options =
        variation.variationValues.value_or(QList<VariationOption>());
    // A variation without an entry yields an empty list, which leaves its chips unchecked.
    const QList<int> chosen = _choices.selection().value(index);
    for (int j = 0; j < options.size(); ++j) {
        auto* chip = new QPushButton(options[j].label.value_or(QString()), chips);
        chip->setObjectName(QStringLiteral("editOption_%1_%2").arg(index).arg(j));
        chip->setProperty("themeRole", QStringLiteral("filterChip"));
        chip->setCheckable(true);
        chip->setChecked(chosen.contains(j));
        chip->setCursor(Qt::PointingHandCursor);
        // Qt has already flipped the chip when clicked arrives. What counts is the selection
        // _choices keeps, and the rebuild sets the chips from it.
        connect(chip, &QPushButton::clicked, this, [this, index, j, max] {
            _choices.toggleVariationOption(index, j, max);
            // The rebuild waits for the event loop because the chip's signal is still being
            // delivered. With this as context, the timer doesn't call a sheet destroyed in the
            // meantime.
            QTimer::singleShot(0, this, &EditItemOptionsSheet::rebuild);
        });
        flow->addWidget(chip);
    }
    column->addWidget(chips);
    return block;
}

QWidget* EditItemOptionsSheet::addOnRow(const AddOns& addOn, QWidget* parent) {
    const qint64 id = addOn.id.value_or(0);
    const qint64 quantity = _choices.qtyFor(id);
    // Captures id by value, and the handlers below keep copies of the lambda, since they run after
    // this function has returned.
    const auto set = [this, id](qint64 value) {
        _choices.setQty(id, value);
        QTimer::singleShot(0, this, &EditItemOptionsSheet::rebuild);
    };
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("editAddOnRow_%1").arg(id));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tick = new QCheckBox(addOn.name.value_or(QString()), row);
    tick->setObjectName(QStringLiteral("editAddOn_%1").arg(id));
    tick->setProperty("themeRole", QStringLiteral("checkBox"));
    tick->setChecked(quantity > 0);
    // Ticking sets 1 and unticking sets 0 whatever the quantity was. Qt doesn't emit clicked for
    // setChecked(), so drawing the row leaves the choices alone.
    connect(tick, &QCheckBox::clicked, this, [set](bool on) { set(on ? 1 : 0); });
    layout->addWidget(tick, 1);
    if (quantity > 0) {
        // Both buttons count from the quantity the row was built with, which works because each
        // change rebuilds the row. From 2, minus sets 1 and plus sets 3.
        layout->addWidget(squareGlyphButton(MaterialIcons::remove,
                                            QStringLiteral("editAddOnMinus_%1").arg(id), row,
                                            [set, quantity] { set(quantity - 1); }));
        layout->addWidget(themedLabel(QString::number(quantity),
                                      {"bodyText", 14, QFont::Bold, TextWrap::none}, row,
                                      QStringLiteral("editAddOnQty_%1").arg(id)));
        layout->addWidget(squareGlyphButton(MaterialIcons::add,
                                            QStringLiteral("editAddOnPlus_%1").arg(id), row,
                                            [set, quantity] { set(quantity + 1); }));
    }
    layout->addWidget(
        themedLabel(QStringLiteral("+ ") + PriceConverter::convertPrice(addOn.price.value_or(0)),
                    {"primaryText", 13, QFont::Normal, TextWrap::none}, row));
    return row;
}

void EditItemOptionsSheet::confirm() {
    // The write comes before the close, so the line is already updated when open() resumes.
    _choices.confirmInto(*_line);
    Navigation::closeView(this, true);
}

QCoro::Task<> EditItemOptionsSheet::open(std::shared_ptr<EditItem> line) {
    // The factory and the sheet share ownership of the line, which keeps it alive while the sheet
    // is up.
    const ViewFactory factory = [line] { return new EditItemOptionsSheet(line); };
    co_await Navigation::showView(ViewKind::bottomSheet, factory);
}
