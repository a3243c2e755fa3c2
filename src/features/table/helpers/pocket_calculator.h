#pragma once

#include <QPointF>
#include <QSize>
#include <QString>

#include <optional>

// The floor's pocket calculator as the staff key it in: one operation at a time, no precedence,
// and nothing handed to anything else. The panel draws it; the rules live here.
class PocketCalculator final {
public:
    // One key press: "C", "⌫", "+", "-", "×", "÷", "=", "," or a digit "0" to "9".
    void press(const QString& key);

    const QString& display() const { return _display; }
    const QString& expression() const { return _expression; }
    bool waiting() const { return _waiting; }

    // The display as a number: a decimal with "." (a sign and an exponent allowed); anything else,
    // such as "Erro", counts as 0.
    static double valueOf(const QString& text);
    // A result as the display shows it: whole numbers without decimals, others with two; none
    // (division by zero) gives "Erro".
    static QString resultText(std::optional<double> result);

    // Where the open panel is drawn for a stored position: each coordinate limited to the room
    // the window leaves for the panel (at the window's origin when there is none).
    static QPointF panelPosition(QPointF stored, QSize window, QSize panel);

private:
    void operatorKey(const QString& key);
    void equalsKey();
    void digitKey(const QString& digit);

    QString _display = QStringLiteral("0");
    QString _expression;
    std::optional<double> _first;
    std::optional<QString> _operator;
    bool _waiting = false;
};
