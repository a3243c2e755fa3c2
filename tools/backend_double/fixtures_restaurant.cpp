/*
 * Keeps a changeable product catalogue in the backend's state and answers the product, review,
 * cuisine, schedule and store-settings endpoints from it. Products, reviews and the id counters
 * sit under `catalogue`, built on first use, while schedules and store settings are written to the
 * first restaurant of the `profile` object, which must already be in the state. The helpers at the
 * top read the requests, find the records and shape the replies. Handlers reach the records by
 * pointer or reference into that state, so a change is visible to the next request.
 */
#include <QUrlQuery>

#include "fixtures.h"
#include "fixtures_common.h"
#include "support/backend_double.h"
#include "support/catalogue_fixture.h"
#include "util/json.h"

// The catalogue: 1,200 products over pages, their commands, the reviews, the cuisines and the
// store-settings commands, which change the profile's restaurant so the next profile load shows
// them.
namespace {

QString queryValue(const RecordedRequest& request, const char* key) {
    return QUrlQuery(request.query).queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// Missing or non-numeric text gives 0, with no separate error.
qint64 queryId(const RecordedRequest& request, const char* key) {
    return queryValue(request, key).toLongLong();
}

std::string field(const RecordedRequest& request, const char* name) {
    return request.formField(QString::fromLatin1(name)).toStdString();
}

// Puts a single code and message pair in the `errors` array, whatever the status.
ScriptedResponse failure(int status, const char* code, const char* message) {
    return ScriptedResponse::json(
        status, {{"errors", Json::array({{{"code", code}, {"message", message}}})}});
}

ScriptedResponse done(const char* message) {
    return ScriptedResponse::json(200, {{"message", message}});
}

// A value of a JSON body the program sent, as a number or its text; 0 otherwise.
qint64 integerIn(const Json& body, const char* key) {
    // `operator[]` on a const object needs the key to exist, so its presence is tested first. A
    // value such as 2.5 or null ends in the final 0, while 3 and "3" both give 3.
    if (!body.is_object() || !body.contains(key)) return 0;
    const Json& v = body[key];
    if (v.is_number_integer()) return v.get<qint64>();
    if (v.is_string()) return QString::fromStdString(v.get<std::string>()).toLongLong();
    return 0;
}

// Declared ahead because `catalogue` uses it and its definition comes further down.
Json initialReviews();

// Made on the first request that needs it, so the double starts at once.
Json& catalogue(BackendDouble& backend) {
    Json& state = backend.state();
    if (!state.contains("catalogue")) {
        // New products are numbered from one past the fixture's default count. Schedules added
        // later start at 100, clear of ids 1 to 5 in the starting profile.
        state["catalogue"] = {{"products", CatalogueFixture::products()},
                              {"next_id", CatalogueFixture::defaultCount + 1},
                              {"reviews", initialReviews()},
                              {"next_schedule_id", 100}};
    }
    return state["catalogue"];
}

Json& products(BackendDouble& backend) {
    return catalogue(backend)["products"];
}

// A linear search for the first match. The pointer leads into the products array, so adding or
// erasing a product may invalidate it; use it before doing either.
Json* productById(BackendDouble& backend, qint64 id) {
    for (Json& p : products(backend))
        if (p.value("id", qint64(0)) == id) return &p;
    return nullptr;
}

// Null when the state has no profile or the profile has no restaurants, so callers test it before
// writing. Otherwise it points at the stored restaurant, not at a copy.
Json* restaurant(BackendDouble& backend) {
    Json& profile = backend.state()["profile"];
    if (!profile.is_object() || !profile.contains("restaurants") || profile["restaurants"].empty())
        return nullptr;
    return &profile["restaurants"][0];
}

// Parses without exceptions: "12.5" gives the number 12.5, while empty or malformed text gives the
// fallback. The text "null" is valid JSON and comes back as null, not as the fallback.
Json parsedOr(const std::string& text, Json fallback) {
    Json parsed = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    return parsed.is_discarded() ? fallback : parsed;
}

// A product as the upload describes it, written over `product`.
void applyUpload(const RecordedRequest& request, Json& product) {
    // A number field left empty becomes null in the product, not 0.
    const auto number = [&](const char* name) {
        return parsedOr(field(request, name), Json(nullptr));
    };
    product["price"] = number("price");
    product["discount"] = number("discount");
    product["discount_type"] = field(request, "discount_type");
    product["category_id"] = number("category_id");
    // The main category is stored twice: as a parsed number in `category_id`, and here as text. An
    // upload of 7 gives 7 there and "7" in this list.
    Json categories = Json::array({{{"id", field(request, "category_id")}, {"position", 1}}});
    // Tests whether the part was sent at all, so without one the list holds the main category
    // alone.
    if (request.partsNamed(QStringLiteral("sub_category_id")).size() > 0)
        categories.push_back({{"id", field(request, "sub_category_id")}, {"position", 2}});
    product["category_ids"] = categories;
    product["available_time_starts"] = field(request, "available_time_starts");
    product["available_time_ends"] = field(request, "available_time_ends");
    product["veg"] = number("veg");
    product["translations"] = parsedOr(field(request, "translations"), Json::array());
    // Name and description come from the translations, not from fields of their own. Each matching
    // entry overwrites the one before, so with several languages the last in the list stands.
    for (const Json& t : product["translations"]) {
        if (!t.is_object()) continue;
        if (t.value("key", "") == "name") product["name"] = t.value("value", "");
        if (t.value("key", "") == "description") product["description"] = t.value("value", "");
    }
    // Tags have no ids in the upload, so they are numbered from 1 on every save. "a,,b" gives tags
    // 1 and 2, because empty pieces are skipped.
    Json tags = Json::array();
    int tagId = 1;
    for (const QString& tag :
         request.formField(QStringLiteral("tags")).split(u',', Qt::SkipEmptyParts))
        tags.push_back({{"id", tagId++}, {"tag", tag.toStdString()}});
    product["tags"] = tags;
    product["maximum_cart_quantity"] = number("maximum_cart_quantity");
    // The form calls them `options`; the product keeps them as `variations`.
    product["variations"] = parsedOr(field(request, "options"), Json::array());
    product["item_stock"] = number("item_stock");
    product["stock_type"] = field(request, "stock_type");
    product["is_halal"] = number("is_halal");
    // The fiscal codes stay text, so leading zeros survive.
    for (const char* fiscal : {"barcode", "ncm", "cest", "cfop", "unidade_fiscal", "origem_icms",
                               "csosn_cst", "pis", "cofins"})
        product[fiscal] = field(request, fiscal);
    // The upload names add-ons by id alone, so the name, price and status are filled with fixed
    // values. "3,8" gives two entries that differ only in id.
    Json addOns = Json::array();
    for (const QString& id :
         request.formField(QStringLiteral("addon_ids")).split(u',', Qt::SkipEmptyParts))
        addOns.push_back(
            {{"id", id.toLongLong()}, {"name", "Complemento"}, {"price", 0}, {"status", 1}});
    product["add_ons"] = addOns;
    const QList<RecordedPart> images = request.partsNamed(QStringLiteral("image"));
    // Without an uploaded file the product keeps the image it already had.
    if (!images.isEmpty() && images.first().isFile)
        product["image"] = images.first().fileName.toStdString();
}

// The three reviews differ in how much of the customer is known: the first has a full record, the
// second a null customer and an existing reply, the third a null name and no `customer` key.
// Readers of the list meet each of these shapes.
Json initialReviews() {
    return Json::parse(R"([
        {"id": 1, "comment": "Pizza chegou quentinha, massa ótima!", "rating": 5,
         "food_id": 2, "food_name": "Pizza Margherita nº 1", "food_image": "1.png",
         "customer_name": "João Silva", "created_at": "2024-05-02T20:10:00.000000Z",
         "updated_at": "2024-05-02T20:10:00.000000Z", "order_id": 100231, "reply": null,
         "customer_phone": "+5511977776666",
         "customer": {"id": 41, "f_name": "João", "l_name": "Silva", "phone": "+5511977776666",
                      "email": "joao@example.com", "image": "joao.png",
                      "created_at": "2023-11-01 10:00:00", "updated_at": "2024-05-01 10:00:00"}},
        {"id": 2, "comment": "Demorou um pouco & veio frio", "rating": 3,
         "food_id": 4, "food_name": "X-Burguer nº 2", "food_image": "2.png",
         "customer_name": "Ana Costa", "created_at": "2024-05-03T13:00:00.000000Z",
         "updated_at": "2024-05-04T09:00:00.000000Z", "order_id": 100245,
         "reply": "Sentimos muito, Ana! Já falamos com a cozinha.", "customer_phone": null,
         "customer": null},
        {"id": 3, "comment": "Coxinha perfeita", "rating": 5,
         "food_id": 4, "food_name": "Coxinha nº 4", "food_image": "4.png",
         "customer_name": null, "created_at": "2024-05-05T18:45:00.000000Z",
         "updated_at": "2024-05-05T18:45:00.000000Z", "order_id": 100270, "reply": null,
         "customer_phone": null}
    ])");
}

// Forty cuisines, a few of them switched off on the platform, so the pickers have a list to
// search as a real one.
Json cuisines() {
    // Ids follow the order of this table, starting at 1, so new names belong at the end. The
    // starting profile refers to Italiana as id 2.
    static const char* const names[] = {
        "Brasileira", "Italiana",   "Japonesa",    "Lanches",    "Pizza",     "Árabe",
        "Chinesa",    "Mexicana",   "Vegetariana", "Vegana",     "Churrasco", "Frutos do mar",
        "Doces",      "Sorvetes",   "Açaí",        "Padaria",    "Cafeteria", "Saudável",
        "Mineira",    "Nordestina", "Baiana",      "Gaúcha",     "Peruana",   "Tailandesa",
        "Indiana",    "Coreana",    "Francesa",    "Portuguesa", "Espanhola", "Alemã",
        "Hambúrguer", "Pastel",     "Salgados",    "Marmita",    "Massas",    "Crepes",
        "Sucos",      "Bebidas",    "Poke",        "Temaki"};
    Json list = Json::array();
    qint64 id = 1;
    for (const char* name : names) {
        // Lower-cased with spaces turned to hyphens: "Frutos do mar" becomes "frutos-do-mar".
        // Accents stay as they are.
        const QString slug = QString::fromUtf8(name).toLower().replace(u' ', u'-');
        // The status is 0 when the id ends in 4, so 4, 14, 24 and 34 are off: Lanches, Sorvetes,
        // Tailandesa and Marmita.
        list.push_back({{"id", id},
                        {"name", name},
                        {"image", slug.toStdString() + ".png"},
                        {"status", id % 10 == 4 ? 0 : 1},
                        {"slug", slug.toStdString()},
                        {"created_at", "2023-01-01 00:00:00"},
                        {"updated_at", "2023-01-01 00:00:00"}});
        ++id;
    }
    return {{"Cuisines", list}};
}

// The store's cuisine records for the ids a save sent, as the profile then shows them.
Json storeCuisines(const Json& ids, qint64 restaurantId) {
    Json out = Json::array();
    const Json platform = cuisines();
    // The platform list drives the outer loop, so the result follows its order and unknown ids
    // drop out. Ids 7 and 2 give cuisine 2 and then 7.
    for (const Json& cuisine : platform["Cuisines"]) {
        const std::string id = std::to_string(cuisine["id"].get<qint64>());
        for (const Json& wanted : ids) {
            // An id may come as text or as a number, so "2" and 2 both select cuisine 2.
            if (wanted.is_string() ? wanted.get<std::string>() == id : wanted == cuisine["id"]) {
                Json entry = cuisine;
                entry["pivot"] = {{"restaurant_id", restaurantId}, {"cuisine_id", cuisine["id"]}};
                out.push_back(entry);
            }
        }
    }
    return out;
}

// What the store-settings save sends, written into the profile's store and translations.
void applyBusinessSetup(const RecordedRequest& r, Json& profile, Json& store) {
    // Only the exact text "1" is on; an empty field or "true" is off. Amounts that do not parse
    // become 0.
    const auto flag = [&](const char* name) { return field(r, name) == "1"; };
    const auto amount = [&](const char* name) { return parsedOr(field(r, name), Json(0)); };
    for (const char* key : {"name", "address"}) store[key] = field(r, key);
    // Some form names differ from the profile's: `contact_number` is stored as `phone`, and `gst`
    // further down as `gst_code`.
    store["phone"] = field(r, "contact_number");
    for (const char* key : {"schedule_order", "delivery", "take_away", "instant_order", "cutlery",
                            "gst_status", "order_subscription_active", "is_extra_packaging_active"})
        store[key] = flag(key);
    store["gst_code"] = field(r, "gst");
    store["veg"] = amount("veg");
    store["non_veg"] = amount("non_veg");
    store["minimum_order"] = amount("minimum_order");
    store["extra_packaging_status"] = amount("extra_packaging_status");
    store["extra_packaging_amount"] = amount("extra_packaging_amount");
    // The per-km part decides for all three charges. If it is absent they are all set to null,
    // even when a minimum or maximum was sent.
    const bool charges = r.partsNamed(QStringLiteral("per_km_delivery_charge")).size() > 0;
    store["minimum_shipping_charge"] = charges ? amount("minimum_delivery_charge") : Json();
    store["maximum_shipping_charge"] = charges ? amount("maximum_delivery_charge") : Json();
    store["per_km_shipping_charge"] = charges ? amount("per_km_delivery_charge") : Json();
    store["cuisine"] = storeCuisines(parsedOr(field(r, "cuisine_ids"), Json::array()),
                                     store.value("id", qint64(0)));
    const QStringList characteristics =
        r.formField(QStringLiteral("characteristics")).split(u',', Qt::SkipEmptyParts);
    Json list = Json::array();
    for (const QString& c : characteristics) list.push_back(c.toStdString());
    store["characteristics"] = list;
    // The translations go to the profile's own list, not to the one inside the store. Missing or
    // malformed text leaves that list empty.
    profile["translations"] = parsedOr(field(r, "translations"), Json::array());
    for (const char* picture : {"logo", "cover_photo"}) {
        const QList<RecordedPart> parts = r.partsNamed(QString::fromLatin1(picture));
        // A save without a new picture keeps the stored file name.
        if (!parts.isEmpty() && parts.first().isFile)
            store[picture] = parts.first().fileName.toStdString();
    }
}

}  // namespace

void installRestaurantFixtures(BackendDouble& backend) {
    backend.on("GET", "/api/v1/vendor/get-products-list", [&backend](const RecordedRequest& r) {
        const int offset = queryValue(r, "offset").toInt();
        const int limit = queryValue(r, "limit").toInt();
        // Both values count from 1. A missing parameter reads as 0 and is refused here, before it
        // reaches the paging.
        if (offset < 1 || limit < 1) return failure(403, "offset", "Página inválida.");
        QString type = queryValue(r, "type");
        if (type.isEmpty()) type = QStringLiteral("all");
        return ScriptedResponse::json(
            200, CatalogueFixture::page(products(backend), offset, limit, type));
    });

    backend.onPrefix("GET", "/api/v1/vendor/product/details/",
                     [&backend](const RecordedRequest& r) {
                         // The id is the last segment of the path: a path ending in `/details/12`
                         // asks for product 12.
                         const qint64 id = r.path.section(u'/', -1).toLongLong();
                         if (const Json* p = productById(backend, id))
                             return ScriptedResponse::json(200, *p);
                         return failure(404, "product", "Produto não encontrado.");
                     });

    backend.on("GET", "/api/v1/vendor/product/by-barcode", [&backend](const RecordedRequest& r) {
        const QString code = queryValue(r, "code").trimmed();
        for (const Json& p : products(backend)) {
            // A barcode may be stored as text or as a number, so a number is turned to text by
            // `dump()` before the comparison.
            const Json barcode = p.value("barcode", Json());
            const QString text = barcode.is_string()
                                     ? QString::fromStdString(barcode.get<std::string>())
                                     : QString::fromStdString(barcode.dump());
            // The test for an empty code keeps a blank search from matching a product whose
            // barcode is blank.
            if (!code.isEmpty() && text.trimmed() == code) return ScriptedResponse::json(200, p);
        }
        return failure(404, "barcode", "Produto não encontrado.");
    });

    // Builds one handler per flag, so the two routes below share the lookup and the reply. The key
    // is held as a plain pointer, so callers must pass a string that outlives the handler, as the
    // literals do.
    const auto setFlag = [&backend](const char* key) {
        return [&backend, key](const RecordedRequest& r) {
            Json* p = productById(backend, queryId(r, "id"));
            if (!p) return failure(404, "product", "Produto não encontrado.");
            (*p)[key] = queryValue(r, "status") == QLatin1String("1") ? 1 : 0;
            return done("Status do produto atualizado");
        };
    };
    backend.on("GET", "/api/v1/vendor/product/status", setFlag("status"));
    backend.on("GET", "/api/v1/vendor/product/recommended", setFlag("recommended"));

    backend.on("POST", "/api/v1/vendor/product/delete", [&backend](const RecordedRequest& r) {
        Json& list = products(backend);
        const qint64 id = queryId(r, "id");
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->value("id", qint64(0)) == id) {
                // Erasing invalidates the iterator, so the handler returns at once instead of
                // going on with the loop.
                list.erase(it);
                return done("Produto excluído");
            }
        }
        return failure(404, "product", "Produto não encontrado.");
    });

    backend.on("POST", "/api/v1/vendor/product/store", [&backend](const RecordedRequest& r) {
        Json& data = catalogue(backend);
        // Starts from a fixture product, so fields the upload does not carry have a value; the
        // upload is then written over it.
        Json product = CatalogueFixture::products(1).at(0);
        product["id"] = data["next_id"];
        // The id is used up even if the upload is refused below, so product ids may have gaps but
        // are not handed out twice.
        data["next_id"] = data["next_id"].get<int>() + 1;
        product["multi_sabor_slot"] = nullptr;
        applyUpload(r, product);
        // Checked before the product joins the list, so a refused one leaves no entry behind.
        if (product["translations"].empty())
            return failure(403, "name", "O nome do produto é obrigatório.");
        products(backend).push_back(product);
        return ScriptedResponse::json(200, product);
    });

    backend.on("POST", "/api/v1/vendor/product/update", [&backend](const RecordedRequest& r) {
        Json* p = productById(backend, r.formField(QStringLiteral("id")).toLongLong());
        if (!p) return failure(404, "product", "Produto não encontrado.");
        // Writes straight into the stored product, whose id stays the same.
        applyUpload(r, *p);
        return done("Produto atualizado");
    });

    backend.on("POST", "/api/v1/vendor/multi-sabor-product", [&backend](const RecordedRequest& r) {
        const qint64 slot = integerIn(r.json(), "slot");
        // Accepts 2, 3 or 4. A missing or unreadable slot reads as 0 and is refused by the same
        // test.
        if (slot < 2 || slot > 4) return failure(403, "slot", "Quantidade de sabores inválida.");
        Json& data = catalogue(backend);
        // The second of two fixture products serves as the base; the fields set below make it a
        // multi-flavour one.
        Json product = CatalogueFixture::products(2).at(1);
        product["id"] = data["next_id"];
        data["next_id"] = data["next_id"].get<int>() + 1;
        // The name comes from the slot: 3 gives "Pizza 3 sabores".
        product["name"] = "Pizza " + std::to_string(slot) + " sabores";
        product["multi_sabor_slot"] = slot;
        product["multi_sabor_pricing_rule"] = "average";
        product["multi_sabor_subcategory_ids"] = Json::array();
        product["multi_sabor_flavor_group_id"] = nullptr;
        products(backend).push_back(product);
        return done("Produto criado");
    });

    backend.on("PUT", "/api/v1/vendor/multi-sabor-product/update",
               [&backend](const RecordedRequest& r) {
                   const Json body = r.json();
                   // The three settings written below are replaced together; one missing from the
                   // body becomes null instead of keeping its former value.
                   Json* p = productById(backend, integerIn(body, "id"));
                   if (!p) return failure(404, "product", "Produto não encontrado.");
                   (*p)["multi_sabor_pricing_rule"] = body.value("pricing_rule", Json());
                   (*p)["multi_sabor_subcategory_ids"] = body.value("subcategory_ids", Json());
                   (*p)["multi_sabor_flavor_group_id"] = body.value("flavor_group_id", Json());
                   return done("Configuração atualizada");
               });

    backend.on("POST", "/api/v1/vendor/product/update-catalog-visibility",
               [&backend](const RecordedRequest& r) {
                   const Json body = r.json();
                   const Json ids =
                       body.is_object() ? body.value("product_ids", Json::array()) : Json::array();
                   // The ids sent are the complete selection, so each product is set either way.
                   // Those not listed are hidden, and an empty or missing list hides them all.
                   for (Json& p : products(backend)) {
                       bool shown = false;
                       for (const Json& id : ids) shown = shown || id == p["id"];
                       p["show_in_catalog"] = shown ? 1 : 0;
                   }
                   return done("Catálogo atualizado");
               });

    backend.onPrefix("GET", "/api/v1/products/reviews/", [&backend](const RecordedRequest& r) {
        const qint64 productId = r.path.section(u'/', -1).toLongLong();
        // Matches on the product id alone, so an unknown product gets an empty list with status
        // 200. With the starting reviews, product 4 gives reviews 2 and 3.
        Json out = Json::array();
        for (const Json& review : catalogue(backend)["reviews"])
            if (review.value("food_id", qint64(0)) == productId) out.push_back(review);
        return ScriptedResponse::json(200, out);
    });

    backend.on("GET", "/api/v1/vendor/product/reviews", [&backend](const RecordedRequest& r) {
        const QString search = queryValue(r, "search").trimmed();
        Json out = Json::array();
        for (const Json& review : catalogue(backend)["reviews"]) {
            const QString food = QString::fromStdString(review.value("food_name", ""));
            const QString order = QString::number(review.value("order_id", qint64(0)));
            // Part of a food name is enough, in upper or lower case, but an order number must
            // match in full: "100231" finds the first review, "1002" finds none by order. A blank
            // search returns them all.
            if (search.isEmpty() || food.contains(search, Qt::CaseInsensitive) || order == search)
                out.push_back(review);
        }
        return ScriptedResponse::json(200, out);
    });

    backend.on("POST", "/api/v1/vendor/product/reply-update", [&backend](const RecordedRequest& r) {
        const Json body = r.json();
        const qint64 id = integerIn(body, "id");
        for (Json& review : catalogue(backend)["reviews"]) {
            if (review.value("id", qint64(0)) == id) {
                // A body without a reply stores null, the same value an unanswered review has.
                review["reply"] = body.value("reply", Json());
                return done("Resposta atualizada");
            }
        }
        return failure(404, "review", "Avaliação não encontrada.");
    });

    backend.on("GET", "/api/v1/cuisine",
               [](const RecordedRequest&) { return ScriptedResponse::json(200, cuisines()); });
    backend.on("GET", "/api/v1/vendor/get-characteristic-suggestion", [](const RecordedRequest&) {
        return ScriptedResponse::json(
            200, Json::array({"Wi-Fi", "Aceita cartão", "Estacionamento", "Espaço kids"}));
    });

    backend.on("POST", "/api/v1/vendor/schedule/store", [&backend](const RecordedRequest& r) {
        Json schedule = r.json();
        if (!schedule.is_object()) return failure(403, "schedule", "Horário inválido.");
        // Taken before the restaurant pointer: the first call may add the catalogue to the state,
        // which can move the profile that pointer leads into.
        Json& data = catalogue(backend);
        // The server's id replaces any that came in the body, and the reply returns it so the
        // client can later remove the entry.
        schedule["id"] = data["next_schedule_id"];
        data["next_schedule_id"] = data["next_schedule_id"].get<int>() + 1;
        if (Json* store = restaurant(backend)) (*store)["schedules"].push_back(schedule);
        return ScriptedResponse::json(200,
                                      {{"message", "Horário adicionado"}, {"id", schedule["id"]}});
    });

    backend.onPrefix("POST", "/api/v1/vendor/schedule/", [&backend](const RecordedRequest& r) {
        const qint64 id = r.path.section(u'/', -1).toLongLong();
        if (Json* store = restaurant(backend)) {
            // The same list that the store command appends to and the profile GET returns. On the
            // starting data, id 3 removes the evening opening of day 1 and leaves the midday one.
            Json& schedules = (*store)["schedules"];
            for (auto it = schedules.begin(); it != schedules.end(); ++it) {
                if (it->value("id", qint64(0)) == id) {
                    schedules.erase(it);
                    return done("Horário removido");
                }
            }
        }
        return failure(404, "schedule", "Horário não encontrado.");
    });

    backend.on("POST", "/api/v1/vendor/update-announcment", [&backend](const RecordedRequest& r) {
        const Json body = r.json();
        // The status accepts 1 or "1" and becomes 0 when missing; a missing message becomes null.
        if (Json* store = restaurant(backend); store && body.is_object()) {
            (*store)["announcement"] = integerIn(body, "announcement_status");
            (*store)["announcement_message"] = body.value("announcement_message", Json());
        }
        return done("Aviso atualizado");
    });

    backend.on("POST", "/api/v1/vendor/update-order-options", [&backend](const RecordedRequest& r) {
        const Json body = r.json();
        if (Json* store = restaurant(backend); store && body.is_object()) {
            // Copies each key of the body onto the store as it is, adding those it lacks. Options
            // that were not sent keep their value.
            for (auto it = body.begin(); it != body.end(); ++it) (*store)[it.key()] = it.value();
        }
        return done("Opções de pedido atualizadas");
    });

    backend.on("POST", "/api/v1/vendor/update-business-setup",
               [&backend](const RecordedRequest& r) {
                   // Tested before any write, because the setup function overwrites field by field
                   // and has no way back.
                   if (r.formField(QStringLiteral("name")).isEmpty())
                       return failure(403, "name", "O nome da loja é obrigatório.");
                   // The store passed on is the first restaurant inside the same profile, so the
                   // next profile GET shows both sets of changes.
                   if (Json* store = restaurant(backend))
                       applyBusinessSetup(r, backend.state()["profile"], *store);
                   return done("Configurações da loja atualizadas");
               });
}

// Gives other fixtures the same live array these handlers use, building the catalogue if no
// request has done so yet. References to its elements are subject to the rule at `productById`.
Json& fixture::catalogueProducts(BackendDouble& backend) {
    return products(backend);
}
