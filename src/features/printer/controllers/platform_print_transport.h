#pragma once

#include <memory>

#include "features/printer/controllers/print_transport.h"

class PrintQueue;
class PrintTargetWriter;
class UsbPrinterPorts;
class WindowsPrintHelper;
class WindowsUsbDevices;

// The printing roads over the platform's spooler and USB layers: the spooler writer, the target
// writer with its queue fallback, the logo of the signed-in restaurant and the presence checks.
class PlatformPrintTransport final : public PrintTransport {
public:
    PlatformPrintTransport(PrintQueue& queue, UsbPrinterPorts& ports);
    ~PlatformPrintTransport() override;
    PlatformPrintTransport(const PlatformPrintTransport&) = delete;
    PlatformPrintTransport& operator=(const PlatformPrintTransport&) = delete;

    QCoro::Task<PrintAttempt> printTextToQueue(QString queueName, QString text,
                                               bool printLogo) override;
    QCoro::Task<PrintAttempt> writeBytesToTarget(QString target, QByteArray bytes,
                                                 OnLog onLog) override;
    QCoro::Task<QByteArray> logoBytes() override;
    bool isUsbDeviceConnected(const QString& address) override;
    // The queue exists and reports neither offline nor not available.
    QCoro::Task<bool> isQueueOnline(QString queueName) override;

private:
    PrintQueue& _queue;
    std::unique_ptr<WindowsPrintHelper> _spooler;
    std::unique_ptr<PrintTargetWriter> _targets;
    std::unique_ptr<WindowsUsbDevices> _usb;
};
