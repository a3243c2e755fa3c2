#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "features/profile/domain/models/discount.h"

// The texts of the store page's card, worked out from the store record.
namespace StorePageTexts {

// The average with one digit after the point.
QString averageRating(std::optional<double> average);
// The count (0 when none), a blank and "ratings".
QString ratingCount(std::optional<qint64> count);
// The discount banner's lines in their order: the discount, the offer, then an empty line for
// the gap and the minimum-purchase and maximum-discount lines that are not 0 (no gap when both
// are 0). The discount is written with at least one digit after the point, whatever its type.
QStringList discountBanner(const Discount& discount);

}  // namespace StorePageTexts
