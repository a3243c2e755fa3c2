/*
 * Shows the controller's filters and passes the user's changes on, keeping no filter value of its
 * own. A tap either calls one of the screen's callbacks or sets the filter on the controller
 * directly. The handlers here do not call refresh(), which reads the controller again and rewrites
 * the pills, texts and icons, so the owner has to call it after a change.
 */
#include "features/stock/widgets/manual_entry_filter_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/custom_button_widget.h"
#include "features/stock/controllers/manual_entry_controller.h"
#include "features/stock/widgets/stock_filter_drawer.h"
#include "features/stock/widgets/stock_period_pills.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

// Style sheet rules that select on a property are not evaluated again when it changes, so the
// widget is unpolished and polished. That work is skipped when the value is already the same.
void entryRepolish(QWidget* widget, const char* property, const QVariant& value) {
    if (widget->property(property) == value) return;
    widget->setProperty(property, value);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

// An empty string stands for no date, which refresh() turns into the placeholder. The moment is
// formatted as it is, without a change of time zone.
QString entryDateText(const std::optional<QDateTime>& moment) {
    return moment ? QLocale::c().toString(*moment, QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

}  // namespace

// The preset's string fills both halves of a choice. The two callbacks hold the controller by
// reference, so it must outlive whatever keeps the binding.
StockPeriodPills::Binding manualEntryPeriods(ManualEntryController& controller) {
    StockPeriodPills::Binding binding;
    for (const QString& preset : ManualEntryController::presets())
        binding.choices.append({preset, preset});
    binding.chosen = [&controller] { return controller.periodPreset(); };
    binding.choose = [&controller](const QString& preset) { controller.setPeriodPreset(preset); };
    return binding;
}

// The three callbacks in actions must be set: the handlers call them without a check, and an empty
// std::function throws.
ManualEntryFilterPanel::ManualEntryFilterPanel(ManualEntryController& controller, Actions actions,
                                               QWidget* parent)
    : QWidget(parent), _controller(controller), _actions(std::move(actions)) {
    setObjectName(QStringLiteral("manualEntryFilters"));
    QVBoxLayout* column = stockFilterCard(this);
    // The widget the card's column is installed on; the pills, captions and filter button are made
    // as its children.
    QWidget* content = column->parentWidget();

    column->addWidget(stockFilterCaption(QStringLiteral("Período"), content));
    // Three to a row: the six side by side are wider than the panel.
    _pills = new StockPeriodPills(manualEntryPeriods(_controller), "panelPill_", 3, content);
    column->addWidget(_pills);

    // field() fills the button pointers through its reference parameters, so these calls have to
    // come before the connects below.
    column->addWidget(field(QStringLiteral("Data inicial"), _start, _startTrailing, "entryFrom"));
    column->addWidget(field(QStringLiteral("Data final"), _end, _endTrailing, "entryTo"));
    column->addWidget(
        field(QStringLiteral("Fornecedor"), _supplier, _supplierTrailing, "entrySupplier"));
    connect(_start, &QPushButton::clicked, this, [this] { _actions.pickDate(true); });
    connect(_end, &QPushButton::clicked, this, [this] { _actions.pickDate(false); });
    connect(_supplier, &QPushButton::clicked, this, [this] { _actions.pickSupplier(); });
    // The trailing button has two jobs, matching the icon refresh() gives it: with a date set it
    // shows a cross and clears the date, without one it shows a calendar and opens the picker, as
    // a tap on the field does. The end date and the supplier work the same way.
    connect(_startTrailing, &QToolButton::clicked, this, [this] {
        if (_controller.customFrom()) _controller.setCustomFrom(std::nullopt);
        else _actions.pickDate(true);
    });
    connect(_endTrailing, &QToolButton::clicked, this, [this] {
        if (_controller.customTo()) _controller.setCustomTo(std::nullopt);
        else _actions.pickDate(false);
    });
    connect(_supplierTrailing, &QToolButton::clicked, this, [this] {
        if (_controller.filterSupplier()) _controller.setFilterSupplier(std::nullopt);
        else _actions.pickSupplier();
    });

    column->addSpacing(6);
    _filter = new CustomButtonWidget(QStringLiteral("Filtrar"), [this] { _actions.filter(); },
                                     content);
    _filter->setObjectName(QStringLiteral("entryFilterButton"));
    _filter->setMinimumHeight(44);
    column->addWidget(_filter);
    column->addStretch(1);
    // field() leaves the buttons without text, so this first refresh() fills them.
    refresh();
}

ManualEntryFilterPanel::~ManualEntryFilterPanel() = default;

// The holder is made without a parent and gets one when the caller adds it to a layout. button and
// trailing are outputs: their former values are overwritten.
QWidget* ManualEntryFilterPanel::field(const QString& title, QPushButton*& button,
                                       QToolButton*& trailing, const char* name) {
    auto* holder = new QWidget;
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(stockFilterCaption(title, holder));
    button = new QPushButton(holder);
    button->setObjectName(QLatin1String(name));
    button->setProperty("themeRole", QStringLiteral("fiscalField"));
    button->setFont(robotoRegular(14));
    button->setMinimumHeight(44);
    button->setCursor(Qt::PointingHandCursor);
    // A layout inside the button lays the trailing button over its right end. The inner button
    // takes its own clicks, so clearing a filter does not also press the field.
    auto* inside = new QHBoxLayout(button);
    inside->setContentsMargins(0, 0, 6, 0);
    inside->addStretch(1);
    trailing = new QToolButton(button);
    // The name is derived from the field's: "entryFrom" gives "entryFromTrailing".
    trailing->setObjectName(QLatin1String(name) + QStringLiteral("Trailing"));
    trailing->setProperty("themeRole", QStringLiteral("iconButton"));
    trailing->setFont(AppFonts::iconFont(18));
    trailing->setCursor(Qt::PointingHandCursor);
    inside->addWidget(trailing);
    column->addWidget(button);
    return holder;
}

void ManualEntryFilterPanel::refresh() {
    _pills->refresh();
    const auto show = [](QPushButton* button, QToolButton* trailing, const QString& text,
                         const QString& placeholder, const QString& emptyIcon) {
        const bool empty = text.isEmpty();
        button->setText(empty ? placeholder : text);
        entryRepolish(button, "placeholder", empty);
        trailing->setText(empty ? emptyIcon : MaterialIcons::close);
    };
    show(_start, _startTrailing, entryDateText(_controller.customFrom()),
         QStringLiteral("dd/mm/aaaa"), MaterialIcons::calendarToday);
    show(_end, _endTrailing, entryDateText(_controller.customTo()), QStringLiteral("dd/mm/aaaa"),
         MaterialIcons::calendarToday);
    show(_supplier, _supplierTrailing,
         _controller.filterSupplier() ? _controller.filterSupplier()->name : QString(),
         QStringLiteral("Todos os fornecedores"), MaterialIcons::chevronRight);
}
