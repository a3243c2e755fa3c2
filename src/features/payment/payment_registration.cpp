/*
 * Tells the dependency container how to build the payment feature's repositories, services and
 * controllers. Each is given as a factory that looks up its own dependencies when it runs, so a
 * dependency needs to be registered by then and not before this code. The PIX and payment-method
 * controllers also start their loading inside their factories. Values that can change with
 * sign-in, the token and the restaurant id, are handed over as functions and not as values.
 */
#include "features/payment/payment_registration.h"

#include "api/api_client.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/payment/controllers/payment_controller.h"
#include "features/payment/controllers/payment_method_controller.h"
#include "features/payment/controllers/pinpdv_controller.h"
#include "features/payment/controllers/pix_controller.h"
#include "features/payment/domain/repositories/payment_method_repository.h"
#include "features/payment/domain/repositories/payment_repository.h"
#include "features/payment/domain/repositories/pinpdv_repository.h"
#include "features/payment/domain/repositories/pix_config_repository.h"
#include "features/payment/domain/services/payment_service.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/get_di.h"
#include "helper/runtime/busy_source_registry.h"
#include "interface/profile_loader.h"
#include "util/preferences_store.h"

#include <algorithm>
#include <typeindex>

namespace {

// The profile controller only when it exists already: at start nothing is signed in yet, and the
// PIX controller's first load must not make the profile controller before its time.
const ProfileController* madeProfileController() {
    const auto& made = Get::creationLog();
    if (std::find(made.begin(), made.end(), std::type_index(typeid(ProfileController))) ==
        made.end())
        return nullptr;
    return Get::tryFind<ProfileController>();
}

// The profile's first restaurant stands for the current one. Without a controller, a loaded
// profile or a restaurant in it there is no id, and callers must cope with that.
std::optional<qint64> profileRestaurantId() {
    const ProfileController* profile = madeProfileController();
    if (!profile || !profile->profileModel() || !profile->profileModel()->restaurants)
        return std::nullopt;
    const auto& restaurants = *profile->profileModel()->restaurants;
    if (restaurants.isEmpty()) return std::nullopt;
    return restaurants.first().id;
}

// The one token accessor; without a sign-in feature the bodies carry an empty token.
QString signInToken() {
    const AuthController* auth = Get::tryFind<AuthController>();
    return auth ? auth->getUserToken() : QString();
}

void registerWallet() {
    Get::lazyPut<PaymentRepositoryInterface>(
        [] { return std::make_shared<PaymentRepository>(Get::find<ApiClient>(), signInToken); },
        Startup::repositories);
    Get::lazyPut<PaymentServiceInterface>(
        [] { return std::make_shared<PaymentService>(Get::find<PaymentRepositoryInterface>()); },
        Startup::services);
    Get::lazyPut<PaymentController>([] {
        // The profile loader is looked up through a function as well, so making this controller
        // does not require one to be registered.
        auto controller = std::make_shared<PaymentController>(
            Get::find<PaymentServiceInterface>(), [] { return Get::tryFind<ProfileLoader>(); });
        // Joined before the controller is handed out, so the registry already follows its loading
        // flag when a caller starts the first load.
        BusySourceRegistry::join(controller.get(), &PaymentController::isLoading,
                                 &PaymentController::isLoadingChanged);
        return controller;
    });
}

}  // namespace

void registerPayment() {
    // The wallet's place before the others is not essential, since the lookups run inside the
    // factories.
    registerWallet();
    Get::lazyPut<PixConfigRepository>(
        [] {
            return std::make_shared<PixConfigRepository>(Get::find<ApiClient>(),
                                                         Get::find<PreferencesStore>());
        },
        Startup::repositories);
    Get::lazyPut<PinpdvRepository>(
        [] { return std::make_shared<PinpdvRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<PaymentMethodRepository>(
        [] { return std::make_shared<PaymentMethodRepository>(Get::find<ApiClient>()); },
        Startup::repositories);

    // Made at start, after the fiscal settings: the QR sheet can show a code at once, and the
    // module switch is read before any screen asks for it.
    Get::lazyPut<PixController>(
        [] {
            // The id comes from a function because the profile is usually not there yet at the
            // first load; a later call can then find it.
            auto controller = std::make_shared<PixController>(Get::find<PixConfigRepository>(),
                                                              profileRestaurantId);
            controller->loadForCurrentRestaurant();
            return controller;
        },
        Startup::fiscal);
    // The interface is tied to the controller's own registration, so a caller can ask for the
    // narrower type without knowing the controller.
    Get::alias<PixSettingsReload, PixController>();
    Get::lazyPut<PaymentMethodController>(
        [] {
            auto controller = std::make_shared<PaymentMethodController>(
                Get::find<PaymentMethodRepository>(), Get::find<PreferencesStore>());
            // Initialised here, before the factory returns, so no caller receives a controller
            // that has not begun its setup.
            controller->onInit();
            return controller;
        },
        Startup::fiscal);
    Get::alias<PaymentMethodsModule, PaymentMethodController>();
    // No startup phase is given and the factory loads nothing, unlike the two controllers above.
    Get::lazyPut<PinpdvController>(
        [] { return std::make_shared<PinpdvController>(Get::find<PinpdvRepository>()); });
    Get::alias<CardTerminalPending, PinpdvController>();
}
