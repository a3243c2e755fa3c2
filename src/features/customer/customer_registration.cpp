/*
 * Registers the factories of the customer feature with the container. They form a chain: the
 * repository takes the ApiClient, the service takes the repository and the controller takes the
 * service, each found through Get::find. The address search stands apart and needs only settings.
 * Options start from the defaults in their structs, and readSetting() replaces those for which
 * this PC has a stored value.
 */
#include "features/customer/customer_registration.h"

#include "api/api_client.h"
#include "features/customer/controllers/customer_controller.h"
#include "features/customer/domain/repositories/customer_repository.h"
#include "features/customer/domain/services/address_search_service.h"
#include "features/customer/domain/services/customer_service.h"
#include "helper/get_di.h"
#include "helper/startup.h"
#include "util/preferences_store.h"

namespace {

// A setting of this PC, when it holds one.
void readSetting(QString& value, const QString& key) {
    // A missing or blank entry leaves the value alone, so the caller's default stands. Other text
    // is stored without its outer blanks.
    if (const std::optional<QString> stored = Get::find<PreferencesStore>().getString(key);
        stored && !stored->trimmed().isEmpty())
        value = stored->trimmed();
}

// One value for the whole client: the repository makes the addresses, the form knows them.
CustomerRepositoryOptions customerOptions() {
    CustomerRepositoryOptions options;
    readSetting(options.quickAccountEmailDomain,
                CustomerRepositoryOptions::quickAccountEmailDomainKey);
    return options;
}

}  // namespace

void registerCustomer() {
    // The lookups sit inside the factories, so the ApiClient and the settings are asked for only
    // when a factory runs.
    Get::lazyPut<CustomerRepositoryInterface>(
        [] {
            return std::make_shared<CustomerRepository>(Get::find<ApiClient>(), customerOptions());
        },
        Startup::repositories);
    Get::lazyPut<CustomerServiceInterface>(
        [] { return std::make_shared<CustomerService>(Get::find<CustomerRepositoryInterface>()); },
        Startup::services);
    Get::lazyPut<CustomerController>([] {
        // The domain must come from customerOptions() here as in the repository's factory. With
        // another source the controller would no longer recognise the addresses the repository
        // makes.
        return std::make_shared<CustomerController>(Get::find<CustomerServiceInterface>(),
                                                    customerOptions().quickAccountEmailDomain);
    });
    Get::lazyPut<AddressSearchService>([] {
        // Only the four texts can be set; both time-outs keep the defaults of
        // AddressSearchOptions.
        AddressSearchOptions options;
        readSetting(options.firstServiceAddress, AddressSearchOptions::firstServiceKey);
        readSetting(options.secondServiceAddress, AddressSearchOptions::secondServiceKey);
        readSetting(options.contactEmail, AddressSearchOptions::contactEmailKey);
        readSetting(options.siteAddress, AddressSearchOptions::siteAddressKey);
        return std::make_shared<AddressSearchService>(std::move(options));
    });
}
