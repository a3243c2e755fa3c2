/*
 * Binds the route names of the online catalogue to factories that build its screens. A factory
 * ignores the route parameters and arguments it gets; what the screen works with comes from one
 * shared function that gathers the dependencies out of the container. That function runs when a
 * factory is called, not at registration, so a screen sees what the container holds at the moment
 * it is opened.
 */
#include "features/catalogo_online/screens/catalogo_online_routes.h"

#include "features/auth/controllers/auth_controller.h"
#include "features/catalogo_online/screens/catalogo_online_horario_screen.h"
#include "features/catalogo_online/screens/catalogo_online_opcoes_entrega_screen.h"
#include "features/catalogo_online/screens/catalogo_online_opcoes_pedido_screen.h"
#include "features/catalogo_online/screens/catalogo_online_produtos_screen.h"
#include "features/catalogo_online/screens/catalogo_online_screen.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/controllers/store_settings_controller.h"
#include "helper/get_di.h"
#include "helper/route_helper.h"
#include "interface/category_directory.h"
#include "interface/payment_methods_module.h"
#include "platform/external_browser.h"
#include "platform/time_picker.h"
#include "util/preferences_store.h"

// Lookups with tryFind may leave a null pointer, which the screens have to test before use. The
// catalogue and store controllers go through find, which yields a reference, so their pointers are
// taken from an object and carry no such null case.
CatalogoOnlineScreenDeps catalogoOnlineScreenDeps() {
    CatalogoOnlineScreenDeps deps;
    deps.profile = Get::tryFind<ProfileController>();
    deps.auth = Get::tryFind<AuthController>();
    deps.catalogue = &Get::find<RestaurantController>();
    deps.store = &Get::find<StoreSettingsController>();
    deps.categories = Get::tryFind<CategoryDirectory>();
    deps.paymentMethods = Get::tryFind<PaymentMethodsModule>();
    deps.browser = Get::tryFind<ExternalBrowser>();
    deps.timePicker = Get::tryFind<TimePicker>();
    // Without a settings store the site address keeps its default, an empty string.
    if (const PreferencesStore* settings = Get::tryFind<PreferencesStore>())
        deps.siteAddress = settings->catalogSiteUrl();
    return deps;
}

// Call this before the first navigation to one of these names. The factories capture nothing, so
// they hold no state between openings and two openings get two separate screens.
void registerCatalogoOnlineRoutes() {
    RouteHelper::registerRoute(RouteHelper::catalogoOnline,
                               [](const RouteParams&, const QVariant&) {
                                   return new CatalogoOnlineScreen(catalogoOnlineScreenDeps());
                               });
    RouteHelper::registerRoute(
        RouteHelper::catalogoOnlineProdutos, [](const RouteParams&, const QVariant&) {
            return new CatalogoOnlineProdutosScreen(catalogoOnlineScreenDeps());
        });
    RouteHelper::registerRoute(
        RouteHelper::catalogoOnlineHorario, [](const RouteParams&, const QVariant&) {
            return new CatalogoOnlineHorarioScreen(catalogoOnlineScreenDeps());
        });
    RouteHelper::registerRoute(
        RouteHelper::catalogoOnlineOpcoesEntrega, [](const RouteParams&, const QVariant&) {
            return new CatalogoOnlineOpcoesEntregaScreen(catalogoOnlineScreenDeps());
        });
    RouteHelper::registerRoute(
        RouteHelper::catalogoOnlineOpcoesPedido, [](const RouteParams&, const QVariant&) {
            return new CatalogoOnlineOpcoesPedidoScreen(catalogoOnlineScreenDeps());
        });
}
