/*
 * Builds a dialog whose option rows and keys all act on one CostKeypad, made from the receipt line
 * and owned by the dialog. A press ends in select, press or backspace; each changes the keypad and
 * then calls showValues, which copies the keypad's state to the radio buttons and labels. The
 * widgets therefore hold no values of their own. The line itself is not written here: confirm
 * passes the keypad to the callback, which decides what to do with it.
 */
#include "features/stock/widgets/cost_line_editor_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "common/widgets/dialog_frame.h"
#include "common/widgets/themed_button.h"
#include "features/stock/helpers/cost_price_rules.h"
#include "features/stock/widgets/cost_line_parts.h"
#include "features/stock/widgets/manual_entry_card_parts.h"
#include "features/stock/widgets/stock_elided_label.h"
#include "helper/navigation/navigation.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/money_text.h"

namespace {

// A press anywhere on an option chooses it, as a press on its radio button does.
class CostOptionRow final : public QWidget {
public:
    CostOptionRow(std::function<void()> onPress, QWidget* parent)
        : QWidget(parent), _onPress(std::move(onPress)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The caption and value labels leave mouse presses unhandled, so those arrive here too.
    // Accepting the event stops it from travelling on to the widgets behind the row. The button is
    // not checked, so a right press chooses as well.
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        _onPress();
    }

private:
    // Called without a check, so the row must be given a callable; an empty std::function would
    // throw.
    std::function<void()> _onPress;
};

// The name is also the stem for the parts of the row: the sale option has costOptionSale for the
// row, costOptionSaleRadio for its radio button and costOptionSaleValue for its label.
const char* costFieldName(CostKeypad::Field field) {
    switch (field) {
        case CostKeypad::Field::sale:
            return "costOptionSale";
        case CostKeypad::Field::margin:
            return "costOptionMargin";
        case CostKeypad::Field::other:
            return "costOptionOther";
    }
    return "";
}

}  // namespace

CostLineEditorDialog::CostLineEditorDialog(const ManualEntryLine& line,
                                           std::function<void(const CostKeypad&)> onConfirm,
                                           QWidget* parent)
    : QWidget(parent), _keypad(line), _onConfirm(std::move(onConfirm)) {
    QVBoxLayout* frame = DialogFrame::setUp(this, "costLineEditorDialog");
    frame->setContentsMargins(0, 0, 0, 0);
    // Filled in by scrollColumn through its last argument and usable only after that call.
    QVBoxLayout* column = nullptr;
    QScrollArea* scroll =
        ManualEntryCardParts::scrollColumn(this, "costLineEditorScroll", "sharedDialog", column);
    QWidget* content = scroll->widget();
    // sizeHint finds the content by this name; with another name here the dialog would fall back
    // to its fixed height.
    content->setObjectName(QStringLiteral("costLineEditorContent"));
    column->setContentsMargins(20, 20, 20, 16);
    column->setSpacing(8);
    auto* name = new StockElidedLabel(line.product.name, 2, content);
    name->setObjectName(QStringLiteral("costLineEditorName"));
    name->setProperty("themeRole", QStringLiteral("bodyText"));
    name->setFont(robotoBold(16));
    column->addWidget(name);
    column->addWidget(CostLineParts::costCell(line, true, content));
    column->addSpacing(4);
    // The three rows are created as children of the dialog and move to the column's widget when
    // they are added.
    column->addWidget(buildOption(CostKeypad::Field::sale, QStringLiteral("P - Preço de venda")));
    column->addWidget(buildOption(CostKeypad::Field::margin, QStringLiteral("M - Margem")));
    column->addWidget(buildOption(CostKeypad::Field::other, QStringLiteral("O - Outros custos")));
    column->addSpacing(4);
    column->addWidget(buildKeypad());
    column->addWidget(buildActions());
    frame->addWidget(scroll);
    // Comes last because the value labels are created empty and no radio button is checked until
    // this runs.
    showValues();
}

CostLineEditorDialog::~CostLineEditorDialog() = default;

QWidget* CostLineEditorDialog::buildOption(CostKeypad::Field field, const QString& label) {
    auto* row = new CostOptionRow([this, field] { select(field); }, this);
    row->setObjectName(QLatin1String(costFieldName(field)));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(8);
    Option option{field};
    // Each radio button is alone in its row, so Qt's exclusivity among siblings does not link the
    // three. It is showValues that checks one and unchecks the others.
    option.radio = new QRadioButton(row);
    option.radio->setObjectName(QLatin1String(costFieldName(field)) + QStringLiteral("Radio"));
    // Uses clicked, not toggled: setChecked in showValues emits no clicked, so refreshing the
    // buttons does not call select again.
    connect(option.radio, &QRadioButton::clicked, this, [this, field] { select(field); });
    layout->addWidget(option.radio);
    auto* caption = new QLabel(label, row);
    caption->setProperty("themeRole", QStringLiteral("secondaryText"));
    caption->setFont(robotoRegular(12));
    layout->addWidget(caption);
    layout->addStretch(1);
    option.value = new QLabel(row);
    option.value->setObjectName(QLatin1String(costFieldName(field)) + QStringLiteral("Value"));
    option.value->setFont(robotoBold(20));
    layout->addWidget(option.value);
    // The list stores a copy, so both pointers must be set before this line.
    _options.append(option);
    return row;
}

QWidget* CostLineEditorDialog::buildKeypad() {
    auto* pad = new QWidget(this);
    pad->setObjectName(QStringLiteral("costKeypad"));
    auto* grid = new QGridLayout(pad);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    const QStringList keys{QStringLiteral("1"),  QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("4"),  QStringLiteral("5"), QStringLiteral("6"),
                           QStringLiteral("7"),  QStringLiteral("8"), QStringLiteral("9"),
                           QStringLiteral("00"), QStringLiteral("0")};
    for (int i = 0; i < keys.size(); ++i) {
        // A copy per turn of the loop, which the click handler below captures by value.
        const QString text = keys.at(i);
        QPushButton* key = themedButton(text, "greyButton", pad, QStringLiteral("costKey_") + text);
        key->setFont(robotoBold(18));
        key->setMinimumHeight(46);
        connect(key, &QPushButton::clicked, this, [this, text] { press(text); });
        // Fills three columns row by row: "4" is index 3 and goes to row 1, column 0; "00" is
        // index 9 and "0" index 10, which take columns 0 and 1 of row 3.
        grid->addWidget(key, i / 3, i % 3);
        _keys.append(key);
    }
    _backspace = themedButton(MaterialIcons::arrowBack, "greyButton", pad, "costKeyBackspace");
    _backspace->setFont(AppFonts::iconFont(22));
    _backspace->setMinimumHeight(46);
    _backspace->setToolTip(QStringLiteral("Apagar"));
    connect(_backspace, &QPushButton::clicked, this, &CostLineEditorDialog::backspace);
    // The cell left free by the eleven keys of the loop. This key is not in _keys, so key() does
    // not find it.
    grid->addWidget(_backspace, 3, 2);
    return pad;
}

QWidget* CostLineEditorDialog::buildActions() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 8, 0, 0);
    row->setSpacing(10);
    _cancel = themedButton(QStringLiteral("CANCELAR"), "greyButton", bar, "costLineCancel");
    _cancel->setMinimumHeight(42);
    connect(_cancel, &QPushButton::clicked, this, [this] { Navigation::closeView(this, false); });
    row->addWidget(_cancel, 1);
    _confirm = themedButton(QStringLiteral("CONFIRMAR"), "primaryButton", bar, "costLineConfirm");
    _confirm->setMinimumHeight(42);
    connect(_confirm, &QPushButton::clicked, this, &CostLineEditorDialog::confirm);
    row->addWidget(_confirm, 1);
    return bar;
}

// Formats the keypad's current state, not the label's text, so the result is right even before
// showValues has run. The sale price is money, the other two are percentages.
QString CostLineEditorDialog::shownValue(CostKeypad::Field field) const {
    switch (field) {
        case CostKeypad::Field::sale:
            return brazilianMoney(_keypad.sale());
        case CostKeypad::Field::margin:
            return CostPriceRules::number(_keypad.margin()) + u'%';
        case CostKeypad::Field::other:
            return CostPriceRules::number(_keypad.otherPct()) + u'%';
    }
    return QString();
}

// Null when no row was built for the field.
QRadioButton* CostLineEditorDialog::option(CostKeypad::Field field) const {
    for (const Option& o : _options)
        if (o.field == field) return o.radio;
    return nullptr;
}

// Matches the whole text, so "0" and "00" are told apart; a text that is on no key gives null.
QPushButton* CostLineEditorDialog::key(const QString& text) const {
    for (QPushButton* k : _keys)
        if (k->text() == text) return k;
    return nullptr;
}

void CostLineEditorDialog::showValues() {
    for (const Option& o : _options) {
        const bool chosen = o.field == _keypad.selected();
        o.radio->setChecked(chosen);
        o.value->setText(shownValue(o.field));
        o.value->setProperty("themeRole",
                             chosen ? QStringLiteral("primaryText") : QStringLiteral("bodyText"));
        // A style sheet does not look at a changed property by itself. Without unpolish and polish
        // the value would keep the colour it had before the choice moved.
        o.value->style()->unpolish(o.value);
        o.value->style()->polish(o.value);
    }
}

// Moves the keypad's target, so the keys pressed from now on go to this field. The refresh also
// brings the radio button in line when the press was on the row.
void CostLineEditorDialog::select(CostKeypad::Field field) {
    _keypad.select(field);
    showValues();
}

// The text is passed on whole, so "00" reaches the keypad as one press and not as two.
void CostLineEditorDialog::press(const QString& key) {
    _keypad.press(key);
    showValues();
}

void CostLineEditorDialog::backspace() {
    _keypad.backspace();
    showValues();
}

void CostLineEditorDialog::confirm() {
    // Runs before the view closes, since it gets a reference to a member of this dialog. Without a
    // callback the dialog still closes with true.
    if (_onConfirm) _onConfirm(_keypad);
    Navigation::closeView(this, true);
}

QSize CostLineEditorDialog::sizeHint() const {
    const QWidget* content = findChild<QWidget*>(QStringLiteral("costLineEditorContent"));
    // The width is fixed and the height follows the content plus 4: a content of 500 gives 380 by
    // 504. The 560 serves only when the content is not found.
    return {dialogWidth, content ? content->sizeHint().height() + 4 : 560};
}
