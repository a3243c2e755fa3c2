/*
 * Turns raw device lists into the entries a printer picker offers, and finds the text for an
 * address already stored. The functions keep no state and follow the order of the lists passed in.
 * An entry's value is the address stored on choosing it, and selectedLabel() compares against that
 * same value, so changing how a value is built also changes which stored addresses are recognised.
 */
#include "features/printer/widgets/printer_device_choices.h"

#include <QSet>
#include <QStringList>

namespace PrinterDeviceChoices {

namespace {

PrinterPickerEntry usbEntry(const UsbPrinterDevice& device) {
    QStringList parts;
    if (device.usbPort) parts.append(QStringLiteral("Porta ") + *device.usbPort);
    // With port X, ids 1234 and 5678 and a queue, the detail reads "Porta X • 1234:5678 • conexão
    // direta • driver instalado"; without a port the first part drops out.
    parts.append(device.vid + QLatin1Char(':') + device.pid);
    parts.append(device.queueName ? QStringLiteral("conexão direta • driver instalado")
                                  : QStringLiteral("conexão direta • sem driver"));
    return {device.name, parts.join(QStringLiteral(" • ")), device.addressToken()};
}

}  // namespace

QList<PrinterPickerEntry> detectedEntries(PrinterConnectionType type,
                                          const QList<UsbPrinterDevice>& usb,
                                          const QList<DiscoveredDevice>& discovered) {
    QList<PrinterPickerEntry> out;
    if (type == PrinterConnectionType::usb) {
        for (const UsbPrinterDevice& device : usb) out.append(usbEntry(device));
        return out;
    }
    QSet<QString> seen;
    for (const DiscoveredDevice& device : discovered) {
        if (device.type != type) continue;
        const QString address = device.address.trimmed();
        // The first device at an address wins: " AB " and "AB" trim to the same text, so the
        // second is dropped even if only it has a name.
        if (address.isEmpty() || seen.contains(address)) continue;
        seen.insert(address);
        const QString name = device.name.trimmed();
        const QString label = name.isEmpty() ? address : name;
        // A nameless device has its address as label, so the second line is left out rather than
        // repeat it.
        out.append(
            {label, address == label ? std::nullopt : std::optional<QString>(address), address});
    }
    return out;
}

QList<PrinterPickerEntry> windowsEntries(PrinterConnectionType type,
                                         const QList<WindowsSpoolerPrinter>& queues) {
    QList<PrinterPickerEntry> out;
    if (type != PrinterConnectionType::usb) return out;
    for (const WindowsSpoolerPrinter& queue : queues) {
        out.append({queue.name,
                    queue.portName.isEmpty()
                        ? std::nullopt
                        : std::optional<QString>(QStringLiteral("Porta ") + queue.portName),
                    queue.name});
    }
    return out;
}

std::optional<QString> selectedLabel(const QString& address,
                                     const QList<PrinterPickerEntry>& detected,
                                     const QList<PrinterPickerEntry>& windows) {
    const QString typed = address.trimmed();
    if (typed.isEmpty()) return std::nullopt;
    // Detected entries are searched first, so they win when both lists hold the value.
    for (const QList<PrinterPickerEntry>* list : {&detected, &windows}) {
        for (const PrinterPickerEntry& entry : *list)
            if (entry.value == typed) return entry.label;
    }
    // Reached only when no listed entry has this address, which is why one that parses as USB ids
    // is called disconnected.
    if (const auto ids = UsbPrinterDevice::parseAddress(typed))
        return QStringLiteral("USB ") + ids->first + QLatin1Char(':') + ids->second +
               QStringLiteral(" (desconectada)");
    return typed;
}

std::optional<QString> pairingHint(PrinterConnectionType type, bool noDetected, bool loading) {
    if (type != PrinterConnectionType::bluetooth || !noDetected || loading) return std::nullopt;
    return QStringLiteral(
        "A impressora precisa estar pareada nas Configurações do celular (Bluetooth) antes de "
        "aparecer aqui. Depois de parear, toque em procurar de novo.");
}

}  // namespace PrinterDeviceChoices
