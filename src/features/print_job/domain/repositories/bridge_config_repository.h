#pragma once

#include <QList>

#include <optional>

#include "features/print_job/domain/models/bridge_config.h"

class PreferencesStore;

// The print bridge's listeners as this PC keeps them.
class BridgeConfigRepository final {
public:
    explicit BridgeConfigRepository(PreferencesStore& store) : _store(store) {}

    // None when nothing was ever stored; an empty list when what is stored cannot be read.
    std::optional<QList<BridgeConfig>> storedConfigs() const;
    void storeConfigs(const QList<BridgeConfig>& configs);

private:
    PreferencesStore& _store;
};
