#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class CustomButtonWidget;
class ManualEntryController;
class QLabel;
class QPushButton;
class QToolButton;

// The six period pills of the manual entries: the one of the controller's preset filled, none
// when the dates were set by hand. A tap changes the period and loads nothing.
class ManualEntryPills final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManualEntryPills)

public:
    // perRow: the pills share rows of that many, filling the width; 0 keeps them in one row at
    // their own widths.
    ManualEntryPills(ManualEntryController& controller, const char* prefix, int perRow,
                     QWidget* parent = nullptr);
    ~ManualEntryPills() override;

    void refresh();
    QPushButton* pill(const QString& preset) const;

private:
    ManualEntryController& _controller;
    QList<QPushButton*> _pills;
};

// The manual entries' filters: the period pills, the start and end dates, the supplier and
// "Filtrar". The calendar, the supplier picker and the loading are the screen's, given here.
class ManualEntryFilterPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManualEntryFilterPanel)

public:
    static constexpr int panelWidth = 340;

    struct Actions {
        std::function<void(bool start)> pickDate;
        std::function<void()> pickSupplier;
        std::function<void()> filter;
    };

    ManualEntryFilterPanel(ManualEntryController& controller, Actions actions,
                           QWidget* parent = nullptr);
    ~ManualEntryFilterPanel() override;

    void refresh();
    ManualEntryPills* pills() const { return _pills; }
    QPushButton* startField() const { return _start; }
    QPushButton* endField() const { return _end; }
    QPushButton* supplierField() const { return _supplier; }
    QToolButton* startTrailing() const { return _startTrailing; }
    QToolButton* endTrailing() const { return _endTrailing; }
    QToolButton* supplierTrailing() const { return _supplierTrailing; }
    CustomButtonWidget* filterButton() const { return _filter; }

private:
    QWidget* field(const QString& title, QPushButton*& button, QToolButton*& trailing,
                   const char* name);

    ManualEntryController& _controller;
    Actions _actions;
    ManualEntryPills* _pills = nullptr;
    QPushButton* _start = nullptr;
    QPushButton* _end = nullptr;
    QPushButton* _supplier = nullptr;
    QToolButton* _startTrailing = nullptr;
    QToolButton* _endTrailing = nullptr;
    QToolButton* _supplierTrailing = nullptr;
    CustomButtonWidget* _filter = nullptr;
};
