/*
 * Asks for a time in a small dialog and hands it to the awaiting caller. Buttons and keys all end
 * in closeWith(), which passes the edited time or an invalid value to the navigator; pickTime()
 * awaits that value and maps whatever is not a valid time to nothing.
 */
#include "platform/widgets/dialog_time_picker.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "helper/navigation/navigation.h"
#include "theme/app_theme.h"
#include "util/messages.h"

namespace {

class TimeDialog final : public QWidget {
public:
    TimeDialog(QTime initial, bool use24HourFormat) {
        setObjectName(QStringLiteral("timePickerDialog"));
        setProperty("themeRole", QStringLiteral("dialog"));
        setAttribute(Qt::WA_StyledBackground);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(24, 20, 24, 12);
        auto* title = new QLabel(Messages::text(QStringLiteral("select_time")), this);
        title->setProperty("themeRole", QStringLiteral("bodyText"));
        title->setFont(robotoMedium(14));
        column->addWidget(title);
        // The format chosen below changes only the display: half past two in the afternoon reads
        // "14:30" in 24-hour form and "2:30 PM" in American English, and is the same QTime either
        // way.
        _edit = new QTimeEdit(initial, this);
        _edit->setObjectName(QStringLiteral("timePickerEdit"));
        // 24-hour hours when the configuration says so; else the language's own clock.
        _edit->setDisplayFormat(use24HourFormat ? QStringLiteral("HH:mm")
                                                : QLocale().timeFormat(QLocale::ShortFormat));
        _edit->setFont(robotoRegular(32));
        column->addWidget(_edit);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        auto* cancel = new QPushButton(Messages::text(QStringLiteral("cancel")), this);
        cancel->setObjectName(QStringLiteral("timePickerCancel"));
        cancel->setProperty("themeRole", QStringLiteral("textButton"));
        connect(cancel, &QPushButton::clicked, this, [this] { closeWith(QVariant()); });
        row->addWidget(cancel);
        auto* ok = new QPushButton(Messages::text(QStringLiteral("ok")), this);
        ok->setObjectName(QStringLiteral("timePickerOk"));
        ok->setProperty("themeRole", QStringLiteral("textButton"));
        connect(ok, &QPushButton::clicked, this, [this] { closeWith(_edit->time()); });
        row->addWidget(ok);
        column->addLayout(row);
    }
    QSize sizeHint() const override { return {320, 180}; }

protected:
    // Escape cancels and either Enter key confirms, so the dialog can be answered without the
    // mouse. These keys stop here; the others go on to the base class.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) return closeWith(QVariant());
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            return closeWith(_edit->time());
        QWidget::keyPressEvent(event);
    }

private:
    void closeWith(const QVariant& result) { Navigation::closeView(this, result); }
    // A member because both the OK button and the Enter keys read the time from it.
    QTimeEdit* _edit = nullptr;
};

}  // namespace

QCoro::Task<std::optional<QTime>> DialogTimePicker::pickTime(QTime initial, bool use24HourFormat) {
    ViewFactory factory = [initial, use24HourFormat]() -> QWidget* {
        return new TimeDialog(initial, use24HourFormat);
    };
    const QVariant answer = co_await Navigation::showView(ViewKind::dialog, factory);
    // Cancelling gives an invalid variant. Being convertible is not enough, since text also counts
    // as convertible to a time: "abc" would pass here and become an invalid time, which the next
    // check turns away.
    if (!answer.isValid() || !answer.canConvert<QTime>()) co_return std::nullopt;
    const QTime time = answer.toTime();
    if (!time.isValid()) co_return std::nullopt;
    co_return time;
}
