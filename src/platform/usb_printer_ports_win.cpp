/*
 * Lists the USB printers present, reads the spooler's port names for them and writes bytes
 * straight to one. The listing walks a device set by index, takes the ids from each interface path
 * and adds the names the registry holds. Port names are read separately and keyed by the
 * lower-cased path, so a listed path must be lower-cased before it is compared with them. No state
 * is kept between calls: each opens and releases its own handles.
 */
#include "platform/usb_printer_ports.h"

#include <setupapi.h>
#include <windows.h>

#include <array>
#include <vector>

// USB printers through the device set-up interface of the USB printer interface class, the port
// table of the USB port monitor in the registry, and CreateFile/WriteFile on the interface path.
namespace {

// The device interface class of USB printers.
const GUID usbPrinterInterface = {
    0x28d78fad, 0x5a12, 0x11d1, {0xae, 0x5b, 0x00, 0x00, 0xf8, 0x03, 0xa8, 0xc2}};

// No value means the call failed, for instance because the device has no such property or its text
// outgrows the 1024-byte buffer. A property that is present but blank comes back as an empty
// string instead.
std::optional<QString> registryText(HDEVINFO set, SP_DEVINFO_DATA& info, DWORD property) {
    std::array<BYTE, 1024> buffer{};
    DWORD type = 0;
    if (!SetupDiGetDeviceRegistryPropertyW(set, &info, property, &type, buffer.data(),
                                           static_cast<DWORD>(buffer.size()), nullptr))
        return std::nullopt;
    const QString text = QString::fromWCharArray(reinterpret_cast<const wchar_t*>(buffer.data()));
    return text.trimmed();
}

// Owns the device set and releases it on every way out of the listing. Copying is barred because
// two owners would destroy the same handle twice.
class DeviceSet final {
public:
    explicit DeviceSet(HDEVINFO set) : _set(set) {}
    ~DeviceSet() { SetupDiDestroyDeviceInfoList(_set); }
    DeviceSet(const DeviceSet&) = delete;
    DeviceSet& operator=(const DeviceSet&) = delete;
    HDEVINFO get() const { return _set; }

private:
    HDEVINFO _set;
};

class WindowsUsbPrinterPorts final : public UsbPrinterPorts {
public:
    QList<UsbPortDevice> devices(const Log& log) override {
        QList<UsbPortDevice> found;
        HDEVINFO raw = SetupDiGetClassDevsW(&usbPrinterInterface, nullptr, nullptr,
                                            DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
        if (raw == INVALID_HANDLE_VALUE) {
            if (log)
                log(QStringLiteral("SetupDiGetClassDevs falhou — erro %1").arg(GetLastError()));
            return found;
        }
        const DeviceSet set(raw);
        // One buffer serves every interface in turn. A path too long for it makes the detail call
        // fail, and that device is logged and skipped.
        std::vector<BYTE> detailBuffer(2048);
        for (DWORD index = 0;; ++index) {
            SP_DEVICE_INTERFACE_DATA interfaceData{};
            interfaceData.cbSize = sizeof(SP_DEVICE_INTERFACE_DATA);
            if (!SetupDiEnumDeviceInterfaces(set.get(), nullptr, &usbPrinterInterface, index,
                                             &interfaceData))
                break;
            auto* detail =
                reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(detailBuffer.data());
            // The size wanted here is that of the fixed structure, not of the whole buffer, which
            // is passed separately; the call refuses other values.
            detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
            SP_DEVINFO_DATA info{};
            info.cbSize = sizeof(SP_DEVINFO_DATA);
            if (!SetupDiGetDeviceInterfaceDetailW(set.get(), &interfaceData, detail,
                                                  static_cast<DWORD>(detailBuffer.size()), nullptr,
                                                  &info)) {
                if (log)
                    log(QStringLiteral(
                            "SetupDiGetDeviceInterfaceDetail falhou no índice %1 — erro %2")
                            .arg(index)
                            .arg(GetLastError()));
                continue;
            }
            const QString path = QString::fromWCharArray(detail->DevicePath);
            const auto ids = parseUsbVidPid(path);
            if (!ids) {
                if (log) log(QStringLiteral("caminho sem VID/PID reconhecível, ignorado: ") + path);
                continue;
            }
            UsbPortDevice device{path, ids->first, ids->second, std::nullopt, std::nullopt};
            device.friendlyName = registryText(set.get(), info, SPDRP_FRIENDLYNAME);
            device.description = registryText(set.get(), info, SPDRP_DEVICEDESC);
            found.append(device);
        }
        return found;
    }

    QList<QPair<QString, QString>> portNames(QString* error) override {
        QList<QPair<QString, QString>> ports;
        HKEY key = nullptr;
        const LSTATUS opened = RegOpenKeyExW(
            HKEY_LOCAL_MACHINE,
            L"SYSTEM\\CurrentControlSet\\Control\\Print\\Monitors\\USB Monitor\\UsbPortList", 0,
            KEY_READ, &key);
        if (opened != ERROR_SUCCESS) {
            if (error) *error = QStringLiteral("erro %1").arg(opened);
            return ports;
        }
        for (DWORD index = 0;; ++index) {
            // Both lengths work in and out: the call replaces them with what it used, so each
            // value starts again from the full buffer sizes.
            std::array<wchar_t, 256> name{};
            std::array<BYTE, 2048> data{};
            DWORD nameLength = static_cast<DWORD>(name.size());
            DWORD dataLength = static_cast<DWORD>(data.size());
            DWORD type = 0;
            const LSTATUS read = RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type,
                                               data.data(), &dataLength);
            if (read == ERROR_NO_MORE_ITEMS) break;
            if (read != ERROR_SUCCESS) {
                // A failed read ends the walk, but the pairs gathered before it are still
                // returned, so the caller may get both a list and an error.
                if (error) *error = QStringLiteral("erro %1").arg(read);
                break;
            }
            if (type != REG_SZ) continue;
            const QString value =
                QString::fromWCharArray(reinterpret_cast<const wchar_t*>(data.data()));
            if (value.isEmpty()) continue;
            // The value's data is the device path and the value's name is the port.
            ports.append(
                qMakePair(value.toLower(), QString::fromWCharArray(name.data(), nameLength)));
        }
        RegCloseKey(key);
        return ports;
    }

    UsbWriteOutcome write(const QString& devicePath, const QByteArray& bytes) override {
        const std::wstring path = devicePath.toStdWString();
        HANDLE device = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
        if (device == INVALID_HANDLE_VALUE)
            return {UsbWriteOutcome::Stage::OpenFailed, GetLastError(), 0};
        DWORD written = 0;
        UsbWriteOutcome outcome;
        // The error number is taken before the handle is closed, since closing could replace it.
        // The count is stored last because assigning a failure outcome resets it to zero.
        if (!WriteFile(device, bytes.constData(), static_cast<DWORD>(bytes.size()), &written,
                       nullptr))
            outcome = {UsbWriteOutcome::Stage::WriteFailed, GetLastError(), 0};
        else
            FlushFileBuffers(device);
        CloseHandle(device);
        outcome.written = written;
        return outcome;
    }
};

}  // namespace

// The options hold only Linux settings, so none is used here.
std::unique_ptr<UsbPrinterPorts> UsbPrinterPorts::createDefault(const UsbPrinterPortsOptions&) {
    return std::make_unique<WindowsUsbPrinterPorts>();
}
