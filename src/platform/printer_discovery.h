#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class PrintQueue;
class UsbPrinterPorts;

// What a discovery looks for.
enum class PrinterDiscoveryKind { usb, network, bluetooth };

// "usb", "network", "bluetooth": the name the scan's trace gives the kind.
QString printerDiscoveryKindName(PrinterDiscoveryKind kind);

// One printer a discovery found. The ids are set for a USB device only.
struct FoundPrinter final {
    QString name;
    QString address;
    QString vendorId;
    QString productId;
};

// The three ends of a discovery stream. After cancel() none of them is called any more.
struct PrinterDiscoveryHandlers final {
    std::function<void(const FoundPrinter&)> onDevice;
    std::function<void(const QString& error, const QString& stack)> onError;
    std::function<void()> onDone;
};

// A running discovery; destroying it cancels it.
class PrinterDiscoverySubscription {
public:
    virtual ~PrinterDiscoverySubscription() = default;
    virtual void cancel() = 0;
};

// Lists the printers this PC can reach for one kind, as a stream: every printer is delivered on
// its own turn of the event loop, then the end or an error, so the caller can cancel halfway.
class PrinterDiscovery {
public:
    virtual ~PrinterDiscovery() = default;
    // Nothing is delivered before this returns.
    virtual std::unique_ptr<PrinterDiscoverySubscription> discover(
        PrinterDiscoveryKind kind, bool lowEnergy, PrinterDiscoveryHandlers handlers) = 0;

    // Over the platform's USB and spooler layers (kept by the caller, alive as long as this):
    // USB lists the printer-class devices and the queues that print locally, network the queues
    // whose device is on the network. This build has no Bluetooth stack, so a Bluetooth discovery
    // ends in an error.
    static std::unique_ptr<PrinterDiscovery> createDefault(PrintQueue& queue,
                                                           UsbPrinterPorts& ports);
};

// Whether a queue's port (a CUPS device URI, a Windows port name) reaches its printer over the
// network, and the host it names; none for a local port.
std::optional<QString> networkPortHost(const QString& portName);
