#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

// A moment of a stock list's filters, typed as "dd/MM/yyyy HH:mm" or picked on the calendar,
// with a clear button while it holds one. A whole valid text sets the moment, an emptied one
// clears it, anything else changes nothing; a moment set elsewhere replaces the text.
class StockDateField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockDateField)

public:
    struct Binding {
        QString label;
        std::function<std::optional<QDateTime>()> value;
        // A typed moment, or none for an emptied text.
        std::function<void(std::optional<QDateTime>)> typed;
        std::function<void()> pickOnCalendar;
        std::function<void()> clear;
    };

    // name: the input's object name; its buttons add "Calendar" and "Clear".
    StockDateField(Binding binding, const QString& name, QWidget* parent = nullptr);
    ~StockDateField() override;

    // After the moment may have changed elsewhere.
    void refresh();
    QLineEdit* input() const { return _input; }
    QToolButton* calendarButton() const { return _calendar; }
    QToolButton* clearButton() const { return _clear; }

private:
    void edited();

    Binding _binding;
    QLineEdit* _input = nullptr;
    QToolButton* _calendar = nullptr;
    QToolButton* _clear = nullptr;
    // The moment the text last showed or set.
    std::optional<QDateTime> _shown;
};
