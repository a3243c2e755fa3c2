#pragma once

#include <QWidget>

#include <optional>

class QLineEdit;
class QToolButton;

// A whole quantity typed in digits, with a minus before it and a plus after it that never go
// below 0.
class StockQuantityStepper final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockQuantityStepper)

public:
    // name: the field's object name; the buttons take it with "Minus" and "Plus".
    explicit StockQuantityStepper(const QString& name, QWidget* parent = nullptr);
    ~StockQuantityStepper() override;

    QLineEdit* lineEdit() const { return _edit; }
    QToolButton* minusButton() const { return _minus; }
    QToolButton* plusButton() const { return _plus; }
    // The text read as a whole number; none when it is no integer (empty, or too long).
    std::optional<qint64> read() const;
    // read(), 0 when it does not read.
    qint64 value() const { return read().value_or(0); }
    // At least 0.
    void setValue(qint64 value);

private:
    QLineEdit* _edit = nullptr;
    QToolButton* _minus = nullptr;
    QToolButton* _plus = nullptr;
};
