/*
 * Shows one line of an order under edit and passes its button presses on to callbacks. The
 * constructor builds the fixed parts once and ends in refresh(), which rewrites the quantity and
 * compares a text key to decide whether rebuildChoices() has to run. The EditItem is shared with
 * whoever created the card: typing a note writes straight into it, while minus, plus, delete and
 * edit only call the matching action. A change made to the line by such an action shows on the
 * card at the next refresh().
 */
#include "features/delivery_order/widgets/edit_item_card_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/flow_layout.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

QLabel* choiceChip(const QString& text, QWidget* parent) {
    QLabel* chip = themedLabel(text, {"chip", 12, QFont::Normal, TextWrap::none}, parent);
    chip->setObjectName(QStringLiteral("editItemChip"));
    return chip;
}

// Everything the choices part shows, as one text: the part is rebuilt when it changes.
QString choicesKey(const EditItem& line) {
    // The key starts with three flags as digits, so it is not empty even for a line without
    // choices, and the first refresh() differs from the empty _shownChoices and builds the part.
    // With resolving and hasUnresolvedAddOns false, hasOptions() true, the variation "Grande" and
    // two of "Bacon", it reads "001Grande|Baconx2". Anything new that rebuildChoices() shows must
    // be added here too, or a change in it would not reach the screen.
    QString key = QString::number(line.resolving) + QString::number(line.hasUnresolvedAddOns) +
                  QString::number(line.hasOptions()) + line.currentVariationLabel;
    for (const AddOn& addOn : line.orderAddOns)
        key += QLatin1Char('|') + addOn.name.value_or(QString()) + QLatin1Char('x') +
               QString::number(addOn.quantity);
    return key;
}

}  // namespace

// The line must not be null, as it is read right away, and the four actions must be set, because
// the buttons call them without checking.
EditItemCardWidget::EditItemCardWidget(std::shared_ptr<EditItem> line, Actions actions,
                                       QWidget* parent)
    : QFrame(parent), _line(std::move(line)), _actions(std::move(actions)) {
    setObjectName(QStringLiteral("editItemCard"));
    setProperty("themeRole", QStringLiteral("card"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);

    auto* row = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(themedLabel(_line->name, {"bodyText", 15, QFont::Bold, TextWrap::words}, this,
                                 QStringLiteral("editItemName")));
    texts->addWidget(themedLabel(PriceConverter::convertPrice(_line->price),
                                 {"primaryText", 13, QFont::Normal, TextWrap::none}, this,
                                 QStringLiteral("editItemPrice")));
    row->addLayout(texts, 1);
    row->addWidget(squareGlyphButton(MaterialIcons::remove, QStringLiteral("editItemMinus"), this,
                                     [this] { _actions.minus(); }));
    // Starts empty; the refresh() at the end of the constructor fills in the number.
    _quantity = themedLabel(QString(), {"bodyText", 15, QFont::Bold, TextWrap::none}, this,
                            QStringLiteral("editItemQuantity"));
    _quantity->setAlignment(Qt::AlignCenter);
    _quantity->setMinimumWidth(28);
    row->addWidget(_quantity);
    row->addWidget(squareGlyphButton(MaterialIcons::add, QStringLiteral("editItemPlus"), this,
                                     [this] { _actions.plus(); }));
    QToolButton* remove =
        glyphToolButton(MaterialIcons::bin, "errorIconButton", 20, this,
                        QStringLiteral("editItemDelete"), QStringLiteral("Remover item"));
    connect(remove, &QToolButton::clicked, this, [this] { _actions.remove(); });
    row->addWidget(remove);
    column->addLayout(row);

    _choices = new QWidget(this);
    _choicesLayout = new QVBoxLayout(_choices);
    _choicesLayout->setContentsMargins(0, 0, 0, 0);
    _choicesLayout->setSpacing(4);
    // Decided once, here: a line without a foodId keeps this part hidden, and refresh() returns
    // before building anything in it.
    _choices->setVisible(_line->foodId.has_value());
    column->addWidget(_choices);

    _note = new QLineEdit(_line->noteInput, this);
    _note->setObjectName(QStringLiteral("editItemNote"));
    _note->setProperty("themeRole", QStringLiteral("fieldInput"));
    _note->setPlaceholderText(QStringLiteral("Observação do item (ex: sem cebola)"));
    // Connected after the field got its starting text, so only later changes are written back. The
    // shared line is current after every keystroke and needs no separate save step.
    connect(_note, &QLineEdit::textChanged, this,
            [this](const QString& text) { _line->noteInput = text; });
    column->addWidget(_note);
    // Has to come last, since it uses the quantity label and the choices layout created above.
    refresh();
}

EditItemCardWidget::~EditItemCardWidget() = default;

void EditItemCardWidget::refresh() {
    _quantity->setText(QString::number(_line->quantity));
    if (!_line->foodId) return;
    const QString key = choicesKey(*_line);
    // Leaves the existing widgets in place when nothing shown there changed. Going from 1 to 2
    // units, for example, alters only the quantity label, because the line's own quantity is not
    // part of the key.
    if (key == _shownChoices) return;
    _shownChoices = key;
    rebuildChoices();
}

void EditItemCardWidget::rebuildChoices() {
    clearLayout(_choicesLayout);
    // While the line is resolving, the loading text stands alone. The flag is part of the key, so
    // the first refresh() after it turns false replaces this text with the chips.
    if (_line->resolving) {
        _choicesLayout->addWidget(
            themedLabel(QStringLiteral("Carregando complementos e variações..."),
                        {"secondaryText", 12, QFont::Normal, TextWrap::words}, _choices,
                        QStringLiteral("editItemLoading")));
        return;
    }
    auto* row = new QHBoxLayout;
    auto* chips = new QWidget(_choices);
    chips->setObjectName(QStringLiteral("editItemChoices"));
    auto* flow = new FlowLayout(6, 4, chips);
    if (_line->orderAddOns.isEmpty() && _line->currentVariationLabel.isEmpty()) {
        flow->addWidget(themedLabel(QStringLiteral("Sem complementos ou variações"),
                                    {"secondaryText", 12, QFont::Normal, TextWrap::none}, chips));
    } else {
        if (!_line->currentVariationLabel.isEmpty())
            flow->addWidget(choiceChip(_line->currentVariationLabel, chips));
        for (const AddOn& addOn : _line->orderAddOns) {
            QString text = addOn.name.value_or(QString());
            // The count appears from two up: one "Bacon" reads "Bacon", three read "Bacon x3".
            if (addOn.quantity >= 2) text += QStringLiteral(" x") + QString::number(addOn.quantity);
            flow->addWidget(choiceChip(text, chips));
        }
    }
    row->addWidget(chips, 1);
    auto* edit = new QPushButton(MaterialIcons::tune + QStringLiteral("  Editar"), _choices);
    edit->setObjectName(QStringLiteral("editItemOptions"));
    edit->setProperty("themeRole", QStringLiteral("textButton"));
    // The label holds an icon glyph and plain text in one string, so its font has to cover both.
    edit->setFont(AppFonts::withIconMarks(robotoRegular(13)));
    edit->setCursor(Qt::PointingHandCursor);
    // Stays correct between rebuilds because hasOptions() is one of the flags in the key.
    edit->setEnabled(_line->hasOptions());
    connect(edit, &QPushButton::clicked, this, [this] { _actions.editOptions(); });
    row->addWidget(edit, 0, Qt::AlignTop);
    _choicesLayout->addLayout(row);
    if (_line->hasUnresolvedAddOns)
        _choicesLayout->addWidget(
            themedLabel(QStringLiteral("Um ou mais complementos antigos não existem mais no "
                                       "catálogo e não puderam ser recuperados."),
                        {"warningIcon", 12, QFont::Normal, TextWrap::words}, _choices,
                        QStringLiteral("editItemUnresolved")));
}
