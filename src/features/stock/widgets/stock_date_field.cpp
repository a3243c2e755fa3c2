/*
 * Ties a masked line edit to a moment that lives elsewhere and is reached through the functions of
 * the binding. Typing goes out through edited() and typed(), while refresh() brings changes from
 * elsewhere back into the text. _shown remembers the moment last exchanged, so that refresh() does
 * not write over a text still being typed. The functions are called without a check, so all of
 * them must be set.
 */
#include "features/stock/widgets/stock_date_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/line_edit_formatting.h"
#include "features/stock/widgets/stock_filter_drawer.h"
#include "features/stock/widgets/stock_icon_button.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/date_time_mask_formatter.h"

StockDateField::StockDateField(Binding binding, const QString& name, QWidget* parent)
    : QWidget(parent), _binding(std::move(binding)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(stockFilterCaption(_binding.label, this));

    _input = new QLineEdit(this);
    _input->setObjectName(name);
    _input->setProperty("themeRole", QStringLiteral("fiscalField"));
    _input->setFont(robotoRegular(14));
    _input->setMinimumHeight(44);
    _input->setPlaceholderText(QStringLiteral("dd/mm/aaaa hh:mm"));
    _input->setInputMethodHints(Qt::ImhDigitsOnly);
    // Keeps the text clear of the buttons laid over the input: two of 34 and the right margin of 4
    // make 72.
    _input->setTextMargins(0, 0, 72, 0);
    LineEditFormatting::attach(_input, {std::make_shared<DateTimeMaskFormatter>()});
    // textEdited comes from the user's typing and not from setText(), so refresh() does not call
    // the binding back.
    connect(_input, &QLineEdit::textEdited, this, &StockDateField::edited);

    auto* buttons = new QHBoxLayout(_input);
    buttons->setContentsMargins(0, 0, 4, 0);
    buttons->setSpacing(0);
    buttons->addStretch(1);
    const QByteArray base = name.toLatin1();
    _clear = stockIconButton(MaterialIcons::close, QStringLiteral("Limpar"),
                             (base + "Clear").constData(), _input, 34);
    _clear->setFont(AppFonts::iconFont(18));
    // This tells only the owner; the text is emptied by the refresh() that follows.
    connect(_clear, &QToolButton::clicked, this, [this] { _binding.clear(); });
    buttons->addWidget(_clear);
    _calendar =
        stockIconButton(MaterialIcons::calendarToday, QStringLiteral("Escolher no calendário"),
                        (base + "Calendar").constData(), _input, 34);
    _calendar->setFont(AppFonts::iconFont(18));
    connect(_calendar, &QToolButton::clicked, this, [this] { _binding.pickOnCalendar(); });
    buttons->addWidget(_calendar);
    column->addWidget(_input);

    _shown = _binding.value();
    _input->setText(DateTimeMaskFormatter::format(_shown));
    _clear->setVisible(_shown.has_value());
}

StockDateField::~StockDateField() = default;

void StockDateField::edited() {
    const QString text = _input->text();
    if (text.isEmpty()) {
        _shown.reset();
        _binding.typed(std::nullopt);
        return;
    }
    const std::optional<QDateTime> moment = DateTimeMaskFormatter::parse(text);
    // An unfinished text leaves both _shown and the bound moment as they were.
    if (!moment) return;
    // Set before typed(), so a refresh() made during that call finds the same moment and leaves
    // the text and cursor alone.
    _shown = moment;
    _binding.typed(moment);
}

void StockDateField::refresh() {
    const std::optional<QDateTime> value = _binding.value();
    // Stands before the early return: after typing, _shown already equals the value, yet the
    // button must still appear or go.
    _clear->setVisible(value.has_value());
    if (value == _shown) return;
    _shown = value;
    const QString text = DateTimeMaskFormatter::format(value);
    if (_input->text() != text) _input->setText(text);
}
