// The fees section of the table settings sheet: its form, the list of fees and their commands.

#include "features/table/screens/table_settings_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/switch_button_widget.h"
#include "common/widgets/themed_label.h"
#include "features/table/controllers/table_controller.h"
#include "features/table/helpers/table_order_rules.h"
#include "features/table/helpers/table_settings_rules.h"
#include "features/table/widgets/captioned_primary_button.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

// ---- fees ------------------------------------------------------------------------------------

QWidget* TableSettingsScreen::_buildFeesSection() {
    // _sectionCard sets this pointer through its last argument; it is the layout inside the card
    // that the rest of the section goes into.
    QVBoxLayout* content = nullptr;
    _feesCard = _sectionCard(MaterialIcons::payments, QStringLiteral("Taxas"),
                             QStringLiteral("tableSettingsFees"), content);
    content->addWidget(
        themedLabel(QStringLiteral("Configure taxas para serem aplicadas na hora do "
                                   "pagamento.\nTaxas obrigatórias são sempre incluídas."),
                    {"secondaryText", 13, QFont::Normal, TextWrap::words}, _feesCard));
    content->addWidget(buildFeeForm());
    // Left empty here; rebuildFees fills it and may do so again at a later time, which is why the
    // layout is kept as a field.
    _feesList = new QVBoxLayout;
    _feesList->setSpacing(6);
    content->addLayout(_feesList);
    return _feesCard;
}

// Creates the fields that setFeeType, _onFeeAmountChanged and onAddFee work on, so it has to run
// before any of them.
QWidget* TableSettingsScreen::buildFeeForm() {
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(themedLabel(QStringLiteral("Nome da taxa"),
                                  {"secondaryText", 12, QFont::Normal, TextWrap::words}, form));
    _feeName = new QLineEdit(form);
    _feeName->setObjectName(QStringLiteral("feeName"));
    _feeName->setPlaceholderText(QStringLiteral("Ex.: Taxa de serviço"));
    _feeName->setMinimumHeight(40);
    column->addWidget(_feeName);

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    // Makes one half of the R$ / % choice. The button has no text of its own, as glyph and caption
    // are child labels in different fonts; the accessible name therefore carries the text.
    const auto segment = [form](const QString& glyph, const QString& text, const char* name) {
        auto* button = new QPushButton(form);
        button->setObjectName(QString::fromLatin1(name));
        button->setProperty("themeRole", QStringLiteral("segment"));
        button->setCheckable(true);
        button->setMinimumSize(64, 40);
        button->setAccessibleName(text);
        auto* line = new QHBoxLayout(button);
        line->setContentsMargins(8, 0, 8, 0);
        line->setSpacing(4);
        auto* icon = new QLabel(glyph, button);
        icon->setFont(AppFonts::iconFont(18));
        // The labels cover the button, so they let the mouse through and the click reaches it.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* caption = new QLabel(text, button);
        caption->setFont(robotoBold(14));
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(icon);
        line->addWidget(caption);
        return button;
    };
    _typeValue = segment(MaterialIcons::attachMoney, QStringLiteral("R$"), "feeTypeValue");
    _typePercent = segment(MaterialIcons::percent, QStringLiteral("%"), "feeTypePercent");
    // A click on a checkable button flips it first, so a click on the chosen segment would leave
    // neither checked. The handler runs setFeeType, which sets both states again and keeps exactly
    // one checked.
    connect(_typeValue, &QPushButton::clicked, this, [this] { setFeeType(TableFeeType::value); });
    connect(_typePercent, &QPushButton::clicked, this,
            [this] { setFeeType(TableFeeType::percent); });
    row->addWidget(_typeValue);
    row->addWidget(_typePercent);
    auto* amountColumn = new QVBoxLayout;
    amountColumn->setSpacing(2);
    _feeAmountLabel = themedLabel(QStringLiteral("Valor"),
                                  {"secondaryText", 12, QFont::Normal, TextWrap::words}, form);
    _feeAmountLabel->setObjectName(QStringLiteral("feeAmountLabel"));
    _feeAmount = new QLineEdit(form);
    _feeAmount->setObjectName(QStringLiteral("feeAmount"));
    _feeAmount->setAlignment(Qt::AlignCenter);
    _feeAmount->setMinimumHeight(40);
    // textChanged also fires for text set by code, so the mask handler runs for its own setText
    // and for each clear.
    connect(_feeAmount, &QLineEdit::textChanged, this,
            [this](const QString& t) { _onFeeAmountChanged(t); });
    amountColumn->addWidget(_feeAmountLabel);
    amountColumn->addWidget(_feeAmount);
    row->addLayout(amountColumn, 1);
    column->addLayout(row);

    // A holder of its own keeps the switch's place in the form, since setFeeType takes the switch
    // out and puts a new one in.
    _requiredHolder = new QVBoxLayout;
    column->addLayout(_requiredHolder);
    column->addWidget(themedLabel(QStringLiteral("Quando ativa, sempre incluída no pagamento e não "
                                                 "pode ser desmarcada."),
                                  {"secondaryText", 12, QFont::Normal, TextWrap::words}, form));
    _addFee = captionedPrimaryButton(MaterialIcons::add, QStringLiteral("Adicionar Taxa"), "addFee",
                                     form);
    connect(_addFee, &QPushButton::clicked, this, [this] { onAddFee(); });
    column->addWidget(_addFee);
    // Has to come last: it touches both segments, the amount label, the amount field and the
    // holder, and it also creates the required switch, which does not exist before this call.
    setFeeType(TableFeeType::value);
    return form;
}

// Brings the whole form in line with the type: segments, label, input rules and switch. It may be
// called with the current type, which keeps the typed amount but still renews the switch; onAddFee
// relies on that.
void TableSettingsScreen::setFeeType(TableFeeType type) {
    const bool changed = type != _feeType;
    _feeType = type;
    _typeValue->setChecked(type == TableFeeType::value);
    _typePercent->setChecked(type == TableFeeType::percent);
    // Qt does not restyle a widget when a property used in a style sheet selector changes, so each
    // segment is unpolished and polished again to pick up the new "selected" value.
    for (QPushButton* b : {_typeValue, _typePercent}) {
        b->setProperty("selected", b->isChecked());
        b->style()->unpolish(b);
        b->style()->polish(b);
    }
    _feeAmountLabel->setText(type == TableFeeType::value ? QStringLiteral("Valor")
                                                         : QStringLiteral("% "));
    // Both patterns allow the same characters, digits, dot and comma, and also an empty field.
    // What differs between the types is the keyboard hint and, in _onFeeAmountChanged, the mask.
    if (type == TableFeeType::value) {
        _feeAmount->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9.,]*")), _feeAmount));
        _feeAmount->setInputMethodHints(Qt::ImhDigitsOnly);
    } else {
        _feeAmount->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9,.]*")), _feeAmount));
        _feeAmount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    // The field is emptied only on a real change, so an amount typed as money is not taken for a
    // percentage. `_feeType` is already the new type by now, and the textChanged sent by this
    // clear is handled under it.
    if (changed) _feeAmount->clear();
    // The required switch shows the flag the sheet keeps: built again when it changes.
    clearLayout(_requiredHolder);
    // The callback flips only the kept flag, and the switch takes its starting state from it. A
    // flag changed elsewhere, as in onAddFee, therefore shows only after the switch is built
    // again.
    _requiredSwitch = new SwitchButtonWidget(
        MaterialIcons::lock, QStringLiteral("Obrigatória"),
        [this] { _feeRequired = !_feeRequired; }, _feeRequired);
    _requiredSwitch->setObjectName(QStringLiteral("feeRequiredSwitch"));
    _requiredSwitch->setEnabled(canEdit());
    _requiredHolder->addWidget(_requiredSwitch);
}

// Rewrites the amount as it is typed, for money only; a percentage stays as entered. setText calls
// this method a second time with the masked text, and the equality test ends it there.
// maskedAmount must therefore return its own result unchanged, or the calls would not stop.
void TableSettingsScreen::_onFeeAmountChanged(const QString& text) {
    if (_feeType != TableFeeType::value) return;
    const QString masked = TableSettingsRules::maskedAmount(text);
    if (masked == text) return;
    _feeAmount->setText(masked);
    // The mask can change the length of the text, so the cursor is put at the end, where typing
    // goes on.
    _feeAmount->setCursorPosition(masked.size());
}

// Draws the list anew from the controller's current fees. The old rows go first, so with no fees
// left the section ends up without heading or rows. `editable` only decides whether the buttons of
// the rows respond.
void TableSettingsScreen::rebuildFees(bool editable) {
    clearLayout(_feesList);
    const QList<TableFee> fees = _deps.tables->tableFees();
    if (fees.isEmpty()) return;
    // Made without a parent; adding it to the layout gives it one.
    QLabel* heading = themedLabel(QStringLiteral("Taxas configuradas (%1)").arg(fees.size()),
                                  {"bodyText", 14, QFont::Bold, TextWrap::words}, nullptr);
    heading->setObjectName(QStringLiteral("configuredFeesHeading"));
    _feesList->addWidget(heading);
    for (const TableFee& fee : fees) _feesList->addWidget(feeRow(fee, editable));
}

// Two flags shape the row independently: `isDefault` sets the tint, the badge and the filled star,
// `required` sets the lock glyph and the word in the detail line.
QWidget* TableSettingsScreen::feeRow(const TableFee& fee, bool editable) {
    auto* row = new QFrame;
    row->setObjectName(QStringLiteral("feeRow"));
    // The default fee's row is tinted.
    row->setProperty("themeRole",
                     fee.isDefault ? QStringLiteral("primarySurface") : QStringLiteral("card"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(10, 6, 6, 6);
    line->setSpacing(10);
    // On the tinted row of the default fee the accent colour would not show.
    line->addWidget(glyphLabel(fee.required ? MaterialIcons::lock : MaterialIcons::toggleOn,
                               fee.isDefault ? "bodyText" : "accentIcon", 20, row,
                               Qt::AlignLeft | Qt::AlignVCenter));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* nameLine = new QHBoxLayout;
    QLabel* name = themedLabel(fee.name, {"bodyText", 14, QFont::Bold, TextWrap::words}, row);
    name->setObjectName(QStringLiteral("feeRowName"));
    nameLine->addWidget(name);
    if (fee.isDefault) {
        QLabel* badge = themedLabel(QStringLiteral("Padrão"),
                                    {"accentBadge", 11, QFont::Bold, TextWrap::words}, row);
        badge->setObjectName(QStringLiteral("feeDefaultBadge"));
        // Overrides the wrapping asked for just above, so the badge stays on one line beside a
        // long name.
        badge->setWordWrap(false);
        nameLine->addWidget(badge);
    }
    // Takes up the spare width, so the badge stands right after the name and not at the far edge.
    nameLine->addStretch(1);
    texts->addLayout(nameLine);
    QLabel* detail =
        themedLabel(TableOrderRules::feeAmountLabel(fee) + QStringLiteral(" • ") +
                        (fee.required ? QStringLiteral("Obrigatória") : QStringLiteral("Opcional")),
                    {"secondaryText", 12, QFont::Normal, TextWrap::words}, row);
    detail->setObjectName(QStringLiteral("feeRowDetail"));
    texts->addWidget(detail);
    line->addLayout(texts, 1);
    QToolButton* star =
        glyphToolButton(fee.isDefault ? MaterialIcons::star : MaterialIcons::starBorder,
                        "iconButton", 22, row, "feeStar");
    QToolButton* remove =
        glyphToolButton(MaterialIcons::deleteOutline, "iconButton", 22, row, "feeDelete");
    star->setEnabled(editable);
    remove->setEnabled(editable);
    // The fee is captured by value: rebuildFees passes an element of its local list, which is gone
    // long before a click.
    connect(star, &QToolButton::clicked, this, [this, fee] { onFeeStar(fee); });
    connect(remove, &QToolButton::clicked, this, [this, fee] { onFeeDelete(fee); });
    line->addWidget(star);
    line->addWidget(remove);
    return row;
}

// Checks the form, starts the command, then resets the form. An error leaves what was typed in
// place, so it can be corrected.
void TableSettingsScreen::onAddFee() {
    const QString name = _feeName->text().trimmed();
    if (const std::optional<QString> error =
            TableSettingsRules::feeFormError(name, _feeAmount->text(), _feeType)) {
        _showSnackbar(*error, true);
        return;
    }
    // The optional is dereferenced without a test, which holds as long as feeFormError reports
    // each amount that parseFeeAmount cannot read. The two have to be kept in step.
    const double amount = *TableSettingsRules::parseFeeAmount(_feeAmount->text(), _feeType);
    runDetached(_deps.tables->addTableFee(name, _feeRequired, _feeType, amount),
                QStringLiteral("adicionar taxa"));
    // The reset comes after the call above, which still needs the required flag and the type.
    _feeName->clear();
    _feeAmount->clear();
    _feeRequired = false;
    // Called with the unchanged type to build the switch again, now off because the flag was just
    // set to false. The chosen type stays for the next fee.
    setFeeType(_feeType);
    _showSnackbar(QStringLiteral("Taxa \"%1\" adicionada.").arg(name));
}

// Works as a toggle: the star of the default fee clears the default, the star of another fee tries
// to make that one the default. The second way awaits the controller, because the message depends
// on its answer.
void TableSettingsScreen::onFeeStar(const TableFee& fee) {
    if (fee.isDefault) {
        runDetached(_deps.tables->clearDefaultFee(), QStringLiteral("taxa padrão"));
        _showSnackbar(QStringLiteral("Taxa padrão removida."));
        return;
    }
    QPointer<TableSettingsScreen> self(this);
    // What the coroutine needs comes in as parameters and not as captures. The lambda object is a
    // temporary that dies at the end of this statement, and captures would die with it, while
    // parameters are copied into the coroutine's frame.
    runDetached(
        [](QPointer<TableSettingsScreen> sheet, TableController* tables,
           TableFee chosen) -> QCoro::Task<> {
            const bool done = co_await tables->setDefaultFee(chosen.id);
            // The sheet may have been closed during the wait; the QPointer is then null and no
            // message is shown.
            if (!sheet) co_return;
            if (done)
                sheet->_showSnackbar(
                    QStringLiteral("\"%1\" definida como taxa padrão.").arg(chosen.name));
            else
                sheet->_showSnackbar(
                    QStringLiteral("Somente uma taxa chamada \"Taxa de serviço\" pode "
                                   "ser definida como padrão."),
                    true);
        }(self, _deps.tables, fee),
        QStringLiteral("taxa padrão"));
}

// Starts the removal at once, without a question first, and shows the message without waiting for
// the command to end.
void TableSettingsScreen::onFeeDelete(const TableFee& fee) {
    runDetached(_deps.tables->removeTableFee(fee.id), QStringLiteral("remover taxa"));
    _showSnackbar(QStringLiteral("Taxa \"%1\" removida.").arg(fee.name));
}
