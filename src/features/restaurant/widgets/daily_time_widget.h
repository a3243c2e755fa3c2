#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;
class StoreSettingsController;
class TimePicker;

// One day of the store's weekly opening hours: its label, a chip per opening period of that day
// in the order the periods stand, each with a mark that removes it after a question, and a button
// that adds one. Every change is sent to the server at once by the store's controller.
class DailyTimeWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DailyTimeWidget)

public:
    // How the row is dressed: the store form's square "+", or the online catalogue's filled
    // "Salvar horário" tile. The periods, the question and the dialog are the same.
    enum class Look { storeForm, catalogue };

    // day: 0 Sunday to 6 Saturday.
    // picker: the time dialog of the period added.
    DailyTimeWidget(qint64 day, StoreSettingsController& controller, TimePicker* picker,
                    QWidget* parent = nullptr, Look look = Look::storeForm);
    ~DailyTimeWidget() override;

    qint64 day() const { return _day; }
    QLabel* dayLabel() const { return _label; }
    // The period chips, in their order.
    const QList<QWidget*>& chips() const { return _chips; }
    QPushButton* addButton() const { return _add; }

    // The question before the period is removed.
    void askToRemove(qint64 periodId);
    void refresh();

private:
    QWidget* chip(const QString& text, qint64 periodId);

    qint64 _day;
    Look _look;
    StoreSettingsController& _controller;
    TimePicker* _picker;
    QLabel* _label = nullptr;
    QHBoxLayout* _row = nullptr;
    QPushButton* _add = nullptr;
    QList<QWidget*> _chips;
    QStringList _shown;
};
