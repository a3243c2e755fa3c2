#pragma once

#include <QString>

#include <memory>
#include <optional>

// What this PC says about itself for its device session.
struct DeviceInformation final {
    // The operating system's feature-update label (such as "23H2"); empty when it reports none.
    QString displayVersion;
    QString computerName;
};

// The device information of the operating system.
class DeviceInfo {
public:
    virtual ~DeviceInfo() = default;

    // None when the information cannot be read.
    virtual std::optional<DeviceInformation> read() = 0;

    // Windows: the registry's display version and the computer's name. Linux: the host name; Linux
    // has no feature-update label, so the display version is empty.
    static std::unique_ptr<DeviceInfo> createDefault();
};
