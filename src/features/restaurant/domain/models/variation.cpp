/*
 * Reads and writes a product's variations and the options inside them, which Variation::fromJson
 * passes to VariationOption. Fields read with anyText are held as text whether the server sent
 * text or a number, and they are written back as text. Absence is kept in two ways: textOrNullText
 * turns it into the text "null", while the other fields stay empty and are written as a JSON null.
 */
#include "features/restaurant/domain/models/variation.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// The reading rule of ids and bounds that the server may send as null: null and absence are kept
// as the text "null", so a record read back from our own writing stays the same.
QString textOrNullText(const JsonReader& r, std::string_view key) {
    return anyText(r, key).value_or(QStringLiteral("null"));
}

}  // namespace

VariationOption VariationOption::fromJson(const Json& json) {
    json::requireObject(json, "variation option");
    const JsonReader r(json);
    VariationOption o;
    o.label = r.text("label");
    // Always set after reading, but not always a number: an option without a price holds "null",
    // so code that converts it must expect that.
    o.optionPrice = textOrNullText(r, "optionPrice");
    o.extraInfo = anyText(r, "extra_info");
    o.totalStock = anyText(r, "total_stock");
    o.stockType = anyText(r, "stock_type");
    o.sellCount = anyText(r, "sell_count");
    o.optionId = anyText(r, "option_id");
    o.currentStock = anyText(r, "current_stock");
    return o;
}

Json VariationOption::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["label"] = orNull(label);
    out["optionPrice"] = orNull(optionPrice);
    out["extra_info"] = orNull(extraInfo);
    out["total_stock"] = orNull(totalStock);
    out["stock_type"] = orNull(stockType);
    out["sell_count"] = orNull(sellCount);
    out["option_id"] = orNull(optionId);
    out["current_stock"] = orNull(currentStock);
    return out;
}

Variation Variation::fromJson(const Json& json) {
    json::requireObject(json, "variation");
    const JsonReader r(json);
    Variation v;
    v.variationId = textOrNullText(r, "variation_id");
    v.name = r.text("name");
    v.type = r.text("type");
    // A missing bound becomes "null" and is written as that text, which reads back as "null"
    // again.
    v.min = textOrNullText(r, "min");
    v.max = textOrNullText(r, "max");
    v.required = anyText(r, "required");
    v.variationValues = r.records<VariationOption>("values");
    return v;
}

Json Variation::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["variation_id"] = orNull(variationId);
    out["name"] = orNull(name);
    out["type"] = orNull(type);
    out["min"] = orNull(min);
    out["max"] = orNull(max);
    out["required"] = orNull(required);
    // Without options the key is left out; readVariations looks for this key in the first entry,
    // so a list that starts with such a variation reads back as none.
    if (variationValues) out["values"] = json::list(*variationValues);
    return out;
}
