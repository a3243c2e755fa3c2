// The display version from the registry key that Windows keeps its own version under, and the
// computer's NetBIOS name. Links advapi32 (a default library of every Windows program).

#include "platform/device_info.h"

#include <windows.h>

#include <cwchar>
#include <string>

namespace {

// The "DisplayVersion" value names the feature update ("22H2"); Windows 10 before 20H2 has only
// "ReleaseId" ("2004"). Neither present: an empty text, which still counts as read.
QString displayVersion() {
    const wchar_t* key = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    for (const wchar_t* name : {L"DisplayVersion", L"ReleaseId"}) {
        DWORD bytes = 0;
        if (RegGetValueW(HKEY_LOCAL_MACHINE, key, name, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
                ERROR_SUCCESS ||
            bytes < sizeof(wchar_t))
            continue;
        std::wstring value(bytes / sizeof(wchar_t), L'\0');
        if (RegGetValueW(HKEY_LOCAL_MACHINE, key, name, RRF_RT_REG_SZ, nullptr, value.data(),
                         &bytes) != ERROR_SUCCESS)
            continue;
        // The size counts the terminating zero.
        value.resize(wcsnlen(value.c_str(), value.size()));
        return QString::fromStdWString(value);
    }
    return QString();
}

std::optional<QString> computerName() {
    wchar_t buffer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    if (!GetComputerNameW(buffer, &size)) return std::nullopt;
    return QString::fromWCharArray(buffer, static_cast<qsizetype>(size));
}

class WindowsDeviceInfo final : public DeviceInfo {
public:
    std::optional<DeviceInformation> read() override {
        const std::optional<QString> name = computerName();
        if (!name) return std::nullopt;
        return DeviceInformation{displayVersion(), *name};
    }
};

}  // namespace

std::unique_ptr<DeviceInfo> DeviceInfo::createDefault() {
    return std::make_unique<WindowsDeviceInfo>();
}
