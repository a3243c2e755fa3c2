/*
 * Builds the address of a courier picture from the current server configuration.
 */
#include "features/deliveryman/helpers/delivery_man_image.h"

#include "interface/server_config.h"

namespace DeliveryManImage {

QString address(const std::optional<QString>& file) {
    const ConfigModel* config = ServerConfig::current();
    // Each step may be absent and is tested before it is followed; without an address "a.png"
    // becomes "/a.png".
    const QString base = config && config->baseUrls && config->baseUrls->deliveryManImageUrl
                             ? *config->baseUrls->deliveryManImageUrl
                             : QString();
    return base + QLatin1Char('/') + file.value_or(QString());
}

}  // namespace DeliveryManImage
