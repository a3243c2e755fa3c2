/*
 * Connects table order taking to the rest of the app: it builds the link that opens a table's
 * order, gathers the screen's controllers and registers the adapters through which other features
 * reach it. A table makes a round trip, encoded into the link's "data" parameter and decoded again
 * by the route handler. registerPosRoutes has to run before that route or the counter sale's
 * customisation sheet is used.
 */
#include "features/pos/screens/pos_routes.h"

#include <QUrl>

#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/flavor_group/controllers/flavor_group_controller.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/caixa_order_taking_adapter.h"
#include "features/pos/helpers/product_pricing.h"
#include "features/pos/screens/product_customization_sheet.h"
#include "features/pos/screens/table_order_taking_adapter.h"
#include "features/pos/screens/table_payment_sheet.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/table/controllers/table_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

// Percent-encoding keeps characters such as & or = in the encoded table from being read as part of
// the query string. Its output is plain ASCII, so the Latin-1 conversion loses nothing.
QString PosRoutes::getTableOrderRoute(const RestaurantTableModel& table) {
    return tableOrder + QStringLiteral("?data=") +
           QString::fromLatin1(QUrl::toPercentEncoding(RouteHelper::encodeObject(table)));
}

namespace {

// The counter sale's way to the customisation sheet: its lines travel as the cash register's own
// cart lines.
class CounterSaleCustomization final : public CaixaProductCustomization {
public:
    // An existing line becomes a CartModel on the way in; confirmed selections become a CartModel
    // and then a CaixaCartModel on the way out. The leading :: picks the free function, which this
    // method's own name would otherwise hide.
    void showProductCustomizationSheet(const Product& product,
                                       std::optional<CaixaCartModel> existingCart,
                                       std::function<void(CaixaCartModel)> onConfirm) override {
        std::optional<CartModel> existing;
        if (existingCart) existing = CaixaOrderTakingAdapter::toCartModel(*existingCart);
        ::showProductCustomizationSheet(
            product,
            [onConfirm = std::move(onConfirm)](const ProductSelections& selections) {
                onConfirm(CaixaOrderTakingAdapter::fromCartModel(
                    ProductPricing::buildCartModelFromSelections(selections)));
            },
            std::nullopt, existing);
    }
};

}  // namespace

TableOrderScreenDeps tableOrderScreenDeps() {
    TableOrderScreenDeps deps;
    // This controller is required and dereferenced at once; the tryFind results below may be null.
    deps.pos = &Get::find<PosController>();
    deps.restaurant = Get::tryFind<RestaurantController>();
    deps.tables = Get::tryFind<TableController>();
    deps.profile = Get::tryFind<ProfileController>();
    deps.categories = Get::tryFind<CategoryController>();
    deps.addonGroups = Get::tryFind<AddonGroupController>();
    deps.flavorGroups = Get::tryFind<FlavorGroupController>();
    return deps;
}

void registerPosRoutes() {
    // The tables floor stands below order taking and reaches it through its own seam.
    Get::lazyPut<TableOrderTaking>(
        [] { return std::make_shared<TableOrderTakingAdapter>(Get::find<PosController>()); });
    Get::put<CaixaProductCustomization>(std::make_shared<CounterSaleCustomization>());
    registerTablePaymentSheet();
    RouteHelper::registerRoute(
        PosRoutes::tableOrder, [](const RouteParams& params, const QVariant&) {
            const std::optional<RestaurantTableModel> table =
                RouteHelper::readObjectAs<RestaurantTableModel>(params, "data");
            // The screen cannot be built without its table, so an empty read ends in an error
            // before any widget is created.
            if (!table) throw RouteValueError("table order without a table");
            return new TableOrderScreen(tableOrderScreenDeps(), *table);
        });
}
