#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct UsbPrinterDevice;

// One printer the bridge form offers to tick.
struct BridgePrinterOption final {
    QString label;
    QString subtitle;
    // What the configuration stores when it is ticked.
    QString target;
    // A raw USB target: shown with the USB symbol.
    bool usb = false;

    bool operator==(const BridgePrinterOption&) const = default;
};

namespace BridgePrinterOptions {

// The raw USB printers plugged in, then the system's queues that are not one of them, then the
// chosen targets found in neither (still configured, so still listed and ticked).
QList<BridgePrinterOption> build(const QList<UsbPrinterDevice>& usb, const QStringList& queues,
                                 const QStringList& chosen,
                                 const std::function<QString(const QString&)>& labelForTarget);

// The port typed in the form: a whole number from 1 to 65535 ("09100" is 9100); none otherwise.
std::optional<int> parsePort(const QString& text);

}  // namespace BridgePrinterOptions
