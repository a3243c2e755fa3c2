/*
 * Supplies the look shared by the blue bands: a routine that paints the background and a builder
 * for the chips laid over it. The builder hands back the value's label, still empty, so the caller
 * sets its text later and reaches the frame through the label's parent.
 */
#include "features/reports/widgets/totals_band.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

#include "features/reports/helpers/totals_export.h"
#include "features/reports/widgets/report_ui.h"
#include "theme/app_theme.h"

namespace {

// The gradient's far end: the summary's blue darkened.
constexpr QRgb deepBlue = 0xFF0F3A9E;

}  // namespace

namespace TotalsBand {

// The gradient runs from the top left corner to the bottom right. The painter's antialiasing, pen
// and brush stay changed afterwards.
void paintGradient(QPainter& p, const QRect& band, int radius) {
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(band.topLeft(), band.bottomRight());
    gradient.setColorAt(0, QColor::fromRgba(TotalsExport::accent));
    gradient.setColorAt(1, QColor::fromRgba(deepBlue));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawRoundedRect(QRectF(band), radius, radius);
}

QLabel* chip(const QString& objectName, const QString& label, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(objectName);
    // The fill is tied to the frame's name, so it does not repeat behind the labels inside; 38 of
    // 255 is about 15 % white.
    box->setStyleSheet(QStringLiteral("QFrame#%1 { background-color: rgba(255, 255, 255, 38); "
                                      "border-radius: 10px; } QLabel { color: #FFFFFF; "
                                      "background: transparent; }")
                           .arg(objectName));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(2);
    // Held in variables because constData() points into them while the labels are made.
    const QByteArray labelName = (objectName + QStringLiteral("Label")).toLatin1();
    const QByteArray valueName = (objectName + QStringLiteral("Value")).toLatin1();
    column->addWidget(
        ReportUi::label(label, labelName.constData(), robotoRegular(11), nullptr, box));
    QLabel* value = ReportUi::label(QString(), valueName.constData(), robotoBold(14), nullptr, box);
    column->addWidget(value);
    return value;
}

}  // namespace TotalsBand
