/*
 * Supplies the building blocks of the fiscal forms: labelled inputs, a state drop-down, a row that
 * folds when narrow, an eliding label, a notice box and the NCM field. fieldDecoration is the
 * common step that gives the inputs their theme role, height, hint and trailing element. The
 * composite widgets take the widgets handed to them as children, so Qt's parent chain deletes
 * them. User edits leave through callbacks, while values set from code do not trigger them.
 */
#include "features/fiscal/widgets/fiscal_form_widgets.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/line_edit_formatting.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/ncm_input_formatter.h"

// The drop-down is filled from this list and its index is used to read it back, so position is the
// link between the two.
const QStringList& fiscalUfCodes() {
    static const QStringList codes{"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                   "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                   "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    return codes;
}

// Works on three kinds of widget: a line edit takes the spacing as text margins, a combo box takes
// only the hint, and any other field gets the spacing through the row made for its trailing
// element. With an inner spacing of 16 and a trailing element, a line edit's margins are 4 on the
// left and 4 + 28 = 32 on the right, which keeps the text clear of that element.
void fieldDecoration(QWidget* field, std::optional<int> innerSpacing, const QString& hintText,
                     QWidget* trailing) {
    field->setProperty("themeRole", QStringLiteral("fiscalField"));
    field->setAttribute(Qt::WA_StyledBackground);
    const int inner = innerSpacing.value_or(12);
    field->setContentsMargins(0, 0, 0, 0);
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        // The style's padding gives the 12 of every side; only a wider spacing or a trailing
        // element adds to it.
        edit->setTextMargins(inner - 12, 0, inner - 12 + (trailing ? 28 : 0), 0);
        if (!hintText.isEmpty()) edit->setPlaceholderText(hintText);
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        if (!hintText.isEmpty()) combo->setPlaceholderText(hintText);
    }
    if (trailing) {
        // A row already on the field is reused with its own margins and contents. Otherwise the
        // field must have no layout, since a widget takes just one; the new row's stretch pushes
        // the element to the far end.
        auto* row = qobject_cast<QHBoxLayout*>(field->layout());
        if (!row) {
            row = new QHBoxLayout(field);
            row->setContentsMargins(inner, 0, 6, 0);
            row->addStretch(1);
        }
        trailing->setParent(field);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    field->setMinimumHeight(40);
}

FieldLabel::FieldLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setFont(robotoMedium(12));
    setProperty("themeRole", QStringLiteral("bodyText"));
    setTextFormat(Qt::PlainText);
}

FieldLabel::~FieldLabel() = default;

LabeledTextField::LabeledTextField(const QString& label, QLineEdit* field,
                                   std::function<void(const QString&)> onChanged, QWidget* trailing,
                                   bool readOnly, QWidget* parent)
    : QWidget(parent), _field(field) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new FieldLabel(label, this));
    column->addSpacing(6);
    // The field becomes this widget's child and is deleted with it, so the caller's pointer is
    // good only that long.
    field->setParent(this);
    field->setReadOnly(readOnly);
    fieldDecoration(field, std::nullopt, QString(), trailing);
    column->addWidget(field);
    // Only the user's edits count; a read-only field has none to report.
    if (onChanged && !readOnly)
        connect(field, &QLineEdit::textEdited, this,
                [onChanged = std::move(onChanged)](const QString& text) { onChanged(text); });
}

LabeledTextField::~LabeledTextField() = default;

// The callback gets the code in capitals as listed, and may be empty.
UfDropdownField::UfDropdownField(const std::optional<QString>& stateCode,
                                 std::function<void(const QString&)> onChanged, bool enabled,
                                 QWidget* parent)
    : QWidget(parent), _onChanged(std::move(onChanged)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new FieldLabel(QStringLiteral("UF"), this));
    column->addSpacing(6);
    _dropdown = new QComboBox(this);
    _dropdown->setObjectName(QStringLiteral("ufDropdown"));
    _dropdown->addItems(fiscalUfCodes());
    fieldDecoration(_dropdown);
    _dropdown->setEnabled(enabled);
    column->addWidget(_dropdown);
    setStateCode(stateCode);
    // activated fires only for the user's choice, so setStateCode moves the selection without
    // calling back and cannot cause a loop.
    connect(_dropdown, &QComboBox::activated, this, [this](int index) {
        if (_onChanged && index >= 0) _onChanged(fiscalUfCodes().at(index));
    });
}

UfDropdownField::~UfDropdownField() = default;

// "sp" is raised to "SP" and selects index 24; an unlisted code or none gives -1, which clears the
// selection.
void UfDropdownField::setStateCode(const std::optional<QString>& stateCode) {
    const qsizetype at = stateCode ? fiscalUfCodes().indexOf(stateCode->toUpper()) : -1;
    _dropdown->setCurrentIndex(static_cast<int>(at));
}

std::optional<QString> UfDropdownField::chosen() const {
    const int index = _dropdown->currentIndex();
    if (index < 0) return std::nullopt;
    return fiscalUfCodes().at(index);
}

// Missing flex factors are filled up with 1: three fields with {2} stretch as 2, 1, 1. The first
// arrangement is side by side, and the first resize corrects it if the row is narrow.
ResponsiveFieldRow::ResponsiveFieldRow(const QList<QWidget*>& fields, QList<int> flexFactors,
                                       QWidget* parent)
    : QWidget(parent), _fields(fields), _flex(std::move(flexFactors)) {
    while (_flex.size() < _fields.size()) _flex.append(1);
    for (QWidget* field : _fields) field->setParent(this);
    arrange(true);
}

ResponsiveFieldRow::~ResponsiveFieldRow() = default;

void ResponsiveFieldRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = event->size().width() >= wideFrom;
    // Rebuilt only when the width crosses wideFrom: going from 500 to 430 changes nothing, while
    // 419 stacks the fields.
    if (wide != _sideBySide) arrange(wide);
}

void ResponsiveFieldRow::arrange(bool sideBySide) {
    _sideBySide = sideBySide;
    // Deleting a layout leaves its widgets alive as children of this row. It has to go first,
    // because a widget that still has a layout refuses a new one.
    delete layout();
    auto* box =
        new QBoxLayout(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(sideBySide ? 10 : 15);
    for (qsizetype i = 0; i < _fields.size(); ++i)
        box->addWidget(_fields[i], sideBySide ? _flex[i] : 0,
                       sideBySide ? Qt::AlignTop : Qt::Alignment());
    // Stacked, the fields keep their 15 apart at the top; the rest of the height stays below.
    if (!sideBySide) box->addStretch(1);
}

// Draws in place of QLabel's own painting, so text() still returns the full string and only the
// drawn copy is shortened to the present width. Colour and font come from the label and follow the
// theme.
void FiscalElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    const QRect area = contentsRect();
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
}

// The returned box has the given parent; adding the text to its row reparents the label, and word
// wrap is forced on it.
QWidget* fiscalNoticeBox(const QString& icon, const QString& iconRole, const QString& boxRole,
                         QLabel* text, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setProperty("themeRole", boxRole);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    auto* sign = new QLabel(icon, box);
    sign->setFont(AppFonts::iconFont(18));
    sign->setProperty("themeRole", iconRole);
    row->addWidget(sign, 0, Qt::AlignTop);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    return box;
}

NcmLookupField ncmLookupField(const QString& label, const QString& editName,
                              const QString& lookupName, const QString& text,
                              std::function<void()> onLookup, QWidget* parent) {
    NcmLookupField out;
    out.edit = new QLineEdit(parent);
    out.edit->setObjectName(editName);
    out.edit->setInputMethodHints(Qt::ImhDigitsOnly);
    out.edit->setText(text);
    // Made without a parent: fieldDecoration, reached through LabeledTextField, puts it inside the
    // edit.
    out.lookup = new QToolButton;
    out.lookup->setObjectName(lookupName);
    out.lookup->setProperty("themeRole", QStringLiteral("iconButton"));
    out.lookup->setText(MaterialIcons::book);
    out.lookup->setFont(AppFonts::iconFont(20));
    out.lookup->setToolTip(QStringLiteral("Consultar tabela de códigos NCM"));
    out.lookup->setCursor(Qt::PointingHandCursor);
    QObject::connect(out.lookup, &QToolButton::clicked, out.lookup, std::move(onLookup));
    // No change callback is passed, so a caller that wants the text connects to the returned edit.
    out.field = new LabeledTextField(label, out.edit, {}, out.lookup, false, parent);
    // Attached after setText, so the initial text is not run through the formatter as typing.
    LineEditFormatting::attach(out.edit, {std::make_shared<NcmInputFormatter>()});
    return out;
}
