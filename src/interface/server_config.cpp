/*
 * Asks the container afresh on every call.
 */
#include "interface/server_config.h"

#include "helper/get_di.h"

const ConfigModel* ServerConfig::current() {
    const ServerConfig* holder = Get::tryFind<ServerConfig>();
    if (!holder || !holder->configModel()) return nullptr;
    // Borrowed from the holder: valid only while its optional keeps this value.
    return &*holder->configModel();
}
