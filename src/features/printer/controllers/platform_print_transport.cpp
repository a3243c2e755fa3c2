/*
 * Adapts the spooler writer, the target writer and the USB lookup to the one transport interface.
 * The print calls await their helper and repack its result as a PrintAttempt, so callers do not
 * depend on the helper types. Presence checks go to the USB lookup or, for a queue, to a test that
 * differs by platform.
 */
#include "features/printer/controllers/platform_print_transport.h"

#include "features/printer/controllers/windows_queue_probe.h"
#include "features/printer/helpers/print_logo_helper.h"
#include "features/printer/helpers/print_target_writer.h"
#include "features/printer/helpers/windows_print_helper_io.h"
#include "features/printer/helpers/windows_usb_devices_io.h"
#include "platform/print_queue.h"
#include "platform/usb_printer_ports.h"

// The queue is kept by reference and used again in isQueueOnline, so it must outlive this object.
PlatformPrintTransport::PlatformPrintTransport(PrintQueue& queue, UsbPrinterPorts& ports)
    : _queue(queue),
      _spooler(std::make_unique<WindowsPrintHelper>(queue)),
      _targets(std::make_unique<PrintTargetWriter>(ports, queue)),
      _usb(std::make_unique<WindowsUsbDevices>(ports, queue)) {}

// Defined here, where the helper types are complete: the header only declares them, and unique_ptr
// needs the full type to delete.
PlatformPrintTransport::~PlatformPrintTransport() = default;

QCoro::Task<PrintAttempt> PlatformPrintTransport::printTextToQueue(QString queueName, QString text,
                                                                   bool printLogo) {
    const WindowsPrintResult result =
        co_await _spooler->printTextToWindowsPrinterEx(queueName, text, printLogo);
    co_return PrintAttempt{result.success, result.message, QString()};
}

QCoro::Task<PrintAttempt> PlatformPrintTransport::writeBytesToTarget(QString target,
                                                                     QByteArray bytes,
                                                                     OnLog onLog) {
    const TargetWriteResult result =
        co_await _targets->writeBytesToPrintTarget(target, bytes, std::move(onLog));
    co_return PrintAttempt{result.success, result.error, result.route};
}

QCoro::Task<QByteArray> PlatformPrintTransport::logoBytes() {
    co_return co_await getRestaurantLogoBytes();
}

bool PlatformPrintTransport::isUsbDeviceConnected(const QString& address) {
    return _usb->isUsbDeviceConnected(address);
}

QCoro::Task<bool> PlatformPrintTransport::isQueueOnline(QString queueName) {
#ifdef Q_OS_WIN
    // The spooler's own state lags behind a printer switched off; the WMI query tells.
    co_return co_await runQueueProbe(queueName);
#else
    const std::optional<PrintQueue::Handle> handle = _queue.open(queueName);
    if (!handle) co_return false;
    const std::optional<std::uint32_t> status = _queue.status(*handle);
    // The status is already copied out, so the handle is closed before the answer is worked out,
    // even when the read failed.
    _queue.close(*handle);
    // Only these two bits decide: a status of 0, or one with other bits alone, counts as online,
    // while either of the two makes the masked value non-zero.
    constexpr std::uint32_t offline = PrintQueue::statusOffline | PrintQueue::statusNotAvailable;
    // A state that cannot be read is a failed check, as any other.
    co_return status && (*status & offline) == 0;
#endif
}
