#pragma once

#include <QString>

#include <optional>

// The online catalogue's public address, which the store shares with its customers.
namespace CatalogueLink {

// The store the page shows: the current restaurant's, else the restaurant an employee signed in
// to, else 0.
qint64 storeId(std::optional<qint64> restaurantId, std::optional<qint64> employeeRestaurantId);

// The site's base address (a trailing "/" is not doubled), "/restaurant?id=" and the store id.
QString link(const QString& siteAddress, qint64 storeId);

}  // namespace CatalogueLink
