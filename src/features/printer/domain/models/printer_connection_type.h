#pragma once

#include <QString>

// How a printer or print point is reached. The order is the one the records and the settings
// screens list the kinds in.
enum class PrinterConnectionType { usb, wifi, bluetooth, windows };

// The stored name ("usb", "wifi", "bluetooth", "windows").
QString connectionTypeName(PrinterConnectionType type);
// A missing or unknown name reads as wifi, the kind most records of older versions hold.
PrinterConnectionType connectionTypeFromName(const QString& name);
// The label of logs and notices: "USB", "Rede", "Bluetooth", "Windows".
QString connectionTypeLabel(PrinterConnectionType type);

// Columns of a printed document on a paper: only the exact text "58mm" is the narrow roll.
int printColumnsForPaper(const QString& paperSize);
