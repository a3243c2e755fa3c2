#pragma once

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;

// One figure of a report's totals: a small label over the value, both in the figure's colour on a
// pale fill of it. Its parts are "<name>Label" and "<name>Value".
class ReportFigureChip final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportFigureChip)

public:
    ReportFigureChip(const QString& objectName, const QString& label, QWidget* parent = nullptr);
    ~ReportFigureChip() override;

    QString value() const;
    QString label() const;
    // The caption, for a figure whose caption comes with the data.
    void setLabel(const QString& label);
    QColor colour() const { return _colour; }
    // The value and its colour (the report's, orange, green or grey).
    void setFigure(const QString& value, const QColor& colour);
    // A value too long for the chip is cut with an ellipsis instead of widening it.
    void setValueElided();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle();
    void showValue();

    QLabel* _label = nullptr;
    QLabel* _value = nullptr;
    QColor _colour;
    QString _full;
    bool _elided = false;
};
