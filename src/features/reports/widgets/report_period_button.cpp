/*
 * Builds a button with a calendar icon and a period text centred inside it, coloured by the theme
 * or by an accent given at construction. The text is empty until setPeriod() is called, and the
 * label is its only store, which period() reads back.
 */
#include "features/reports/widgets/report_period_button.h"

#include <QHBoxLayout>
#include <QLabel>

#include "features/reports/widgets/report_ui.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

ReportPeriodButton::ReportPeriodButton(const QString& namePrefix, std::optional<QColor> accent,
                                       QWidget* parent)
    : QPushButton(parent) {
    setObjectName(namePrefix + QStringLiteral("Period"));
    setProperty("themeRole", QStringLiteral("outlinedButton"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(40);
    auto* inside = new QHBoxLayout(this);
    inside->setContentsMargins(12, 0, 12, 0);
    inside->addStretch(1);
    // With an accent the icon gets no theme role, as its colour comes from the sheet set below.
    QLabel* icon = ReportUi::glyph(MaterialIcons::calendarToday, "", 18,
                                   accent ? nullptr : "accentIcon", this);
    icon->setObjectName(namePrefix + QStringLiteral("PeriodIcon"));
    inside->addWidget(icon);
    _text = ReportUi::label(QString(), "", robotoMedium(14), "bodyText", this);
    _text->setObjectName(namePrefix + QStringLiteral("PeriodText"));
    inside->addWidget(_text);
    inside->addStretch(1);
    if (accent) {
        // Overrides only the border's colour, and the selector keeps it off the labels inside.
        setStyleSheet(
            QStringLiteral("QPushButton { border-color: %1; }").arg(ReportUi::css(*accent)));
        icon->setStyleSheet(QStringLiteral("color: %1;").arg(ReportUi::css(*accent)));
    }
}

ReportPeriodButton::~ReportPeriodButton() = default;

void ReportPeriodButton::setPeriod(const QString& text) {
    _text->setText(text);
}

QString ReportPeriodButton::period() const {
    return _text->text();
}
