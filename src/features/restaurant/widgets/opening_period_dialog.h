#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class CustomTimePickerWidget;
class QPushButton;
class StoreSettingsController;
class TimePicker;

// The dialog that adds an opening period to one day: its opening and closing time, then "add",
// which sends the period when the rules allow it and says why not otherwise, the dialog staying
// open. The store's controller closes it once the period is stored. A tap outside does not close
// it; "cancel" drops the times chosen.
class OpeningPeriodDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OpeningPeriodDialog)

public:
    static constexpr int dialogWidth = 500;

    // picker: the time fields' dialog.
    OpeningPeriodDialog(qint64 day, StoreSettingsController& controller, TimePicker* picker,
                        QWidget* parent = nullptr);
    ~OpeningPeriodDialog() override;

    // Opens the dialog for the day over the current page.
    static void open(qint64 day, StoreSettingsController& controller, TimePicker* picker);

    const std::optional<QString>& openingTime() const { return _opening; }
    const std::optional<QString>& closingTime() const { return _closing; }
    CustomTimePickerWidget* openingField() const { return _openingField; }
    CustomTimePickerWidget* closingField() const { return _closingField; }
    QPushButton* addButton() const { return _add; }
    QPushButton* cancelButton() const { return _cancel; }
    bool showsSpinner() const;

    // What "add" does.
    void add();

    QSize sizeHint() const override;

private:
    void refreshBusy();

    qint64 _day;
    StoreSettingsController& _controller;
    std::optional<QString> _opening;
    std::optional<QString> _closing;
    CustomTimePickerWidget* _openingField = nullptr;
    CustomTimePickerWidget* _closingField = nullptr;
    QWidget* _buttons = nullptr;
    QWidget* _spinner = nullptr;
    QPushButton* _add = nullptr;
    QPushButton* _cancel = nullptr;
};
