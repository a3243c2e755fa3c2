#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

class PrintQueue;
class UsbPrinterPorts;

// One USB printer present on this PC.
struct UsbPrinterDevice final {
    QString devicePath;
    // Four lower-case hexadecimal digits each.
    QString vid;
    QString pid;
    // The spooler queue on its port when there is one, else the system's name for the device.
    QString name;
    // The port the spooler knows the device by; none when unknown.
    std::optional<QString> usbPort;
    // The queue on that port; none when there is none.
    std::optional<QString> queueName;

    // "usbraw:" + vid + ":" + pid: how printer records and the bridge name the device.
    QString addressToken() const;

    static bool isRawUsbAddress(const QString& address);
    // (vid, pid) in lower case from "usbraw:<vid>:<pid>"; none for any other form.
    static std::optional<QPair<QString, QString>> parseAddress(const QString& address);
};

// "[USB-RAW] " + text in the printing trace file (not on the console).
void usbRawTrace(const QString& text);

// The USB printers present, the spooler queue on each one's port, and the direct write. Nothing is
// cached: each call enumerates afresh, so a printer moved to another port is found again.
class WindowsUsbDevices final {
public:
    WindowsUsbDevices(UsbPrinterPorts& ports, PrintQueue& queue);

    QList<UsbPrinterDevice> listConnectedUsbPrinters();
    QList<UsbPrinterDevice> listConnectedUsbPrintersWithPorts();
    std::optional<QString> resolveUsbDevicePath(const QString& address);
    bool isUsbDeviceConnected(const QString& address);
    std::optional<QString> spoolerNameForUsbToken(const QString& address);
    // None on success, else the user's text for the failure.
    std::optional<QString> writeRawToUsbDevice(const QString& address, const QByteArray& bytes);

private:
    UsbPrinterPorts& _ports;
    PrintQueue& _queue;
};
