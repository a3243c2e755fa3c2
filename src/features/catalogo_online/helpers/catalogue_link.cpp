/*
 * Picks the store id and joins it to the site address as plain text.
 */
#include "features/catalogo_online/helpers/catalogue_link.h"

namespace CatalogueLink {

qint64 storeId(std::optional<qint64> restaurantId, std::optional<qint64> employeeRestaurantId) {
    // Presence decides, not the value: a restaurant id of 0 still wins over the employee's.
    if (restaurantId) return *restaurantId;
    return employeeRestaurantId.value_or(0);
}

QString link(const QString& siteAddress, qint64 storeId) {
    QString base = siteAddress;
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    // A base of "site//" and the id 5 give "site/restaurant?id=5".
    return base + QStringLiteral("/restaurant?id=") + QString::number(storeId);
}

}  // namespace CatalogueLink
