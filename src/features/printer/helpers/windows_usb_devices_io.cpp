/*
 * Finds the USB printers attached to this PC, matches them to spooler queues and writes bytes
 * straight to one of them. An address is parsed into its two ids, the devices are enumerated, and
 * the first with those ids supplies the device path or the queue name. A write needs only the
 * plain enumeration; the queue lookup adds the port names and the spooler's listing on top. Trace
 * lines carry the technical detail, while the texts a write returns are meant for the user.
 */
#include "features/printer/helpers/windows_usb_devices_io.h"

#include <QHash>

#include "features/printer/helpers/windows_print_helper_io.h"
#include "features/printer/helpers/windows_printers.h"
#include "platform/usb_printer_ports.h"

namespace {

const QString rawUsbPrefix = QStringLiteral("usbraw:");

}  // namespace

QString UsbPrinterDevice::addressToken() const {
    return rawUsbPrefix + vid + QLatin1Char(':') + pid;
}

bool UsbPrinterDevice::isRawUsbAddress(const QString& address) {
    return address.startsWith(rawUsbPrefix);
}

std::optional<QPair<QString, QString>> UsbPrinterDevice::parseAddress(const QString& address) {
    if (!isRawUsbAddress(address)) return std::nullopt;
    // For usbraw:0AB1:00C2 the remainder splits into two parts, returned as 0ab1 and 00c2;
    // usbraw:0ab1 leaves one part and is refused. Only the number of parts is checked here, not
    // their digits.
    const QStringList parts = address.mid(rawUsbPrefix.size()).split(QLatin1Char(':'));
    if (parts.size() != 2) return std::nullopt;
    return qMakePair(parts[0].toLower(), parts[1].toLower());
}

void usbRawTrace(const QString& text) {
    appendPrintTrace(QStringLiteral("[USB-RAW] ") + text);
}

WindowsUsbDevices::WindowsUsbDevices(UsbPrinterPorts& ports, PrintQueue& queue)
    : _ports(ports), _queue(queue) {}

QList<UsbPrinterDevice> WindowsUsbDevices::listConnectedUsbPrinters() {
    QList<UsbPrinterDevice> devices;
    for (const UsbPortDevice& found : _ports.devices(&usbRawTrace)) {
        // The name falls back in steps: friendly name, then description, then the ids, as in
        // "Impressora USB 0ab1:00c2". Trimming first makes a blank text count as missing.
        QString name = found.friendlyName.value_or(QString()).trimmed();
        if (name.isEmpty()) name = found.description.value_or(QString()).trimmed();
        if (name.isEmpty())
            name = QStringLiteral("Impressora USB ") + found.vid + QLatin1Char(':') + found.pid;
        // Port and queue stay unset here; listConnectedUsbPrintersWithPorts fills them in.
        devices.append(UsbPrinterDevice{found.devicePath, found.vid, found.pid, name, std::nullopt,
                                        std::nullopt});
        usbRawTrace(QStringLiteral("encontrada: %1 (%2:%3) -> %4")
                        .arg(name, found.vid, found.pid, found.devicePath));
    }
    return devices;
}

QList<UsbPrinterDevice> WindowsUsbDevices::listConnectedUsbPrintersWithPorts() {
    QList<UsbPrinterDevice> devices = listConnectedUsbPrinters();
    // With no device there is nothing to match, so the port names and the spooler are not read.
    if (devices.isEmpty()) return devices;
    QString error;
    QHash<QString, QString> portOfPath;
    // Paths are lower-cased both here and at the lookup below, so a difference in letter case does
    // not lose the match.
    for (const auto& [path, port] : _ports.portNames(&error))
        portOfPath.insert(path.toLower(), port);
    // An error here is traced and does not end the call: a device without a known port is still
    // returned, under the name the system gave it.
    if (!error.isEmpty()) usbRawTrace(QStringLiteral("não foi possível ler UsbPortList: ") + error);
    const QList<WindowsSpoolerPrinter> queues =
        WindowsPrinters(_queue).listWindowsSpoolerPrinters();
    for (UsbPrinterDevice& device : devices) {
        const auto port = portOfPath.constFind(device.devicePath.toLower());
        if (port == portOfPath.cend()) continue;
        device.usbPort = *port;
        for (const WindowsSpoolerPrinter& queue : queues) {
            // Ports are compared without regard to case, usb001 matching USB001. The first queue
            // in the spooler's order wins when several share the port.
            if (queue.portName.toUpper() != port->toUpper()) continue;
            device.queueName = queue.name;
            device.name = queue.name;
            break;
        }
    }
    return devices;
}

namespace {

std::optional<UsbPrinterDevice> firstWithIds(const QList<UsbPrinterDevice>& devices,
                                             const QString& address) {
    // The parsed ids are lower case and compared exactly, which relies on the devices' ids being
    // lower case as well. Of two printers with the same ids, the first enumerated is taken.
    const auto ids = UsbPrinterDevice::parseAddress(address);
    if (!ids) return std::nullopt;
    for (const UsbPrinterDevice& device : devices)
        if (device.vid == ids->first && device.pid == ids->second) return device;
    return std::nullopt;
}

}  // namespace

std::optional<QString> WindowsUsbDevices::resolveUsbDevicePath(const QString& address) {
    // Checked before the enumeration, so an address of another kind costs no device scan.
    if (!UsbPrinterDevice::parseAddress(address)) return std::nullopt;
    const auto device = firstWithIds(listConnectedUsbPrinters(), address);
    if (!device) return std::nullopt;
    return device->devicePath;
}

bool WindowsUsbDevices::isUsbDeviceConnected(const QString& address) {
    return resolveUsbDevicePath(address).has_value();
}

std::optional<QString> WindowsUsbDevices::spoolerNameForUsbToken(const QString& address) {
    if (!UsbPrinterDevice::parseAddress(address)) return std::nullopt;
    const auto device = firstWithIds(listConnectedUsbPrintersWithPorts(), address);
    if (!device) return std::nullopt;
    // None therefore means either that the printer is absent or that it has no queue on its port.
    return device->queueName;
}

std::optional<QString> WindowsUsbDevices::writeRawToUsbDevice(const QString& address,
                                                              const QByteArray& bytes) {
    const std::optional<QString> path = resolveUsbDevicePath(address);
    if (!path)
        return QStringLiteral("Impressora USB não está conectada (ou foi trocada de porta).");
    const UsbWriteOutcome outcome = _ports.write(*path, bytes);
    switch (outcome.stage) {
        case UsbWriteOutcome::Stage::OpenFailed:
            usbRawTrace(
                QStringLiteral("CreateFile falhou em %1 — erro %2").arg(*path).arg(outcome.code));
            // These two codes get advice the user can act on; other open failures show just the
            // number.
            if (outcome.code == UsbPrinterPorts::errorSharingViolation)
                return QStringLiteral(
                    "A impressora está ocupada pelo Windows. Feche a fila de impressão dela (ou "
                    "remova "
                    "a impressora instalada) e tente de novo.");
            if (outcome.code == UsbPrinterPorts::errorAccessDenied)
                return QStringLiteral(
                    "Sem permissão para acessar a impressora USB (erro 5). Tente executar o "
                    "Quellix "
                    "como administrador.");
            return QStringLiteral("Não foi possível abrir a impressora USB (erro %1).")
                .arg(outcome.code);
        case UsbWriteOutcome::Stage::WriteFailed:
            usbRawTrace(QStringLiteral("WriteFile falhou — erro %1").arg(outcome.code));
            return QStringLiteral("Falha ao enviar dados para a impressora USB (erro %1).")
                .arg(outcome.code);
        case UsbWriteOutcome::Stage::Written:
            break;
    }
    usbRawTrace(QStringLiteral("escrito %1/%2 bytes em %3")
                    .arg(outcome.written)
                    .arg(bytes.size())
                    .arg(*path));
    // With 100 bytes to send and 60 written the user gets a short-write text; an equal count, 0 of
    // 0 included, is success.
    if (outcome.written < bytes.size()) return shortWriteMessage(outcome.written, bytes.size());
    return std::nullopt;
}
