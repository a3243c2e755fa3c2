#pragma once

#include <QString>

#include "util/json_fwd.h"

// The restaurant's catalogue as the back end sends it, for the double program, the tests and the
// benchmark: plain products, products with variations and options, multi-flavour products and
// products whose category ids and add-ons arrive as JSON text, as older server versions write
// them. Deterministic: the same count gives the same products.
namespace CatalogueFixture {

inline constexpr int defaultCount = 1200;

// Products with the ids 1 to count.
Json products(int count = defaultCount);
// The same products, built once per program and kept until it ends, for a fixture that only
// reads them: it pays neither their building nor a copy.
const Json& sharedProducts(int count = defaultCount);

// The barcode of product `id` as text; every fifth product sends it as a JSON number.
QString barcodeOf(int id);

// One page of the list answer for type "all", "veg" or "non_veg" (offset counted from 1), with
// total_size the number of products of that type and limit and offset as texts.
Json page(const Json& products, int offset, int limit, const QString& type);

}  // namespace CatalogueFixture
