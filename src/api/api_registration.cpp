#include "api/api_registration.h"

#include "api/api_client.h"
#include "helper/get_di.h"
#include "util/preferences_store.h"

void registerApi(PreferencesStore& store) {
    Get::lazyPut<ApiClient>(
        [&store] { return std::make_shared<ApiClient>(store.baseUrl(), store); });
}
