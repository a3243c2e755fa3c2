/*
 * Maps the kinds of connection to their stored names and back, to their display labels, and a
 * paper text to its columns. Names and labels are kept apart, so a label can change without
 * touching saved records.
 */
#include "features/printer/domain/models/printer_connection_type.h"

QString connectionTypeName(PrinterConnectionType type) {
    switch (type) {
        case PrinterConnectionType::usb:
            return QStringLiteral("usb");
        case PrinterConnectionType::wifi:
            return QStringLiteral("wifi");
        case PrinterConnectionType::bluetooth:
            return QStringLiteral("bluetooth");
        case PrinterConnectionType::windows:
            return QStringLiteral("windows");
    }
    // Reached only for a value outside the enum.
    return QStringLiteral("wifi");
}

// Goes through connectionTypeName, so each stored name is spelled once. The match is exact (USB in
// capitals reads as wifi), and a new kind missing from this list would be read back as wifi.
PrinterConnectionType connectionTypeFromName(const QString& name) {
    for (PrinterConnectionType type :
         {PrinterConnectionType::usb, PrinterConnectionType::wifi, PrinterConnectionType::bluetooth,
          PrinterConnectionType::windows}) {
        if (connectionTypeName(type) == name) return type;
    }
    return PrinterConnectionType::wifi;
}

QString connectionTypeLabel(PrinterConnectionType type) {
    switch (type) {
        case PrinterConnectionType::usb:
            return QStringLiteral("USB");
        case PrinterConnectionType::wifi:
            return QStringLiteral("Rede");
        case PrinterConnectionType::bluetooth:
            return QStringLiteral("Bluetooth");
        case PrinterConnectionType::windows:
            return QStringLiteral("Windows");
    }
    return QStringLiteral("Rede");
}

int printColumnsForPaper(const QString& paperSize) {
    return paperSize == QLatin1String("58mm") ? 32 : 48;
}
