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

// Read when a screen is made, so a sign-in as another user counts from the next screen on.
CategoryScreenContext categoryScreenContext() {
    CategoryScreenContext context;
    context.categories = &Get::find<CategoryController>();
    context.products = Get::tryFind<RestaurantController>();
    // canAccess answers true for every user but an employee, whose role must hold "food".
    const AuthController* auth = Get::tryFind<AuthController>();
    context.mayEdit = !auth || auth->canAccess(QStringLiteral("food"));
    context.makeTimer = [] { return std::make_unique<QtDebounceTimer>(); };
    return context;
}

class GuiCategoryScreenFactory final : public CategoryScreenFactory {
public:
    ViewFactory categoryScreen(CategoryScreenArgs args) override {
        CategoryScreenContext context = categoryScreenContext();
        return [args = std::move(args), context]() -> QWidget* {
            return new CategoryScreen(args, context);
        };
    }
};

}  // namespace

void registerCategoryRoutes() {
    RouteHelper::registerRoute(RouteHelper::categories, [](const RouteParams&, const QVariant&) {
        return new CategoryScreen(CategoryScreenArgs{}, categoryScreenContext());
    });
    RouteHelper::registerRoute(
        RouteHelper::subCategories, [](const RouteParams& params, const QVariant&) -> QWidget* {
            // A parameter that does not read throws, and the navigator shows its empty page.
            std::optional<CategoryModel> parent =
                RouteHelper::readObjectAs<CategoryModel>(params, QStringLiteral("data"));
            if (!parent) return nullptr;
            CategoryScreenArgs args;
            args.parentCategory = std::move(parent);
            return new CategoryScreen(std::move(args), categoryScreenContext());
        });
    Get::put<CategoryScreenFactory>(std::make_shared<GuiCategoryScreenFactory>());
}
