/*
 * Builds the printer choices for a form and parses the port typed in it. Three passes append to
 * one list, so a row's place tells its source, and two sets carry what earlier passes learned into
 * later ones: the lower-cased queue names that belong to USB devices, and the exact targets
 * already listed.
 */
#include "features/print_job/helpers/bridge_printer_options.h"

#include <QSet>

#include "features/printer/helpers/windows_usb_devices_io.h"

namespace BridgePrinterOptions {

QList<BridgePrinterOption> build(const QList<UsbPrinterDevice>& usb, const QStringList& queues,
                                 const QStringList& chosen,
                                 const std::function<QString(const QString&)>& labelForTarget) {
    QList<BridgePrinterOption> out;
    QSet<QString> usbQueues;
    QSet<QString> offered;
    for (const UsbPrinterDevice& device : usb) {
        QStringList parts{QStringLiteral("Conexão direta")};
        if (device.usbPort) parts.append(QStringLiteral("Porta ") + *device.usbPort);
        parts.append(device.vid + QLatin1Char(':') + device.pid);
        const QString target = device.addressToken();
        out.append({device.name, parts.join(QStringLiteral(" • ")), target, true});
        offered.insert(target);
        if (device.queueName) usbQueues.insert(device.queueName->toLower());
    }
    // A printer both plugged in and installed as a queue is offered once, as the direct road.
    for (const QString& queue : queues) {
        // Both sides are lower-cased, so a device whose queue is "Balcao" also hides a queue
        // reported as "BALCAO".
        if (usbQueues.contains(queue.toLower())) continue;
        out.append({queue, QStringLiteral("Fila do Windows"), queue, false});
        offered.insert(queue);
    }
    for (const QString& target : chosen) {
        // Targets are matched exactly, case included, unlike the queue names above.
        if (offered.contains(target)) continue;
        out.append({labelForTarget ? labelForTarget(target) : target,
                    QStringLiteral("Não encontrada agora — ainda configurada"), target,
                    target.startsWith(QLatin1String("usbraw:"))});
        // Recording the target here too keeps a value repeated in the chosen list to one row.
        offered.insert(target);
    }
    return out;
}

std::optional<int> parsePort(const QString& text) {
    const QString trimmed = text.trimmed();
    bool ok = false;
    const qlonglong port = trimmed.toLongLong(&ok);
    // Parsing into 64 bits lets "70000" fail on the range rather than wrap; empty text or "80a"
    // clears ok.
    if (!ok || port < 1 || port > 65535) return std::nullopt;
    return int(port);
}

}  // namespace BridgePrinterOptions
