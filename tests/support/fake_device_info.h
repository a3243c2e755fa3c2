#pragma once

#include <optional>

#include "platform/device_info.h"

// Device information a test sets; none makes the read fail.
class FakeDeviceInfo final : public DeviceInfo {
public:
    std::optional<DeviceInformation> read() override {
        ++reads;
        return info;
    }

    std::optional<DeviceInformation> info =
        DeviceInformation{QStringLiteral("23H2"), QStringLiteral("CAIXA-01")};
    int reads = 0;
};
