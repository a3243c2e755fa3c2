#pragma once

#include <optional>

#include "common/models/config_model.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "interface/server_config.h"

// Registers a splash controller holding `config` (or none), as the program has it after start, for
// the rules that read the server configuration. Call Get::reset() after the case.
inline SplashController& installSplashConfig(std::optional<ConfigModel> config) {
    Get::reset();
    auto& splash = Get::putNew<SplashController>(nullptr);
    splash.setConfigModel(std::move(config));
    Get::alias<ServerConfig, SplashController>();
    return splash;
}

inline ConfigModel moneyConfig(const QString& symbol, const std::optional<QString>& direction,
                               qint64 digits) {
    ConfigModel config;
    config.currencySymbol = symbol;
    config.currencySymbolDirection = direction;
    config.digitAfterDecimalPoint = digits;
    return config;
}
