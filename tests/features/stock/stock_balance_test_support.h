/*
 * Sets up stock count tests with the features' own registrations on a wiring fixture whose backend
 * is a double. `BalanceHarness` signs in, registers the features, installs the counts double and
 * serves its `catalogue` as product pages, so that the counts and the menu start from the same
 * stocks. `product` builds rows for that catalogue; a test that needs groups calls `setGroups`
 * itself.
 */
#pragma once

#include <QUrlQuery>

#include <memory>
#include <string>

#include "features/auth/auth_registration.h"
#include "features/category/category_registration.h"
#include "features/pos/pos_registration.h"
#include "features/profile/profile_registration.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/restaurant_registration.h"
#include "features/stock/controllers/stock_balance_controller.h"
#include "features/stock/helpers/stock_category_names_helper.h"
#include "features/stock/stock_balance_backend_double.h"
#include "features/stock/stock_registration.h"
#include "helper/get_di.h"
#include "support/catalogue_fixture.h"
#include "support/wiring_fixture.h"
#include "util/json.h"

namespace StockBalanceTestSupport {

inline const QString productsPath = QStringLiteral("/api/v1/vendor/get-products-list");
inline const QString groupsPath = QStringLiteral("/api/v1/vendor/category/list");
// Ends in a slash because `setGroups` appends the group's id.
inline const QString childrenPath = QStringLiteral("/api/v1/vendor/category/childes/");

// A menu product as the counts read it: its group and subgroup, its kind of stock and its stock.
inline Json product(qint64 id, const std::string& name, int group, int subgroup,
                    const char* stockType = "limited", int stock = 10) {
    // The group is a number in `category_id` but text in `category_ids`, at position 1. A subgroup
    // of 0 means none: group 2 with subgroup 0 lists only id "2".
    Json categories = Json::array({Json{{"id", std::to_string(group)}, {"position", 1}}});
    if (subgroup) categories.push_back(Json{{"id", std::to_string(subgroup)}, {"position", 2}});
    return Json{{"id", id},
                {"name", name},
                {"category_id", group},
                {"category_ids", categories},
                {"stock_type", stockType},
                {"item_stock", stock}};
}

// The stock counts of one PC against one double over the real wiring: the catalogue and the
// categories registered as the program registers them, the catalogue's products served from
// `products` and known with their stock to the counts' double.
class BalanceHarness final {
public:
    explicit BalanceHarness(Json products) : catalogue(std::move(products)) {
        wiring.signIn(QStringLiteral("token-da-maria"));
        registerAuth();
        registerProfile();
        registerRestaurant();
        registerCategory();
        registerPos();
        registerStock();
        state = StockBalanceBackendDouble::install(backend());
        // Copies each stock now; a later change to `catalogue` reaches the product pages but not
        // the counts. An entry without an id is skipped here.
        for (const Json& p : catalogue)
            if (p.contains("id"))
                StockBalanceBackendDouble::addProduct(*state, p["id"].get<qint64>(),
                                                      p.value("name", ""),
                                                      p.value("item_stock", Json(0)));
        // Captures `this`, so the harness must stay where it was built while requests can arrive.
        backend().on("GET", productsPath, [this](const RecordedRequest& r) {
            ++productPages;
            const QUrlQuery q(r.query);
            return ScriptedResponse::json(
                200, CatalogueFixture::page(
                         catalogue, q.queryItemValue(QStringLiteral("offset")).toInt(),
                         q.queryItemValue(QStringLiteral("limit")).toInt(), QStringLiteral("all")));
        });
    }
    // Settles the wiring while the members that the products handler uses still exist.
    ~BalanceHarness() { wiring.settle(); }

    // The groups, and the children of each group, as the category service answers them.
    void setGroups(const Json& groups, const Json& childrenByGroup = Json::object()) {
        backend().respond("GET", groupsPath, ScriptedResponse::json(200, groups));
        // A group without an entry in `childrenByGroup` gets an empty array. That object is keyed
        // by the id as text, such as "1", while the group's own id is a number.
        for (const Json& group : groups) {
            const std::string id = std::to_string(group.value("id", 0));
            backend().respond(
                "GET", childrenPath + QString::fromStdString(id),
                ScriptedResponse::json(200, childrenByGroup.value(id, Json::array())));
        }
    }

    BackendDouble& backend() { return wiring.backend(); }
    bool settle() { return wiring.settle(); }
    StockBalanceController& controller() { return Get::find<StockBalanceController>(); }
    StockCategoryNamesHelper& names() { return Get::find<StockCategoryNamesHelper>(); }
    RestaurantController& restaurant() { return Get::find<RestaurantController>(); }

    // Declared before `wiring`, so it is destroyed after it.
    Json catalogue;
    WiringFixture wiring;
    std::shared_ptr<StockBalanceBackendDouble::State> state;
    int productPages = 0;
};

}  // namespace StockBalanceTestSupport
