/*
 * Registers the coupon chain, in which each factory looks up the layer below: controller, service,
 * repository, ApiClient. The repository and the service are registered under their interfaces, so
 * lookups must ask for those and not for the concrete classes.
 */
#include "features/coupon/coupon_registration.h"

#include "api/api_client.h"
#include "features/coupon/controllers/coupon_controller.h"
#include "features/coupon/domain/repositories/coupon_repository.h"
#include "features/coupon/domain/services/coupon_service.h"
#include "helper/get_di.h"
#include "helper/runtime/busy_source_registry.h"

void registerCoupon() {
    Get::lazyPut<CouponRepositoryInterface>(
        [] { return std::make_shared<CouponRepository>(Get::find<ApiClient>()); },
        Startup::repositories);
    Get::lazyPut<CouponServiceInterface>(
        [] { return std::make_shared<CouponService>(Get::find<CouponRepositoryInterface>()); },
        Startup::services);
    Get::lazyPut<CouponController>([] {
        auto controller = std::make_shared<CouponController>(Get::find<CouponServiceInterface>());
        // Joined here, as the controller is made, with both the getter and the change signal, so
        // the registry can read the busy state and follow it.
        BusySourceRegistry::join(controller.get(), &CouponController::isLoading,
                                 &CouponController::isLoadingChanged);
        return controller;
    });
}
