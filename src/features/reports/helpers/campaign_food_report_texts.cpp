/*
 * Prepares the chart points, texts and colours that the campaign and food reports share. Each
 * function works from its arguments alone.
 */
#include "features/reports/helpers/campaign_food_report_texts.h"

#include <algorithm>

#include "helper/text/date_converter_helper.h"
#include "helper/text/extensions_helper.h"

namespace CampaignFoodReportTexts {

QList<SalesData> foodChartSeries(const QStringList& labels, const QList<double>& earnings) {
    // The shorter list decides: three labels with two earnings give two points, and neither list
    // is read past its end.
    const qsizetype count = std::min(labels.size(), earnings.size());
    QList<SalesData> series;
    series.reserve(count);
    for (qsizetype i = 0; i < count; ++i) series.append({labels[i], earnings[i]});
    return series;
}

QString paymentStatusOnCard(const QString& status) {
    QString text = status;
    text.replace(QLatin1Char('_'), QLatin1Char(' '));
    return StringCasingExtension::toCapitalized(text);
}

// Expects the raw key, compared exactly; the "Paid" made by paymentStatusOnCard would fall through
// to blue.
QRgb paymentStatusColour(const QString& status) {
    if (status == QLatin1String("paid")) return paidGreen;
    if (status == QLatin1String("unpaid")) return unpaidRed;
    return otherBlue;
}

// Missing values count as zero, giving "0.0 (0)".
QString ratingText(std::optional<double> average, std::optional<qint64> count) {
    return QString::number(average.value_or(0), 'f', 1) + QStringLiteral(" (") +
           QString::number(count.value_or(0)) + QLatin1Char(')');
}

QString periodText(const QString& from, const QString& to) {
    // One unreadable day discards the whole text, so half a period is never shown.
    try {
        return DateConverter::convertDateToDate(from) + QStringLiteral(" – ") +
               DateConverter::convertDateToDate(to);
    } catch (const DateFormatError&) {
        return QString();
    }
}

}  // namespace CampaignFoodReportTexts
