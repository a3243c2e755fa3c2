#include "features/restaurant/domain/models/product.h"

#include "util/json_reader.h"

namespace {

// Lists that some servers send as JSON text: a list, a text holding one, or nothing. A text that
// does not hold a list gives nothing rather than failing the product.
std::optional<Json> listOrJsonText(const JsonReader& r, std::string_view key) {
    const Json* v = r.value(key);
    if (!v || v->is_null()) return std::nullopt;
    if (v->is_array()) return *v;
    if (v->is_string()) {
        const QString text = json::toQString(*v).trimmed();
        if (text.isEmpty()) return std::nullopt;
        std::optional<Json> parsed = json::parse(json::toStd(text));
        if (parsed && parsed->is_array()) return parsed;
    }
    return std::nullopt;
}

[[noreturn]] void fail(std::string_view key, const char* what) {
    throw JsonReadError(std::string(key), what);
}

}  // namespace

Json CategoryIds::toJson() const {
    return Json{{"id", json::toStd(id)}};
}

Tag Tag::fromJson(const Json& json) {
    json::requireObject(json, "tag");
    const JsonReader r(json);
    Tag t;
    t.id = r.integer("id");
    t.tag = r.text("tag");
    return t;
}

Json Tag::toJson() const {
    return Json{{"id", json::orNull(id)}, {"tag", json::orNull(tag)}};
}

Product Product::fromJson(const Json& json) {
    json::requireObject(json, "product");
    const JsonReader r(json);
    Product p;
    p.id = r.integer("id");
    p.name = r.text("name");
    p.description = r.text("description");
    p.image = r.text("image");
    p.categoryId = r.integer("category_id");
    if (const auto list = listOrJsonText(r, "category_ids")) {
        QList<CategoryIds> ids;
        for (const Json& e : *list) {
            if (!e.is_object()) fail("category_ids", "expected a list of objects");
            ids.append(CategoryIds{anyText(JsonReader(e), "id").value_or(QStringLiteral("null"))});
        }
        p.categoryIds = ids;
    }
    if (const auto list = listOrJsonText(r, "variations")) {
        // Variations count only when the first one carries its options.
        if (!list->empty() && list->front().is_object() && list->front().contains("values") &&
            !list->front()["values"].is_null()) {
            QList<Variation> variations;
            for (const Json& e : *list) {
                if (!e.is_object()) fail("variations", "expected a list of objects");
                variations.append(Variation::fromJson(e));
            }
            p.variations = variations;
        }
    }
    if (const auto list = listOrJsonText(r, "add_ons")) {
        QList<AddOns> addOns;
        for (const Json& e : *list) {
            if (e.is_object()) addOns.append(AddOns::fromJson(e));
        }
        p.addOns = addOns;
    }
    p.price = r.number("price");
    p.tax = r.number("tax");
    p.discount = r.number("discount");
    p.discountType = r.text("discount_type");
    p.availableTimeStarts = r.text("available_time_starts");
    p.availableTimeEnds = r.text("available_time_ends");
    p.setMenu = r.integer("set_menu");
    p.status = r.integer("status");
    p.restaurantId = r.integer("restaurant_id");
    p.createdAt = r.text("created_at");
    p.updatedAt = r.text("updated_at");
    p.restaurantName = r.text("restaurant_name");
    p.restaurantDiscount = r.number("restaurant_discount");
    p.restaurantOpeningTime = r.text("restaurant_opening_time");
    p.restaurantClosingTime = r.text("restaurant_closing_time");
    p.scheduleOrder = r.boolean("schedule_order");
    p.avgRating = r.number("avg_rating");
    p.ratingCount = r.integer("rating_count");
    p.veg = r.integer("veg");
    p.translations = r.records<Translation>("translations");
    p.tags = r.records<Tag>("tags");
    p.recommended = r.integer("recommended");
    p.maximumCartQuantity = r.integer("maximum_cart_quantity").value_or(0);
    p.itemStock = r.integer("item_stock");
    p.stockType = r.text("stock_type");
    p.isHalal = r.integer("is_halal");
    p.halalTagStatus = r.integer("halal_tag_status");
    p.multiSaborSlot = r.integer("multi_sabor_slot");
    p.multiSaborPricingRule = r.text("multi_sabor_pricing_rule");
    if (const Json* v = r.value("multi_sabor_subcategory_ids"); v && !v->is_null()) {
        if (!v->is_array()) fail("multi_sabor_subcategory_ids", "expected a list");
        QList<qint64> ids;
        for (const Json& e : *v) {
            bool ok = false;
            const qint64 id = json::scalarText(e).toLongLong(&ok);
            if (!ok || e.is_null() || e.is_object() || e.is_array() || e.is_boolean())
                fail("multi_sabor_subcategory_ids", "expected whole numbers");
            ids.append(id);
        }
        p.multiSaborSubcategoryIds = ids;
    }
    p.multiSaborFlavorGroupId = r.integer("multi_sabor_flavor_group_id");
    p.barcode = anyText(r, "barcode");
    p.ncm = r.text("ncm");
    p.cest = r.text("cest");
    p.cfop = r.text("cfop");
    p.unidadeFiscal = r.text("unidade_fiscal");
    p.origemIcms = anyText(r, "origem_icms");
    p.csosnCst = r.text("csosn_cst");
    p.pis = r.text("pis");
    p.cofins = r.text("cofins");
    const Json* shown = r.value("show_in_catalog");
    p.showInCatalog = !shown || shown->is_null() || (shown->is_boolean() && shown->get<bool>()) ||
                      (shown->is_number_integer() && shown->get<qint64>() == 1);
    return p;
}

Json Product::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["name"] = orNull(name);
    out["description"] = orNull(description);
    out["image"] = orNull(image);
    out["category_id"] = orNull(categoryId);
    if (categoryIds) out["category_ids"] = json::list(*categoryIds);
    if (variations) out["variations"] = json::list(*variations);
    if (addOns) out["add_ons"] = json::list(*addOns);
    out["price"] = orNull(price);
    out["tax"] = orNull(tax);
    out["discount"] = orNull(discount);
    out["discount_type"] = orNull(discountType);
    out["available_time_starts"] = orNull(availableTimeStarts);
    out["available_time_ends"] = orNull(availableTimeEnds);
    out["set_menu"] = orNull(setMenu);
    out["status"] = orNull(status);
    out["restaurant_id"] = orNull(restaurantId);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    out["restaurant_name"] = orNull(restaurantName);
    out["restaurant_discount"] = orNull(restaurantDiscount);
    out["schedule_order"] = orNull(scheduleOrder);
    out["avg_rating"] = orNull(avgRating);
    out["rating_count"] = orNull(ratingCount);
    out["recommended"] = orNull(recommended);
    out["veg"] = orNull(veg);
    if (translations) out["translations"] = json::list(*translations);
    if (tags) out["tags"] = json::list(*tags);
    out["maximum_cart_quantity"] = maximumCartQuantity;
    out["item_stock"] = orNull(itemStock);
    out["stock_type"] = orNull(stockType);
    out["is_halal"] = orNull(isHalal);
    out["halal_tag_status"] = orNull(halalTagStatus);
    out["multi_sabor_slot"] = orNull(multiSaborSlot);
    out["multi_sabor_pricing_rule"] = orNull(multiSaborPricingRule);
    if (multiSaborSubcategoryIds) {
        Json ids = Json::array();
        for (qint64 i : *multiSaborSubcategoryIds) ids.push_back(i);
        out["multi_sabor_subcategory_ids"] = ids;
    } else {
        out["multi_sabor_subcategory_ids"] = nullptr;
    }
    out["multi_sabor_flavor_group_id"] = orNull(multiSaborFlavorGroupId);
    out["barcode"] = orNull(barcode);
    out["ncm"] = orNull(ncm);
    out["cest"] = orNull(cest);
    out["cfop"] = orNull(cfop);
    out["unidade_fiscal"] = orNull(unidadeFiscal);
    out["origem_icms"] = orNull(origemIcms);
    out["csosn_cst"] = orNull(csosnCst);
    out["pis"] = orNull(pis);
    out["cofins"] = orNull(cofins);
    out["show_in_catalog"] = showInCatalog;
    return out;
}
