/*
 * Builds a made-up product catalogue as JSON, shaped like a back end's answers, and cuts filtered
 * pages from it. Every field of a product is worked out from its id by remainders, so the same id
 * gives the same product in every run and a test can tell which ids show a given case. The
 * finished lists are kept per count behind a mutex and handed out by reference or as copies.
 * Numbers, numbers as text, nulls and lists as JSON text are mixed on purpose, so changing a
 * value's JSON type changes what a reader of the answer has to cope with.
 */
#include "support/catalogue_fixture.h"
#include "util/json.h"

#include <QStringList>

#include <cmath>

#include <map>
#include <memory>
#include <mutex>

namespace CatalogueFixture {

namespace {

const QStringList dishes{"Pizza Calabresa",   "Pizza Margherita",  "X-Burguer",
                         "Pastel de Carne",   "Coxinha",           "Açaí na Tigela",
                         "Feijoada",          "Lasanha Bolonhesa", "Suco de Laranja",
                         "Guaraná Antártica", "Pão de Queijo",     "Brigadeiro"};

std::string text(const QString& s) {
    return s.toStdString();
}

// Ids id * 2 - 1 and id * 2 never meet those of another product: product 1 takes 1 and 2, product
// 2 takes 3 and 4.
Json translations(int id, const QString& name) {
    return Json::array(
        {{{"id", id * 2 - 1}, {"locale", "pt-BR"}, {"key", "name"}, {"value", text(name)}},
         {{"id", id * 2},
          {"locale", "pt-BR"},
          {"key", "description"},
          {"value", text("Feito na hora: " + name)}}});
}

// The product's list price (a whole number of reais for every third product).
double listPrice(int id) {
    return id % 3 == 0 ? 20 + id % 40 : 19.9 + id % 40;
}

// A size's price is the whole price of the product in that size, not a surcharge: the small size
// costs the list price and each larger one R$ 10,00 more (the smallest one's price as text, as
// older answers write it).
Json sizeVariation(int id) {
    Json options = Json::array();
    const char* labels[] = {"Pequeno", "Médio", "Grande"};
    for (int i = 0; i < 3; ++i) {
        // Rounded to whole cents, so that binary fractions left by the additions do not reach the
        // JSON. Product 1 has a list price of 20.9, which gives "20.90" as text, then 30.9 and
        // 40.9 as numbers.
        const double whole = std::round((listPrice(id) + 10.0 * i) * 100) / 100;
        options.push_back(
            {{"label", labels[i]},
             {"optionPrice",
              i == 0 ? Json(QString::number(whole, 'f', 2).toStdString()) : Json(whole)},
             {"extra_info", Json(std::to_string(4 + 2 * i) + " Fatias")},
             {"total_stock", "0"},
             {"stock_type", "unlimited"},
             {"sell_count", i},
             {"option_id", id * 10 + i},
             {"current_stock", nullptr}});
    }
    return {{"variation_id", id * 10},
            {"name", "Tamanho"},
            {"type", "single"},
            {"min", "0"},
            {"max", "0"},
            {"required", "on"},
            {"values", std::move(options)}};
}

// Its ids end in 5, 6 and 7, while the size variation of the same product uses 0, 1 and 2, so the
// options of one product stay distinct: product 1 has sizes 10 to 12 and edges 16 and 17.
Json edgeVariation(int id) {
    return {
        {"variation_id", std::to_string(id * 10 + 5)},
        {"name", "Borda"},
        {"type", "multi"},
        {"min", 1},
        {"max", "2"},
        {"required", "off"},
        {"values",
         Json::array({{{"label", "Catupiry"}, {"optionPrice", "6.5"}, {"option_id", id * 10 + 6}},
                      {{"label", "Cheddar"}, {"optionPrice", 5}, {"option_id", id * 10 + 7}}})}};
}

// The first id falls in 1 to 7 and the second in 8 to 12, so one product never lists the same
// add-on twice, though different products share them.
Json addOns(int id) {
    return Json::array({{{"id", 1 + id % 7},
                         {"name", "Bacon extra"},
                         {"price", 4},
                         {"status", 1},
                         {"addon_stock", nullptr},
                         {"stock_type", "unlimited"}},
                        {{"id", 8 + id % 5},
                         {"name", "Queijo extra"},
                         {"price", 3.5},
                         {"status", 1},
                         {"addon_stock", 20},
                         {"stock_type", "limited"}}});
}

Json product(int id) {
    // The list of dishes repeats after twelve products; the id in the name keeps the names apart.
    const QString name = QStringLiteral("%1 nº %2").arg(dishes.at(id % dishes.size())).arg(id);
    const int category = 1 + id % 6;
    // Twelve is a multiple of four, so all products of one subcategory are of the same kind: 101
    // holds ids 1, 13, 25 with variations, 104 holds the plain ids 4, 16, 28.
    const int subCategory = 100 + id % 12;
    const int kind = id % 4;  // 0 plain, 1 variations, 2 multi-flavour, 3 lists as JSON text
    Json categories = Json::array({{{"id", std::to_string(category)}, {"position", 1}},
                                   {{"id", std::to_string(subCategory)}, {"position", 2}}});

    Json p = Json::object();
    p["id"] = id;
    p["name"] = text(name);
    p["description"] = text("Feito na hora: " + name);
    p["image"] = id % 9 == 0 ? Json(nullptr) : Json(std::to_string(id) + ".png");
    p["category_id"] = category;
    p["category_ids"] = kind == 3 ? Json(categories.dump()) : categories;
    p["variations"] = Json::array();
    p["add_ons"] = Json::array();
    p["attributes"] = Json::array();
    p["choice_options"] = Json::array();
    // The whole price is written out again because listPrice() returns a double, and the JSON
    // number here has to be an integer: product 3 gets 23, product 4 gets 23.9.
    p["price"] = (id % 3 == 0) ? Json(20 + id % 40) : Json(listPrice(id));
    p["tax"] = 0;
    p["tax_type"] = "percent";
    p["discount"] = id % 10 == 0 ? 10 : 0;
    p["discount_type"] = id % 20 == 0 ? "amount" : "percent";
    p["available_time_starts"] = "10:00:00";
    p["available_time_ends"] = "23:59:00";
    p["set_menu"] = 0;
    p["status"] = id % 13 == 0 ? 0 : 1;
    p["restaurant_id"] = 10;
    p["created_at"] = "2024-02-01T12:00:00.000000Z";
    p["updated_at"] = "2024-05-10T18:30:00.000000Z";
    p["order_count"] = id * 3 % 97;
    p["avg_rating"] = (id % 5 == 0) ? Json(0) : Json(3.5 + (id % 3) * 0.5);
    // A rated product has a count above zero, since id % 40 is 0 only for multiples of 40, which
    // the test for 5 has already caught.
    p["rating_count"] = id % 5 == 0 ? 0 : id % 40;
    p["restaurant_name"] = "Cantina da Maria";
    p["restaurant_discount"] = 0;
    p["restaurant_opening_time"] = "10:00";
    p["restaurant_closing_time"] = "23:59";
    p["schedule_order"] = true;
    p["veg"] = id % 2;
    p["recommended"] = id % 11 == 0 ? 1 : 0;
    p["maximum_cart_quantity"] = id % 6 == 0 ? Json(nullptr) : Json(10);
    p["item_stock"] = id % 8 == 0 ? 50 : 0;
    p["stock_type"] = id % 8 == 0 ? "limited" : "unlimited";
    p["is_halal"] = 0;
    p["halal_tag_status"] = 0;
    // The same digits either way, as a number for every fifth product: 789000000005 for id 5,
    // "789000000006" for id 6.
    p["barcode"] = id % 5 == 0 ? Json(789'000'000'000LL + id) : Json(text(barcodeOf(id)));
    p["ncm"] = "21069090";
    p["cest"] = nullptr;
    p["cfop"] = "5102";
    p["unidade_fiscal"] = "UN";
    p["origem_icms"] = 0;
    p["csosn_cst"] = "102";
    p["pis"] = "49";
    p["cofins"] = "49";
    p["show_in_catalog"] = id % 17 == 0 ? 0 : 1;
    p["translations"] = translations(id, name);
    p["tags"] = id % 7 == 0 ? Json::array({{{"id", 1}, {"tag", "Vegano"}}}) : Json::array();

    // Replaces the empty lists set above, so it has to come after them; plain products keep them
    // empty.
    if (kind == 1) {
        p["variations"] = Json::array({sizeVariation(id), edgeVariation(id)});
        p["add_ons"] = addOns(id);
    } else if (kind == 2) {
        p["name"] = text(QStringLiteral("Pizza %1 sabores nº %2").arg(2 + id % 3).arg(id));
        p["multi_sabor_slot"] = 2 + id % 3;
        p["multi_sabor_pricing_rule"] = id % 8 == 2 ? "highest" : "average";
        p["multi_sabor_subcategory_ids"] = Json::array({101, "104"});
        p["multi_sabor_flavor_group_id"] = id % 2 == 0 ? Json(3) : Json(nullptr);
        p["variations"] = Json::array({sizeVariation(id)});
    } else if (kind == 3) {
        p["add_ons"] = addOns(id).dump();
        // Old answers: variations of a product without options as empty shells, in JSON text.
        p["variations"] = R"([{"name":"","type":"single","min":"","max":"","required":"off"}])";
    }
    return p;
}

}  // namespace

QString barcodeOf(int id) {
    return QString::number(789'000'000'000LL + id);
}

const Json& sharedProducts(int count) {
    // Building the 1,200 products is a good part of a screen test's case under the sanitizers,
    // and every fixture asks for the same ones: each count is built once per program.
    static std::mutex guard;
    static std::map<int, std::unique_ptr<const Json>> built;
    const std::lock_guard<std::mutex> lock(guard);
    // A new count starts as a null pointer. The lock is held during the build, so a second caller
    // waits and then finds the list ready. Entries are not removed or replaced, which keeps
    // returned references valid until the program's statics are destroyed.
    std::unique_ptr<const Json>& entry = built[count];
    if (!entry) {
        Json out = Json::array();
        for (int id = 1; id <= count; ++id) out.push_back(product(id));
        entry = std::make_unique<const Json>(std::move(out));
    }
    return *entry;
}

Json products(int count) {
    // Returned by value, so a test may change its copy without touching the shared list.
    return sharedProducts(count);
}

Json page(const Json& products, int offset, int limit, const QString& type) {
    const bool vegOnly = type == QLatin1String("veg");
    const bool nonVegOnly = type == QLatin1String("non_veg");
    // The offset is a page number counted from 1, not a row: offset 3 with limit 10 starts at
    // match 20. Zero or less means the first page, and the 64-bit product cannot overflow.
    const qint64 first = qint64(std::max(offset - 1, 0)) * std::max(limit, 0);
    qint64 matching = 0;
    Json slice = Json::array();
    for (const Json& p : products) {
        const int veg = p.value("veg", 0);
        if ((vegOnly && veg != 1) || (nonVegOnly && veg != 0)) continue;
        if (matching >= first && matching < first + limit) slice.push_back(p);
        // Counts matches outside the page too, so total_size covers the whole filtered list. With
        // 1200 products and "veg" it is 600, and page 2 of 10 holds the odd ids 21 to 39.
        ++matching;
    }
    return {{"total_size", matching},
            {"limit", std::to_string(limit)},
            {"offset", std::to_string(offset)},
            {"products", std::move(slice)}};
}

}  // namespace CatalogueFixture
