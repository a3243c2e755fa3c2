#pragma once

#include <optional>

// What printing reads of the fiscal settings: whether the NFC-e is issued at all and whether it is
// issued in the authority's test environment.
struct FiscalSettingsView final {
    bool enabled = false;
    bool ambienteHomologacao = false;
};

// The fiscal settings as their controller holds them now. Registered by the fiscal feature; where
// none is registered, printing counts fiscal emission as off.
class FiscalSettingsSource {
public:
    virtual ~FiscalSettingsSource() = default;
    // None while no settings are loaded.
    virtual std::optional<FiscalSettingsView> currentFiscalSettings() const = 0;
};
