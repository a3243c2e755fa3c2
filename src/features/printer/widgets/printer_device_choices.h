#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

#include "features/printer/controllers/printer_controller.h"
#include "features/printer/helpers/windows_printers.h"
#include "features/printer/helpers/windows_usb_devices_io.h"

// One printer the picker offers: the line shown, an optional second line, and the address a form
// stores when it is taken.
struct PrinterPickerEntry final {
    QString label;
    std::optional<QString> detail;
    QString value;

    bool operator==(const PrinterPickerEntry&) const = default;
};
Q_DECLARE_METATYPE(PrinterPickerEntry)

// What this PC lists of its own: the raw USB printers plugged in and the system's print queues.
struct PrinterDeviceLists final {
    QList<UsbPrinterDevice> usb;
    QList<WindowsSpoolerPrinter> queues;
};

// The printer choices both printer forms build from the same lists by the same rules.
namespace PrinterDeviceChoices {

inline const QString placeholder = QStringLiteral("Selecione uma impressora");

// For usb the plugged raw USB printers; for any other type what the last scan found of that type,
// one per trimmed address, those without an address left out.
QList<PrinterPickerEntry> detectedEntries(PrinterConnectionType type,
                                          const QList<UsbPrinterDevice>& usb,
                                          const QList<DiscoveredDevice>& discovered);
// The system's queues, for usb only.
QList<PrinterPickerEntry> windowsEntries(PrinterConnectionType type,
                                         const QList<WindowsSpoolerPrinter>& queues);
// The text that stands for the typed address: the label of the choice holding it, else a
// disconnected raw USB printer's ids, else the address itself; none for a blank address.
std::optional<QString> selectedLabel(const QString& address,
                                     const QList<PrinterPickerEntry>& detected,
                                     const QList<PrinterPickerEntry>& windows);
// The Bluetooth pairing notice, shown only while nothing was found and nothing is looking.
std::optional<QString> pairingHint(PrinterConnectionType type, bool noDetected, bool loading);

}  // namespace PrinterDeviceChoices
