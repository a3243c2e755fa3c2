/*
 * Reports the host name as the computer's name, with an empty display version; an empty host name
 * counts as unreadable.
 */
#include "platform/device_info.h"

#include <QSysInfo>

namespace {

class LinuxDeviceInfo final : public DeviceInfo {
public:
    std::optional<DeviceInformation> read() override {
        const QString host = QSysInfo::machineHostName();
        if (host.isEmpty()) return std::nullopt;
        return DeviceInformation{QString(), host};
    }
};

}  // namespace

std::unique_ptr<DeviceInfo> DeviceInfo::createDefault() {
    return std::make_unique<LinuxDeviceInfo>();
}
