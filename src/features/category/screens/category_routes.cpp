#include "features/category/screens/category_routes.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/category/controllers/category_controller.h"
#include "features/category/helpers/category_screen_factory.h"
#include "features/category/screens/category_screen.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "util/debounce_timer.h"

namespace {

class GuiCategoryScreenFactory final : public CategoryScreenFactory {
public:
    ViewFactory categoryScreen(CategoryScreenArgs args) override {
        CategoryScreenDeps deps = categoryScreenDeps();
        return
            [args = std::move(args), deps]() -> QWidget* { return new CategoryScreen(args, deps); };
    }
};

}  // namespace

CategoryScreenDeps categoryScreenDeps() {
    CategoryScreenDeps deps;
    deps.categories = &Get::find<CategoryController>();
    deps.products = Get::tryFind<RestaurantController>();
    deps.auth = Get::tryFind<AuthController>();
    deps.makeTimer = [] { return std::make_unique<QtDebounceTimer>(); };
    return deps;
}

void registerCategoryRoutes() {
    RouteHelper::registerRoute(RouteHelper::categories, [](const RouteParams&, const QVariant&) {
        return new CategoryScreen(CategoryScreenArgs{}, categoryScreenDeps());
    });
    RouteHelper::registerRoute(
        RouteHelper::subCategories, [](const RouteParams& params, const QVariant&) -> QWidget* {
            // A parameter that does not read throws, and the navigator shows its empty page.
            std::optional<CategoryModel> parent =
                RouteHelper::readObjectAs<CategoryModel>(params, QStringLiteral("data"));
            if (!parent) return nullptr;
            CategoryScreenArgs args;
            args.parentCategory = std::move(parent);
            return new CategoryScreen(std::move(args), categoryScreenDeps());
        });
    Get::put<CategoryScreenFactory>(std::make_shared<GuiCategoryScreenFactory>());
}
