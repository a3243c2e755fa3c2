#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include "features/fiscal/models/fiscal_report_item_model.h"

// The fiscal report's own look and texts, shared by its cards, its export and the document's
// detail.
namespace FiscalReportTexts {

inline constexpr QRgb accent = 0xFF283593;
inline constexpr QRgb green = 0xFF43A047;
inline constexpr QRgb red = 0xFFD32F2F;
inline constexpr QRgb orange = 0xFFEF6C00;
inline constexpr QRgb blueGrey = 0xFF607D8B;

// A voided range: the model in capitals, " nº ", the first number, "-", the last one.
QString rangeTitle(const FiscalReportItemModel& item);
// The card's colour for the row's status.
QColor statusColor(const FiscalReportItemModel& item);

struct Badge final {
    QString text;
    QColor color;
};

// What one card of the report shows.
struct CardFace final {
    QString icon;
    QString title;
    // Empty for a voided range.
    QString amount;
    QList<Badge> badges;
    Badge status;
    // The justification, the error or the access key; empty when none.
    QString detail;
    QString createdAt;
    // A failed sales document with an order offers its re-issue.
    bool reemitir = false;
};
CardFace cardFace(const FiscalReportItemModel& item);
// Whether the row's card offers "Reemitir": a failed sales document with an order. A card's
// height depends on it, and every row's height is known before any card is painted.
bool offersReissue(const FiscalReportItemModel& item);

// The export's nine columns and the cells of one row.
const QStringList& exportHeaders();
QStringList rowToCells(const FiscalReportItemModel& item);

}  // namespace FiscalReportTexts
