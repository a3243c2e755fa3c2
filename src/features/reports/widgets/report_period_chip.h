#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

class QLabel;

// The period chip of a report: a calendar sign and the period in white on the report's colour,
// as wide as its text; a tap opens the period sheet. Its parts are "<name>Text" and "<name>Icon".
class ReportPeriodChip final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportPeriodChip)

public:
    ReportPeriodChip(const QString& objectName, QColor accent, QWidget* parent = nullptr);
    ~ReportPeriodChip() override;

    QString periodText() const;
    void setPeriodText(const QString& text);
    // A small down arrow after the period, "<name>Arrow".
    void addDropArrow();

private:
    QLabel* _text = nullptr;
};
