/*
 * Turns the print queue's entries into trimmed name and port pairs, tracing a failed listing with
 * the queue's error code, and offers the names alone through a coroutine that awaits nothing.
 */
#include "features/printer/helpers/windows_printers.h"

#include "features/printer/helpers/windows_usb_devices_io.h"
#include "platform/print_queue.h"

QList<WindowsSpoolerPrinter> WindowsPrinters::listWindowsSpoolerPrinters() {
    const std::optional<QList<PrintQueueEntry>> entries = _queue.list();
    if (!entries) {
        usbRawTrace(QStringLiteral("EnumPrinters falhou — erro %1").arg(_queue.lastError()));
        return {};
    }
    QList<WindowsSpoolerPrinter> printers;
    for (const PrintQueueEntry& entry : *entries) {
        WindowsSpoolerPrinter printer{entry.name.trimmed(), entry.portName.trimmed()};
        // Tested after the trim, so a name made only of spaces is dropped too.
        if (!printer.name.isEmpty()) printers.append(printer);
    }
    return printers;
}

QCoro::Task<QStringList> WindowsPrinters::getWindowsPrinters() {
    QStringList names;
    for (const WindowsSpoolerPrinter& printer : listWindowsSpoolerPrinters())
        names.append(printer.name);
    co_return names;
}
