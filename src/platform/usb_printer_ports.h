#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// One USB printer interface as the system enumerates it.
struct UsbPortDevice final {
    // What the write opens: a device interface path on Windows, /dev/usb/lpN on Linux.
    QString devicePath;
    // Four lower-case hexadecimal digits each.
    QString vid;
    QString pid;
    // The names the system gives the device; none when it gives none.
    std::optional<QString> friendlyName;
    std::optional<QString> description;
};

// What a direct write to a device came to.
struct UsbWriteOutcome final {
    enum class Stage { Written, OpenFailed, WriteFailed };
    Stage stage = Stage::Written;
    // The failure's number, in the Windows numbering for the two the user is told about (32 the
    // device is held by another program, 5 no permission); the system's own number otherwise.
    std::uint32_t code = 0;
    qint64 written = 0;
};

struct UsbPrinterPortsOptions final {
    // Linux: where sysfs and the device nodes are (a test builds a tree of its own).
    QString sysfsRoot = QStringLiteral("/sys");
    QString devRoot = QStringLiteral("/dev");
    // Linux: the longest a write waits for a device that takes no more bytes; what it took by
    // then is a short write.
    int writeTimeoutMs = 10000;
};

// Printer-class USB devices: listed with their ids and written to straight, bypassing the
// spooler. Remarks of the listing (skipped devices, failed calls) go to the log given.
class UsbPrinterPorts {
public:
    using Log = std::function<void(const QString&)>;

    static constexpr std::uint32_t errorSharingViolation = 32;
    static constexpr std::uint32_t errorAccessDenied = 5;

    virtual ~UsbPrinterPorts() = default;

    // The present printer interfaces, in the order the system enumerates them.
    virtual QList<UsbPortDevice> devices(const Log& log) = 0;
    // Device path (lower case) and the name of the port the system's spooler knows it by; none
    // with the reason when the table cannot be read.
    virtual QList<QPair<QString, QString>> portNames(QString* error) = 0;
    // Writes the bytes in one piece to the device.
    virtual UsbWriteOutcome write(const QString& devicePath, const QByteArray& bytes) = 0;

    // SetupDi and CreateFile on Windows; sysfs and /dev/usb/lp* on Linux.
    static std::unique_ptr<UsbPrinterPorts> createDefault(
        const UsbPrinterPortsOptions& options = {});
};

// The ids in a Windows device interface path: "vid_" + four hexadecimal digits + "&pid_" + four,
// the "vid_" and "pid_" in lower case, the digits of either case; answered in lower case.
std::optional<QPair<QString, QString>> parseUsbVidPid(const QString& devicePath);

// Linux: the number a failed open of a device node is reported with (EBUSY as the Windows sharing
// violation 32, EACCES and EPERM as access denied 5, any other as the system's own number).
std::uint32_t usbOpenErrorCode(int systemError);
