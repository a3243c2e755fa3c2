/*
 * Builds a pill button out of a row of child labels: icon, text and, on request, an arrow. The
 * labels let clicks through, so the button gets them wherever it is hit. Setting a new text and
 * adding the arrow both end by fixing the width to the row's size hint, so they may come in either
 * order.
 */
#include "features/reports/widgets/report_period_chip.h"

#include <QHBoxLayout>
#include <QLabel>

#include "features/reports/widgets/report_ui.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

ReportPeriodChip::ReportPeriodChip(const QString& objectName, QColor accent, QWidget* parent)
    : QPushButton(parent) {
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    // The style sheet's 17 px radius is half of this height, which makes the ends half circles;
    // change the two together.
    setFixedHeight(34);
    // The report's own colour in both themes, its texts white on it.
    setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: none; border-radius: 17px; }"
                       "QLabel { color: #FFFFFF; background: transparent; }")
            .arg(ReportUi::css(accent)));
    auto* inside = new QHBoxLayout(this);
    inside->setContentsMargins(12, 0, 14, 0);
    inside->setSpacing(6);
    const QByteArray icon = (objectName + QStringLiteral("Icon")).toLatin1();
    const QByteArray text = (objectName + QStringLiteral("Text")).toLatin1();
    inside->addWidget(
        ReportUi::glyph(MaterialIcons::calendarToday, icon.constData(), 16, nullptr, this));
    _text = ReportUi::label(QString(), text.constData(), robotoMedium(12), nullptr, this);
    inside->addWidget(_text);
}

ReportPeriodChip::~ReportPeriodChip() = default;

void ReportPeriodChip::addDropArrow() {
    // The name is built from the button's current object name. Each call appends another arrow, so
    // call it once.
    const QByteArray arrow = (objectName() + QStringLiteral("Arrow")).toLatin1();
    layout()->addWidget(
        ReportUi::glyph(MaterialIcons::arrowDropDown, arrow.constData(), 18, nullptr, this));
    setFixedWidth(layout()->sizeHint().width());
}

QString ReportPeriodChip::periodText() const {
    return _text->text();
}

void ReportPeriodChip::setPeriodText(const QString& text) {
    if (_text->text() == text) return;
    _text->setText(text);
    // A button does not size itself by the labels laid inside it.
    setFixedWidth(layout()->sizeHint().width());
}
