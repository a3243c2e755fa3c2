#pragma once

#include <functional>

class CepLookupService;
class FiscalController;

// What the fiscal settings and issuer screens need, built in the fiscal routes.
struct FiscalScreenDeps final {
    FiscalController* fiscal = nullptr;
    // The postal-code service of the issuer form; none leaves the CEP a plain field.
    CepLookupService* cepLookup = nullptr;
    // Asked each time a screen is built: an employee only looks at the certificate and the issuer.
    std::function<bool()> isEmployee;

    // The container's objects, for the screens opened from other features.
    static FiscalScreenDeps fromContainer();
};
