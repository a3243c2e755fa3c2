#pragma once

#include <functional>
#include <memory>

class AddressSearchService;
class CrediarioController;
class CustomerController;
class DebounceTimer;
class ImagePicker;

// What the customer form is built with, from the container in the feature's routes.
struct AddCustomerScreenDeps final {
    // The register the form saves into; it must be there.
    CrediarioController* crediario = nullptr;
    // The platform's accounts the phone is looked up among; none looks nothing up.
    CustomerController* customers = nullptr;
    // Where the address suggestions come from; none suggests nothing.
    AddressSearchService* addressSearch = nullptr;
    ImagePicker* imagePicker = nullptr;
    // The waits of the phone lookup and the address suggestions; the program's timer when none.
    std::function<std::unique_ptr<DebounceTimer>()> timers;
};
