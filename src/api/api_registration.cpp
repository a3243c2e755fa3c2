/*
 * Hands the container two factories; the first looks up its stores only when it runs, so
 * registration itself needs neither of them yet.
 */
#include "api/api_registration.h"

#include "api/api_client.h"
#include "api/network_image_loader.h"
#include "helper/get_di.h"
#include "platform/secret_store.h"
#include "util/preferences_store.h"

void registerApi() {
    Get::lazyPut<ApiClient>([] {
        auto& store = Get::find<PreferencesStore>();
        return std::make_shared<ApiClient>(store.baseUrl(), store, Get::tryFind<SecretStore>());
    });
    Get::lazyPut<NetworkImageLoader>([] { return std::make_shared<NetworkImageLoader>(); });
}
