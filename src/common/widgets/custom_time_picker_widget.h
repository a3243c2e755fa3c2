#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class TimePicker;

// A labelled box showing a time of day in the configured clock format; a tap asks the time
// picker of the container for a new one, starting at the present time. Times travel as "HH:mm".
// The box keeps its own copy of the time from its first build on.
class CustomTimePickerWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomTimePickerWidget)

public:
    static constexpr int boxHeight = 50;

    // picker: the dialog a tap opens; none opens nothing.
    CustomTimePickerWidget(const QString& title, const std::optional<QString>& time,
                           std::function<void(const QString&)> onTimeChanged, TimePicker* picker,
                           QWidget* parent = nullptr);
    ~CustomTimePickerWidget() override;

    std::optional<QString> time() const { return _time; }
    QString shownText() const;
    QLabel* timeLabel() const { return _text; }
    QLabel* titleLabel() const { return _title; }

    // What a tap does: ask, then show and report the time chosen.
    QCoro::Task<> pickTime();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    std::function<void(const QString&)> _onTimeChanged;
    std::optional<QString> _time;
    QWidget* _box = nullptr;
    QLabel* _title = nullptr;
    QLabel* _text = nullptr;
    bool _asking = false;
    TimePicker* _picker;
};
