/*
 * Lets the user pick a day from a calendar in a dialog and returns it to the awaiting caller. The
 * dialog closes itself through the navigator, with a date when one is confirmed and without one on
 * cancel; pickDate() awaits that result and checks its type to tell the two apart.
 */
#include "platform/widgets/dialog_date_picker.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "helper/navigation/navigation.h"

namespace {

class DatePickerDialog final : public QWidget {
public:
    DatePickerDialog(QDate initial, QDate first, QDate last) {
        setObjectName(QStringLiteral("datePickerDialog"));
        setProperty("themeRole", QStringLiteral("dialog"));
        setAttribute(Qt::WA_StyledBackground);
        auto* column = new QVBoxLayout(this);
        auto* calendar = new QCalendarWidget(this);
        calendar->setObjectName(QStringLiteral("datePickerCalendar"));
        // The range comes before the selection because the calendar keeps its selected date within
        // the range in force.
        calendar->setDateRange(first, last);
        calendar->setSelectedDate(initial);
        calendar->setGridVisible(false);
        column->addWidget(calendar);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        auto* cancel = new QPushButton(QStringLiteral("Cancelar"), this);
        cancel->setProperty("themeRole", QStringLiteral("textButton"));
        connect(cancel, &QPushButton::clicked, this, [this] { Navigation::closeView(this); });
        row->addWidget(cancel);
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("datePickerOk"));
        ok->setProperty("themeRole", QStringLiteral("textButton"));
        connect(ok, &QPushButton::clicked, this,
                [this, calendar] { Navigation::closeView(this, calendar->selectedDate()); });
        // Double-clicking a day or pressing Enter on it confirms at once, without the OK button.
        connect(calendar, &QCalendarWidget::activated, this,
                [this](QDate date) { Navigation::closeView(this, date); });
        row->addWidget(ok);
        column->addLayout(row);
    }
};

}  // namespace

QCoro::Task<std::optional<QDate>> DialogDatePicker::pickDate(QDate initial, QDate first,
                                                             QDate last) {
    QCoro::Task<QVariant> picking = Navigation::showView(ViewKind::dialog, [initial, first, last] {
        return new DatePickerDialog(initial, first, last);
    });
    const QVariant answer = co_await std::move(picking);
    // The type comparison is exact: an empty answer fails it, and so would text that merely looks
    // like a date.
    if (answer.metaType() != QMetaType::fromType<QDate>()) co_return std::nullopt;
    co_return answer.toDate();
}
