#include "platform/usb_printer_ports.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

// On Linux a USB printer is a node /dev/usb/lpN of the kernel's printer-class driver. sysfs tells
// which ones exist (class/usbmisc/lpN) and, one level above the interface they sit on, the USB
// device's ids and names.
namespace {

QString readAttribute(const QString& folder, const char* name) {
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).trimmed();
}

bool isFourHexDigits(const QString& text) {
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{4}$"));
    return hex.match(text).hasMatch();
}

// A write to a device whose reader is gone must fail as an error, not end the program: SIGPIPE
// is held back for this thread during the write and any one it raised is taken away.
class SigpipeHeld final {
public:
    SigpipeHeld() {
        sigemptyset(&_pipe);
        sigaddset(&_pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &_pipe, &_previous);
    }
    ~SigpipeHeld() {
        const timespec none{0, 0};
        while (sigtimedwait(&_pipe, nullptr, &none) > 0) {
        }
        pthread_sigmask(SIG_SETMASK, &_previous, nullptr);
    }
    SigpipeHeld(const SigpipeHeld&) = delete;
    SigpipeHeld& operator=(const SigpipeHeld&) = delete;

private:
    sigset_t _pipe{};
    sigset_t _previous{};
};

class LinuxUsbPrinterPorts final : public UsbPrinterPorts {
public:
    explicit LinuxUsbPrinterPorts(UsbPrinterPortsOptions options) : _options(std::move(options)) {}

    QList<UsbPortDevice> devices(const Log& log) override {
        QDir usbmisc(_options.sysfsRoot + QStringLiteral("/class/usbmisc"));
        QStringList names = usbmisc.entryList({QStringLiteral("lp*")},
                                              QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
        // In the order of their numbers, as the kernel made them: lp2 before lp10.
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
            return a.mid(2).toInt() < b.mid(2).toInt();
        });
        QList<UsbPortDevice> found;
        for (const QString& name : names) {
            // The printer interface, and above it the USB device that carries the ids.
            const QString interface =
                QFileInfo(usbmisc.filePath(name) + QStringLiteral("/device")).canonicalFilePath();
            const QString devicePath = _options.devRoot + QStringLiteral("/usb/") + name;
            if (interface.isEmpty()) {
                if (log)
                    log(QStringLiteral("dispositivo sem interface USB, ignorado: ") + devicePath);
                continue;
            }
            const QString usbDevice = QFileInfo(interface).absolutePath();
            const QString vid = readAttribute(usbDevice, "idVendor");
            const QString pid = readAttribute(usbDevice, "idProduct");
            if (!isFourHexDigits(vid) || !isFourHexDigits(pid)) {
                if (log)
                    log(QStringLiteral("caminho sem VID/PID reconhecível, ignorado: ") +
                        devicePath);
                continue;
            }
            UsbPortDevice device{devicePath, vid.toLower(), pid.toLower(), std::nullopt,
                                 std::nullopt};
            const QString manufacturer = readAttribute(usbDevice, "manufacturer");
            const QString product = readAttribute(usbDevice, "product");
            if (!product.isEmpty()) {
                device.friendlyName =
                    (manufacturer.isEmpty() ? product : manufacturer + QLatin1Char(' ') + product);
                device.description = product;
            }
            found.append(device);
        }
        return found;
    }

    // A queue of the system's spooler that prints to a device file names that file as its
    // device: the file is the port.
    QList<QPair<QString, QString>> portNames(QString*) override {
        QList<QPair<QString, QString>> ports;
        for (const UsbPortDevice& device : devices({}))
            ports.append(qMakePair(device.devicePath.toLower(), device.devicePath));
        return ports;
    }

    UsbWriteOutcome write(const QString& devicePath, const QByteArray& bytes) override {
        const int fd = ::open(QFile::encodeName(devicePath).constData(),
                              O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return {UsbWriteOutcome::Stage::OpenFailed, usbOpenErrorCode(errno), 0};
        const SigpipeHeld held;
        qint64 written = 0;
        QDeadlineTimer deadline(_options.writeTimeoutMs);
        UsbWriteOutcome outcome;
        while (written < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + written,
                                      static_cast<size_t>(bytes.size() - written));
            if (n > 0) {
                written += n;
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && errno != EAGAIN) {
                outcome = {UsbWriteOutcome::Stage::WriteFailed, static_cast<std::uint32_t>(errno),
                           0};
                break;
            }
            // The device takes no more for now: wait for room until the deadline, then what it
            // took is all it gets.
            const qint64 left = deadline.remainingTime();
            if (left <= 0) break;
            pollfd waitFor{fd, POLLOUT, 0};
            if (::poll(&waitFor, 1, static_cast<int>(left)) <= 0) break;
            if (waitFor.revents & (POLLERR | POLLHUP)) {
                outcome = {UsbWriteOutcome::Stage::WriteFailed, static_cast<std::uint32_t>(EPIPE),
                           0};
                break;
            }
        }
        ::fsync(fd);
        ::close(fd);
        outcome.written = written;
        return outcome;
    }

private:
    UsbPrinterPortsOptions _options;
};

}  // namespace

// The two failures the user is told about in words keep their Windows numbers; the others keep
// the system's.
std::uint32_t usbOpenErrorCode(int error) {
    switch (error) {
        case EBUSY:
            return UsbPrinterPorts::errorSharingViolation;
        case EACCES:
        case EPERM:
            return UsbPrinterPorts::errorAccessDenied;
        default:
            return static_cast<std::uint32_t>(error);
    }
}

std::unique_ptr<UsbPrinterPorts> UsbPrinterPorts::createDefault(
    const UsbPrinterPortsOptions& options) {
    return std::make_unique<LinuxUsbPrinterPorts>(options);
}
