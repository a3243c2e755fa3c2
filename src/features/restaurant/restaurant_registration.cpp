#include "features/restaurant/restaurant_registration.h"

#include "api/api_client.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "features/restaurant/domain/repositories/restaurant_repository.h"
#include "features/restaurant/domain/services/restaurant_service.h"
#include "helper/get_di.h"

void registerRestaurant() {
    auto& repository = Get::put<RestaurantRepositoryInterface>(
        std::make_shared<RestaurantRepository>(Get::find<ApiClient>()));
    auto& service =
        Get::put<RestaurantServiceInterface>(std::make_shared<RestaurantService>(repository));
    Get::lazyPut<RestaurantController>(
        [&service] { return std::make_shared<RestaurantController>(service); });
    Get::alias<ProductActionsInterface, RestaurantController>();
}
