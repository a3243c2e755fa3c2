/*
 * Makes one screen class reachable in two ways: as a tabbed list under a named route, and as a
 * picker through a factory kept in the container. Either way the controllers are collected when a
 * screen is asked for and not when the routes are registered, so they only have to be in the
 * container by then.
 */
#include "features/addon_group/screens/addon_group_routes.h"

#include "features/addon/controllers/addon_controller.h"
#include "features/addon/helpers/addon_screen_factory.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/addon_group/screens/addon_screen.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/stock_type_choice.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

namespace {

class AddonScreenWidgetFactory final : public AddonScreenFactory {
public:
    ViewFactory addonScreen(std::optional<AddonSelecao> selecao, QList<qint64> marcados) override {
        const AddonGroupScreenDeps deps = addonGroupScreenDeps();
        // The view is made after this call has returned, so the closure holds its own copies of
        // the arguments.
        return [selecao, marcados, deps]() -> QWidget* {
            return new AddonScreen(selecao, marcados, deps);
        };
    }
};

}  // namespace

AddonGroupScreenDeps addonGroupScreenDeps() {
    AddonGroupScreenDeps deps;
    deps.addons = &Get::find<AddonController>();
    deps.groups = &Get::find<AddonGroupController>();
    // AddonScreen's constructor dereferences the two pointers above; these four are null when
    // nothing is registered.
    deps.categories = Get::tryFind<CategoryController>();
    deps.stockTypes = Get::tryFind<StockTypeChoice>();
    deps.auth = Get::tryFind<AuthController>();
    deps.profile = Get::tryFind<ProfileController>();
    return deps;
}

void registerAddonGroupRoutes() {
    Get::put<AddonScreenFactory>(std::make_shared<AddonScreenWidgetFactory>());
    RouteHelper::registerRoute(RouteHelper::addons, [](const RouteParams&, const QVariant&) {
        // An empty kind is what puts the screen in list mode.
        return new AddonScreen(std::nullopt, {}, addonGroupScreenDeps());
    });
}
