/*
 * Serves the category endpoints from one array kept in the double's state under categories.
 * categoryState builds that array on first use, and the handlers read and change it in place, so a
 * change shows in the next answer. Categories go two levels deep: parent_id 0 marks the top level,
 * and the store handler refuses a parent that has a parent itself. Products are tied to categories
 * through their own category_ids, which refileProduct writes and holdsProductsOf reads, so a
 * deletion can be refused while products are filed there.
 */
#include "fixtures.h"
#include "fixtures_common.h"

#include <QHash>

#include <algorithm>
#include <vector>

#include "support/backend_double.h"
#include "util/json.h"
#include "util/text_normalize_helper.h"

// The category tree: six categories with two sub-categories each, matching the category ids the
// catalogue's products carry, with the commands that change it and the names other stores use.
namespace {

const QString categoryBase = QStringLiteral("/api/v1/vendor/category/");

Json initialCategories() {
    struct Node {
        int id;
        int parent;
        const char* name;
        bool visible;
    };
    const Node nodes[] = {
        {1, 0, "Pizzas", true},         {2, 0, "Lanches", true},
        {3, 0, "Salgados", true},       {4, 0, "Pratos", false},
        {5, 0, "Bebidas", true},        {6, 0, "Sobremesas", true},
        {100, 1, "Tradicionais", true}, {106, 1, "Especiais", true},
        {101, 2, "Hambúrgueres", true}, {107, 2, "Hot dogs", true},
        {102, 3, "Fritos", true},       {108, 3, "Assados", true},
        {103, 4, "Executivos", true},   {109, 4, "Porções", false},
        {104, 5, "Sucos", true},        {110, 5, "Refrigerantes", true},
        {105, 6, "Doces", true},        {111, 6, "Açaí", true},
    };
    Json list = Json::array();
    int topPosition = 0;
    // Positions count from 1 within each parent, in table order: Tradicionais and Especiais get 1
    // and 2 under Pizzas, and Hambúrgueres starts at 1 again under Lanches. A parent's first
    // lookup in the hash gives 0.
    QHash<int, int> childPositions;
    for (const Node& n : nodes) {
        const int position = n.parent == 0 ? ++topPosition : ++childPositions[n.parent];
        list.push_back({{"id", n.id},
                        {"name", n.name},
                        {"image", n.parent == 0 ? Json(std::to_string(n.id) + ".png") : Json()},
                        {"parent_id", n.parent},
                        {"position", position},
                        {"priority", 0},
                        {"visivel_no_app_cliente", n.visible ? 1 : 0}});
    }
    return list;
}

// Hands out the stored array itself, not a copy. Pointers to its entries last until something is
// added to it or erased from it.
Json& categoryState(BackendDouble& backend) {
    Json& state = backend.state();
    if (!state.contains("categories")) state["categories"] = initialCategories();
    return state["categories"];
}

// A missing, null or non-integer parent_id counts as 0, the top level.
qint64 categoryParentOf(const Json& category) {
    const Json parent = category.value("parent_id", Json());
    return parent.is_number_integer() ? parent.get<qint64>() : 0;
}

// The categories under a parent (0 for the top level), by position.
Json categoriesUnder(BackendDouble& backend, qint64 parent) {
    // Works on copies, so callers can add fields or move entries without touching the state.
    std::vector<Json> level;
    for (const Json& c : categoryState(backend))
        if (categoryParentOf(c) == parent) level.push_back(c);
    // Positions can tie: after the first of two entries is deleted, the other keeps 2 and the next
    // one stored also gets 1 + 1 = 2. The stable sort then leaves the older one first, as in the
    // stored list.
    std::stable_sort(level.begin(), level.end(), [](const Json& a, const Json& b) {
        return a.value("position", 0) < b.value("position", 0);
    });
    Json out = Json::array();
    for (Json& c : level) out.push_back(std::move(c));
    return out;
}

// Accepts true, 1 and the text "1"; other values, such as null or the text "true", mean false.
bool truthyCategoryFlag(const Json& value) {
    return value == Json(true) || value == Json(1) || value == Json("1");
}

// A product's category entries as a list, also when the catalogue keeps them as JSON text.
Json categoryEntriesOf(const Json& product) {
    Json entries = product.value("category_ids", Json::array());
    if (entries.is_string()) {
        // With exceptions turned off, unreadable text gives a discarded value instead of a throw,
        // and the product then counts as having no categories.
        entries = Json::parse(entries.get<std::string>(), nullptr, false);
        if (entries.is_discarded()) entries = Json::array();
    }
    return entries.is_array() ? entries : Json::array();
}

bool holdsProductsOf(BackendDouble& backend, qint64 categoryId) {
    // Entries keep their category ids as text, so the id is turned into text to match. A product
    // filed in a sub-category also lists the parent, so it counts for both.
    const std::string text = std::to_string(categoryId);
    for (const Json& product : fixture::catalogueProducts(backend))
        for (const Json& entry : categoryEntriesOf(product))
            if (entry.value("id", Json()) == Json(text)) return true;
    return false;
}

// Looks only among the categories under the same parent, so a name may be used again elsewhere in
// the tree. except is the id of the category being renamed, which may keep its own name; -1
// excludes none.
bool nameTakenAt(BackendDouble& backend, qint64 parent, const std::string& name, qint64 except) {
    const QString wanted = TextNormalizeHelper::normalize(QString::fromStdString(name));
    for (const Json& c : categoriesUnder(backend, parent)) {
        if (c.value("id", qint64(-1)) == except) continue;
        const QString other = QString::fromStdString(c.value("name", std::string()));
        if (TextNormalizeHelper::normalize(other) == wanted) return true;
    }
    return false;
}

// Names of other stores' categories, with the number of stores using each.
Json suggestionsFor(BackendDouble& backend, const QString& q, qint64 parent) {
    struct Used {
        const char* nome;
        int stores;
    };
    static const Used topLevel[] = {{"Pizzas", 412},     {"Pizzas Doces", 120}, {"Bebidas", 980},
                                    {"Porções", 350},    {"Lanches", 610},      {"Pastéis", 205},
                                    {"Sobremesas", 540}, {"Combos", 300},       {"Marmitas", 260},
                                    {"Açaí", 330}};
    static const Used subLevel[] = {{"Tradicionais", 390},  {"Especiais", 280}, {"Premium", 95},
                                    {"Refrigerantes", 700}, {"Sucos", 520},     {"Cervejas", 310},
                                    {"Artesanais", 140},    {"Doces", 260}};
    const QString wanted = TextNormalizeHelper::normalize(q);
    Json out = Json::array();
    const auto offer = [&](const Used& u) {
        const QString nome = QString::fromUtf8(u.nome);
        // A query that normalizes to empty text matches each name and so offers the whole list,
        // less the names taken.
        if (!TextNormalizeHelper::normalize(nome).contains(wanted)) return;
        // With the starting tree this holds back Pizzas, Bebidas, Lanches and Sobremesas at the
        // top level. Açaí is still offered there, since it is in use only as a sub-category.
        if (nameTakenAt(backend, parent, u.nome, -1)) return;
        out.push_back({{"nome", u.nome}, {"usado_por", u.stores}});
    };
    if (parent == 0) {
        for (const Used& u : topLevel) offer(u);
    } else {
        for (const Used& u : subLevel) offer(u);
    }
    return out;
}

ScriptedResponse categoryNotFound() {
    return fixture::refused(404, "category", "Categoria não encontrada.");
}

// Files the product under the category (a sub-category also under its parent) or takes it out.
void refileProduct(Json& product, const Json& category, bool add) {
    const std::string id = std::to_string(category.value("id", qint64(0)));
    const qint64 parent = categoryParentOf(category);
    Json entries = categoryEntriesOf(product);
    if (add) {
        // Replaces whatever entries were there, so a product is filed in one place at a time.
        // Adding to 106 writes "1" and "106" and sets category_id to 1; taking it out of 106 again
        // leaves "1".
        entries = parent == 0 ? Json::array({{{"id", id}, {"position", 1}}})
                              : Json::array({{{"id", std::to_string(parent)}, {"position", 1}},
                                             {{"id", id}, {"position", 2}}});
        product["category_id"] = parent == 0 ? category.value("id", qint64(0)) : parent;
    } else if (parent == 0) {
        entries = Json::array();
    } else if (entries.size() > 1) {
        entries.erase(entries.begin() + 1, entries.end());
    }
    product["category_ids"] = std::move(entries);
}

}  // namespace

void installCategoryFixtures(BackendDouble& backend) {
    backend.on("GET", "/api/v1/vendor/category/list", [&backend](const RecordedRequest&) {
        return ScriptedResponse::json(200, categoriesUnder(backend, 0));
    });

    backend.on("GET", "/api/v1/vendor/category/tree", [&backend](const RecordedRequest&) {
        Json tree = categoriesUnder(backend, 0);
        // childes is added to copies, so the stored categories stay a flat list.
        for (Json& top : tree)
            top["childes"] = categoriesUnder(backend, top.value("id", qint64(0)));
        return ScriptedResponse::json(200, tree);
    });

    backend.onPrefix("GET", categoryBase + "childes/", [&backend](const RecordedRequest& r) {
        const qint64 id = fixture::pathIdAfter(r.path, categoryBase + "childes/");
        // An unknown id gets 404, while a known category without children gets an empty list.
        if (!fixture::entryWithId(categoryState(backend), id)) return categoryNotFound();
        return ScriptedResponse::json(200, categoriesUnder(backend, id));
    });

    backend.on("GET", "/api/v1/vendor/category/suggest", [&backend](const RecordedRequest& r) {
        const QString q = fixture::queryParameter(r, "q").trimmed();
        const qint64 parent = fixture::queryParameter(r, "parent_id").toLongLong();
        return ScriptedResponse::json(200, suggestionsFor(backend, q, parent));
    });

    backend.on("POST", "/api/v1/vendor/category/store", [&backend](const RecordedRequest& r) {
        const Json body = r.json();
        const std::string name =
            QString::fromStdString(fixture::textField(body, "name")).trimmed().toStdString();
        if (name.empty())
            return fixture::refused(403, "name", "O nome da categoria é obrigatório.");
        const Json parentValue = body.is_object() ? body.value("parent_id", Json()) : Json();
        const qint64 parent = parentValue.is_number_integer() ? parentValue.get<qint64>() : 0;
        if (parent != 0) {
            const Json* owner = fixture::entryWithId(categoryState(backend), parent);
            if (!owner || categoryParentOf(*owner) != 0)
                return fixture::refused(403, "parent_id", "Categoria principal inválida.");
        }
        if (nameTakenAt(backend, parent, name, -1))
            return fixture::refused(403, "name", "Já existe uma categoria com esse nome.");
        Json& list = categoryState(backend);
        // The new category goes to the end of its level: with two siblings it gets position 3.
        Json category = {
            {"id", fixture::nextIdIn(list)},
            {"name", name},
            {"image", nullptr},
            {"parent_id", parent},
            {"position", categoriesUnder(backend, parent).size() + 1},
            {"priority", 0},
            {"visivel_no_app_cliente",
             truthyCategoryFlag(body.value("visivel_no_app_cliente", Json())) ? 1 : 0}};
        list.push_back(category);
        return ScriptedResponse::json(200,
                                      {{"message", "Categoria criada"}, {"category", category}});
    });

    backend.onPrefix("POST", categoryBase + "update/", [&backend](const RecordedRequest& r) {
        Json* category = fixture::entryWithId(
            categoryState(backend), fixture::pathIdAfter(r.path, categoryBase + "update/"));
        if (!category) return categoryNotFound();
        const Json body = r.json();
        // Only the fields sent are changed. The name is checked before either field is written, so
        // a refusal leaves the category as it was.
        if (body.is_object() && body.contains("name")) {
            const std::string name =
                QString::fromStdString(fixture::textField(body, "name")).trimmed().toStdString();
            if (name.empty())
                return fixture::refused(403, "name", "O nome da categoria é obrigatório.");
            if (nameTakenAt(backend, categoryParentOf(*category), name,
                            category->value("id", qint64(0))))
                return fixture::refused(403, "name", "Já existe uma categoria com esse nome.");
            (*category)["name"] = name;
        }
        if (body.is_object() && body.contains("visivel_no_app_cliente"))
            (*category)["visivel_no_app_cliente"] =
                truthyCategoryFlag(body["visivel_no_app_cliente"]) ? 1 : 0;
        return ScriptedResponse::json(
            200, {{"message", "Categoria atualizada"}, {"category", *category}});
    });

    backend.onPrefix("POST", categoryBase + "delete/", [&backend](const RecordedRequest& r) {
        Json& list = categoryState(backend);
        const qint64 id = fixture::pathIdAfter(r.path, categoryBase + "delete/");
        const Json* category = fixture::entryWithId(list, id);
        if (!category) return categoryNotFound();
        // Deleting a parent would leave its sub-categories pointing at an id that is gone, and the
        // tree, which is built from the top level down, would no longer list them.
        if (!categoriesUnder(backend, id).empty())
            return fixture::refused(403, "category",
                                    "A categoria possui subcategorias e não pode ser excluída.");
        if (holdsProductsOf(backend, id))
            return fixture::refused(403, "category",
                                    "A categoria possui produtos e não pode ser excluída.");
        // The erase makes both category and the iterator invalid, so the loop stops at once.
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->value("id", qint64(-1)) == id) {
                list.erase(it);
                break;
            }
        }
        return ScriptedResponse::json(200, {{"message", "Categoria excluída"}});
    });

    backend.on("POST", "/api/v1/vendor/category/reorder", [&backend](const RecordedRequest& r) {
        const Json body = r.json();
        const Json ids = body.is_object() ? body.value("ids", Json()) : Json();
        if (!ids.is_array() || ids.empty())
            return fixture::refused(403, "ids", "Informe a nova ordem.");
        Json& list = categoryState(backend);
        // All ids are checked before any position is written, so one bad id leaves the old order
        // whole.
        for (const Json& id : ids)
            if (!id.is_number_integer() || !fixture::entryWithId(list, id.get<qint64>()))
                return fixture::refused(403, "ids", "Categoria inválida na nova ordem.");
        int position = 0;
        // The ids 3, 1, 2 get positions 1, 2, 3 in that order. Categories not listed keep the
        // position they had.
        for (const Json& id : ids)
            (*fixture::entryWithId(list, id.get<qint64>()))["position"] = ++position;
        return ScriptedResponse::json(200, {{"message", "Ordem salva"}});
    });

    // "/api/v1/vendor/category/{id}/products"
    backend.onPrefix("POST", categoryBase, [&backend](const RecordedRequest& r) {
        const qint64 id = fixture::pathIdAfter(r.path, categoryBase);
        // The prefix takes in any path below the base, so the ending is checked before the id is
        // used.
        if (!r.path.endsWith(QStringLiteral("/products")))
            return fixture::refused(404, "path", "Caminho desconhecido.");
        const Json* category = fixture::entryWithId(categoryState(backend), id);
        if (!category) return categoryNotFound();
        const Json body = r.json();
        int changed = 0;
        // Additions run before removals, so a product in both lists ends up taken out. Ids that
        // aren't integers or match no product are skipped and not counted.
        for (const char* list : {"adicionar", "remover"}) {
            const Json ids = body.is_object() ? body.value(list, Json::array()) : Json::array();
            if (!ids.is_array()) return fixture::refused(403, list, "Lista de produtos inválida.");
            for (const Json& productId : ids) {
                if (!productId.is_number_integer()) continue;
                Json* product = fixture::entryWithId(fixture::catalogueProducts(backend),
                                                     productId.get<qint64>());
                if (!product) continue;
                refileProduct(*product, *category, std::string(list) == "adicionar");
                ++changed;
            }
        }
        return ScriptedResponse::json(
            200, {{"message", std::to_string(changed) + " produto(s) atualizado(s)."}});
    });
}

// Goes through categoryState, so the starting tree is there even if no category request came
// first. An unknown id gives an empty name.
std::string fixture::categoryName(BackendDouble& backend, qint64 id) {
    const Json* category = fixture::entryWithId(categoryState(backend), id);
    return category ? category->value("name", std::string()) : std::string();
}
