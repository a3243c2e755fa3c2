/*
 * Maps one page of products and its paging fields between JSON and a struct, leaving each product
 * to Product.
 */
#include "features/restaurant/domain/models/product_model.h"

#include "util/json.h"
#include "util/json_reader.h"

ProductModel ProductModel::fromJson(const Json& json) {
    json::requireObject(json, "product page");
    const JsonReader r(json);
    ProductModel m;
    m.totalSize = r.integer("total_size");
    m.limit = r.text("limit");
    m.offset = r.text("offset");
    // Products follow the rules of Product::fromJson, so an exception from one of them means no
    // page at all.
    m.products = r.records<Product>("products");
    return m;
}

Json ProductModel::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["total_size"] = orNull(totalSize);
    out["limit"] = orNull(limit);
    out["offset"] = orNull(offset);
    if (products) out["products"] = json::list(*products);
    return out;
}
