#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>

#include <optional>

// One point of the food report's earnings curve.
struct SalesData final {
    QString label;
    double value = 0;

    bool operator==(const SalesData&) const = default;
};

// What the campaign and food reports write and colour alike on their cards and sheets.
namespace CampaignFoodReportTexts {

// The reports' own colours.
inline constexpr QRgb foodOrange = 0xFFEF6C00;
inline constexpr QRgb campaignBlue = 0xFF1565C0;
// A payment's state: paid green, unpaid red, any other blue.
inline constexpr QRgb paidGreen = 0xFF43A047;
inline constexpr QRgb unpaidRed = 0xFFE53935;
inline constexpr QRgb otherBlue = 0xFF1E88E5;

// Point i: labels[i] and earnings[i]; a label without a value ends the curve.
QList<SalesData> foodChartSeries(const QStringList& labels, const QList<double>& earnings);

// "partially_paid" → "Partially paid": blanks for "_", the first letter in upper case, the rest
// in lower case.
QString paymentStatusOnCard(const QString& status);
QRgb paymentStatusColour(const QString& status);

// "4.3 (12)": the average with exactly one decimal, a blank, and the count in brackets.
QString ratingText(std::optional<double> average, std::optional<qint64> count);

// "dd MMM yyyy – dd MMM yyyy" of the "yyyy-MM-dd" days; empty when either does not read.
QString periodText(const QString& from, const QString& to);

}  // namespace CampaignFoodReportTexts
