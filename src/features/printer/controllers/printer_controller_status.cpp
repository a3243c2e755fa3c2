// The printer controller's status monitor: every printer and print point checked when the
// printers are (re)loaded and on every tick of a period while the program is in the foreground.

#include "features/printer/controllers/printer_controller.h"

#include <QTcpSocket>
#include <QTimer>

#include <vector>

#include "features/printer/controllers/print_transport.h"
#include "features/printer/controllers/tcp_connector.h"
#include "features/printer/helpers/print_target_writer.h"
#include "features/printer/helpers/wifi_route.h"
#include "features/printer/helpers/windows_usb_devices_io.h"
#include "helper/runtime/detached_task.h"

// Keeps the online state of the saved printers and print points up to date. startStatusMonitor
// runs a full pass at once and another on each timer tick, and checkAllPrintersStatus starts one
// checkOnePrinterStatus per record. Each check stores "unknown" first and its answer last through
// setOnline, the same store the sends write to. The two recheck methods run that check for a
// single id.
bool PrinterController::isStatusMonitorRunning() const {
    return _statusTimer && _statusTimer->isActive();
}

void PrinterController::startStatusMonitor() {
    // Calling this again restarts the period. The old timer is stopped at once and deleted later,
    // so the call is allowed even from within that timer's own signal.
    if (_statusTimer) {
        _statusTimer->stop();
        _statusTimer->deleteLater();
    }
    runDetached(checkAllPrintersStatus(), QStringLiteral("estado das impressoras"));
    _statusTimer = new QTimer(this);
    _statusTimer->setInterval(_options.statusIntervalMs);
    // With no isForeground callback set, each tick runs a pass.
    connect(_statusTimer, &QTimer::timeout, this, [this] {
        // A tick in the background is skipped, not kept for later.
        if (_deps.isForeground && !_deps.isForeground()) return;
        runDetached(checkAllPrintersStatus(), QStringLiteral("estado das impressoras"));
    });
    _statusTimer->start();
}

QCoro::Task<> PrinterController::checkAllPrintersStatus() {
    // A copy, because the controller's lists may change while the checks are being awaited.
    QList<SavedPrinter> all = _printers;
    for (const PrintPointModel& point : _printPoints) all.append(point.toSavedPrinter());
    if (all.isEmpty()) co_return;
    // Each check starts at once; the pass ends with the last.
    std::vector<QCoro::Task<>> checks;
    checks.reserve(static_cast<std::size_t>(all.size()));
    for (const SavedPrinter& printer : all) checks.push_back(checkOnePrinterStatus(printer));
    // Awaiting in turn does not line the checks up, as they are already running: checks of 1, 2
    // and 3 seconds take about 3 together, not 6.
    for (QCoro::Task<>& check : checks) co_await std::move(check);
}

QCoro::Task<> PrinterController::checkOnePrinterStatus(SavedPrinter printer) {
    // The id is added before the first setOnline and removed before the last, so listeners called
    // from there find _checkingIds in step with the state.
    _checkingIds.insert(printer.id);
    setOnline(printer.id, std::nullopt);
    bool online = false;
    try {
        switch (printer.connectionType) {
            case PrinterConnectionType::usb:
                online =
                    UsbPrinterDevice::isRawUsbAddress(printer.address)
                        ? _deps.transport->isUsbDeviceConnected(printer.address)
                        : co_await checkWindowsPrinterOnline(withoutWindowsPrefix(printer.address));
                break;
            case PrinterConnectionType::wifi:
                online = co_await pingTcp(printer.address, printerPort(printer.port));
                break;
            case PrinterConnectionType::bluetooth:
                online = reachableFromThisPc(printer.connectionType);
                break;
            case PrinterConnectionType::windows:
                online = co_await checkWindowsPrinterOnline(withoutWindowsPrefix(printer.address));
                break;
        }
    } catch (const std::exception&) {
        online = false;
    }
    _checkingIds.remove(printer.id);
    setOnline(printer.id, online);
}

QCoro::Task<bool> PrinterController::checkWindowsPrinterOnline(QString queueName) {
    co_return co_await _deps.transport->isQueueOnline(std::move(queueName));
}

QCoro::Task<bool> PrinterController::pingTcp(QString host, int port) {
    // An opened connection is the whole test; nothing is written and abort() drops it without
    // lingering. This lambda is a coroutine, so its captures live in the function object, which
    // must stay alive until the task ends.
    std::function<QCoro::Task<bool>()> ping = [this, host, port]() -> QCoro::Task<bool> {
        try {
            std::unique_ptr<QTcpSocket> socket = co_await _deps.tcp->connectTo(
                host, static_cast<quint16>(port), _options.tcpPingTimeoutMs);
            socket->abort();
            co_return true;
        } catch (const std::exception&) {
            co_return false;
        }
    };
    co_return co_await WifiRoute::withWifi<bool>(std::move(ping));
}

// An unknown id does nothing. The record is copied into the check before it can suspend, and the
// loop is left with it, so a list changed meanwhile does no harm.
QCoro::Task<> PrinterController::recheckPrinterStatus(QString id) {
    for (const SavedPrinter& printer : _printers) {
        if (printer.id == id) co_return co_await checkOnePrinterStatus(printer);
    }
}

QCoro::Task<> PrinterController::recheckPrintPointStatus(QString id) {
    for (const PrintPointModel& point : _printPoints) {
        if (point.id == id) co_return co_await checkOnePrinterStatus(point.toSavedPrinter());
    }
}
