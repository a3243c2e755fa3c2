#pragma once

#include <QString>

#include <optional>

// Where a courier's pictures (photo and identity documents) are loaded from: the configured
// courier image address, "/" and the file name (nothing after the "/" without one).
namespace DeliveryManImage {

QString address(const std::optional<QString>& file);

}  // namespace DeliveryManImage
