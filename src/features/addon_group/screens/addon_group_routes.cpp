#include "features/addon_group/screens/addon_group_routes.h"

#include "features/addon/controllers/addon_controller.h"
#include "features/addon/helpers/addon_screen_factory.h"
#include "features/addon_group/controllers/addon_group_controller.h"
#include "features/addon_group/screens/addon_screen.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"

namespace {

class AddonScreenWidgetFactory final : public AddonScreenFactory {
public:
    ViewFactory addonScreen(std::optional<AddonSelecao> selecao, QList<qint64> marcados) override {
        return [selecao, marcados]() -> QWidget* {
            return new AddonScreen(selecao, marcados, Get::find<AddonController>(),
                                   Get::find<AddonGroupController>());
        };
    }
};

}  // namespace

void registerAddonGroupRoutes() {
    Get::put<AddonScreenFactory>(std::make_shared<AddonScreenWidgetFactory>());
    RouteHelper::registerRoute(RouteHelper::addons, [](const RouteParams&, const QVariant&) {
        return new AddonScreen(std::nullopt, {}, Get::find<AddonController>(),
                               Get::find<AddonGroupController>());
    });
}
