#pragma once

#include <QColor>
#include <QPushButton>
#include <QString>

#include <optional>

class QLabel;

// The outlined button over a report's list that shows its period and opens the period picker:
// a calendar icon and the period's text, centred. Named after the report: prefix + "Period",
// "PeriodIcon", "PeriodText".
class ReportPeriodButton final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportPeriodButton)

public:
    // With an accent the outline and the icon take the report's colour; without one they keep
    // the theme's.
    ReportPeriodButton(const QString& namePrefix, std::optional<QColor> accent,
                       QWidget* parent = nullptr);
    ~ReportPeriodButton() override;

    void setPeriod(const QString& text);
    QString period() const;

private:
    QLabel* _text = nullptr;
};
