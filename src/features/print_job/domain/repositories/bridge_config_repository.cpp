/*
 * Keeps the bridge listeners as one JSON text under a single preference key, read and replaced as
 * a whole.
 */
#include "features/print_job/domain/repositories/bridge_config_repository.h"

#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

std::optional<QList<BridgeConfig>> BridgeConfigRepository::storedConfigs() const {
    const std::optional<QString> text = _store.getString(AppConstants::printBridgeConfigsKey);
    if (!text) return std::nullopt;
    const std::optional<Json> parsed = json::parse(json::toStd(*text));
    if (!parsed || !parsed->is_array()) return QList<BridgeConfig>();
    try {
        QList<BridgeConfig> configs;
        for (const Json& entry : *parsed) configs.append(BridgeConfig::fromJson(entry));
        return configs;
    } catch (const JsonReadError&) {
        // One unreadable entry discards the entries already read too, so the caller gets either
        // the full stored list or an empty one.
        return QList<BridgeConfig>();
    }
}

void BridgeConfigRepository::storeConfigs(const QList<BridgeConfig>& configs) {
    _store.setString(AppConstants::printBridgeConfigsKey, json::toText(json::list(configs)));
}
