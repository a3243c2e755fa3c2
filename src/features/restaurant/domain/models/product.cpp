/*
 * Reads a menu item, with its category entries and tags, from JSON and writes it back.
 * Product::fromJson takes most fields straight from a JsonReader and leaves the lists with rules
 * of their own to the readers in the unnamed namespace, three of which go through ListOrJsonText.
 * Such a list may be missing without an error, but a wrong field inside one of its entries can
 * still throw, and the exception leaves Product::fromJson with no product returned. Lists that are
 * present go out as JSON lists, even when they came in as text.
 */
#include "features/restaurant/domain/models/product.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// A list that the server sends either as a JSON list or as the JSON text of one. Null, absence, an
// empty or unreadable text, a text that holds no list and any other value give no list, without
// an error: these fields are filled by several server versions and none of them is worth failing
// a whole product over.
class ListOrJsonText final {
public:
    // Each early return leaves _list null, which is how "no list" is reported. Otherwise _list
    // points either into the document behind the reader or at _parsed, so both must outlive its
    // use. Use the object in place, as the readers below do: the pointer in a copy would still aim
    // at the _parsed of the original.
    ListOrJsonText(const JsonReader& r, std::string_view key) {
        const Json* v = r.value(key);
        if (!v || v->is_null()) return;
        if (v->is_array()) {
            _list = v;
            return;
        }
        if (!v->is_string()) return;
        // Trimmed first, so that a text of blanks counts as empty and is not parsed.
        const QString text = json::toQString(*v).trimmed();
        if (text.isEmpty()) return;
        std::optional<Json> parsed = json::parse(json::toStd(text));
        // The text "[]" passes as an empty list, while "{}" parses but holds no list and so gives
        // none.
        if (!parsed || !parsed->is_array()) return;
        // Moved into the member before its address is taken, because parsed ends with the
        // constructor.
        _parsed = std::move(*parsed);
        _list = &_parsed;
    }

    // Null for no list.
    const Json* list() const { return _list; }

private:
    Json _parsed;
    const Json* _list = nullptr;
};

// No list gives none, while an empty list stays an empty list, so the two remain distinct when
// written back.
std::optional<QList<CategoryIds>> readCategoryIds(const JsonReader& r) {
    const ListOrJsonText value(r, "category_ids");
    if (!value.list()) return std::nullopt;
    QList<CategoryIds> out;
    out.reserve(static_cast<qsizetype>(value.list()->size()));
    for (const Json& entry : *value.list()) {
        // Throws instead of skipping, because the position carries the meaning: with [5, {"id":
        // "7"}], dropping the first entry would turn the sub-category into the category.
        if (!entry.is_object()) throw JsonReadError("category_ids", "expected a list of objects");
        out.append(CategoryIds::fromJson(entry));
    }
    return out;
}

// Read only when the first entry carries options: older answers send the variations of a
// product without options as a list of empty shells, which mean "no variations".
std::optional<QList<Variation>> readVariations(const JsonReader& r) {
    const ListOrJsonText value(r, "variations");
    const Json* list = value.list();
    // An empty list becomes none here, unlike the category and add-on lists, so toJson then leaves
    // the key out.
    if (!list || list->empty()) return std::nullopt;
    const Json& first = list->front();
    if (!first.is_object()) return std::nullopt;
    // Only the first entry decides for the whole list. [{"name": "Size"}] gives none, whereas a
    // first entry with "values": [] passes and is read. Later entries are not tested for options
    // and are read as they come.
    const auto values = first.find("values");
    if (values == first.end() || values->is_null()) return std::nullopt;
    QList<Variation> out;
    out.reserve(static_cast<qsizetype>(list->size()));
    for (const Json& entry : *list) {
        // Reached only by a later entry, since a first entry that is not an object has already
        // given none.
        if (!entry.is_object()) throw JsonReadError("variations", "expected a list of objects");
        out.append(Variation::fromJson(entry));
    }
    return out;
}

std::optional<QList<AddOns>> readAddOns(const JsonReader& r) {
    const ListOrJsonText value(r, "add_ons");
    if (!value.list()) return std::nullopt;
    QList<AddOns> out;
    for (const Json& entry : *value.list()) {
        // Entries that are not objects are skipped, so the result can be shorter than the list
        // sent: [null, {"id": 4}] gives one add-on. An object with a field of the wrong type still
        // throws.
        if (entry.is_object()) out.append(AddOns::fromJson(entry));
    }
    return out;
}

// An optional sign and decimal digits, nothing else.
std::optional<qint64> decimalInteger(const QString& text) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    // Catches both the empty text and a lone sign: for "-", i is 1 and so is the size.
    if (i == text.size()) return std::nullopt;
    // Checked by hand because toLongLong ignores surrounding whitespace, so " 12" would otherwise
    // pass.
    for (qsizetype j = i; j < text.size(); ++j) {
        if (text[j] < u'0' || text[j] > u'9') return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Digits alone do not guarantee a fit: 9223372036854775808 is one above the largest qint64 and
    // gives none.
    if (!ok) return std::nullopt;
    return value;
}

// Stricter than the readers above: the JSON text of a list is not accepted here, and a single
// entry that is no decimal integer fails the whole product. Null and absence still give none.
std::optional<QList<qint64>> readSubcategoryIds(const JsonReader& r) {
    static constexpr std::string_view key = "multi_sabor_subcategory_ids";
    const Json* v = r.value(key);
    if (!v || v->is_null()) return std::nullopt;
    if (!v->is_array()) throw JsonReadError(std::string(key), "expected a list");
    QList<qint64> out;
    out.reserve(static_cast<qsizetype>(v->size()));
    for (const Json& entry : *v) {
        // Going through text puts each entry under the same digit rule: "12" gives 12, while "1.5"
        // is refused at the point.
        const std::optional<qint64> id = decimalInteger(json::scalarText(entry));
        if (!id) throw JsonReadError(std::string(key), "expected decimal integers");
        out.append(*id);
    }
    return out;
}

}  // namespace

CategoryIds CategoryIds::fromJson(const Json& json) {
    json::requireObject(json, "category id");
    CategoryIds c;
    // After reading, the id is therefore always set. An entry {} is written back as {"id":
    // "null"}, with the text and not a JSON null; only a CategoryIds built without an id writes a
    // real null.
    c.id = anyText(JsonReader(json), "id").value_or(QStringLiteral("null"));
    return c;
}

Json CategoryIds::toJson() const {
    Json out = Json::object();
    out["id"] = json::orNull(id);
    return out;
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
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["tag"] = orNull(tag);
    return out;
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
    p.categoryIds = readCategoryIds(r);
    p.variations = readVariations(r);
    p.addOns = readAddOns(r);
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
    // From here on, a limit that was not sent and a limit of 0 look the same, and toJson writes 0
    // for both.
    p.maximumCartQuantity = r.integer("maximum_cart_quantity").value_or(0);
    p.itemStock = r.integer("item_stock");
    p.stockType = r.text("stock_type");
    p.isHalal = r.integer("is_halal");
    p.halalTagStatus = r.integer("halal_tag_status");
    p.multiSaborSlot = r.integer("multi_sabor_slot");
    p.multiSaborPricingRule = r.text("multi_sabor_pricing_rule");
    p.multiSaborSubcategoryIds = readSubcategoryIds(r);
    p.multiSaborFlavorGroupId = r.integer("multi_sabor_flavor_group_id");
    // Barcode and origem_icms go through anyText, which also takes numbers; the tax fields read
    // with text must come as JSON strings.
    p.barcode = anyText(r, "barcode");
    p.ncm = r.text("ncm");
    p.cest = r.text("cest");
    p.cfop = r.text("cfop");
    p.unidadeFiscal = r.text("unidade_fiscal");
    p.origemIcms = anyText(r, "origem_icms");
    p.csosnCst = r.text("csosn_cst");
    p.pis = r.text("pis");
    p.cofins = r.text("cofins");
    // Answers without this key must not hide their products, hence the default of true.
    p.showInCatalog = r.trueOrOne("show_in_catalog", /*whenAbsent=*/true);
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
    // An absent list leaves its key out, and the readers take a missing key as none, so absence
    // survives a round trip.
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
    // The restaurant's opening and closing times are not among the keys written, so a product that
    // had them does not compare equal to its copy read back from this JSON.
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
    // The one list whose key is written even when absent, as null; readSubcategoryIds takes null
    // as none. The ids go out as numbers, also when they came as text.
    if (multiSaborSubcategoryIds) {
        Json ids = Json::array();
        for (qint64 subcategory : *multiSaborSubcategoryIds) ids.push_back(subcategory);
        out["multi_sabor_subcategory_ids"] = std::move(ids);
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
