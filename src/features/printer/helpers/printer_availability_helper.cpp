/*
 * Finds the print points this PC cannot print to and offers them to the user in one dialog.
 * warnIfNeeded lets one check run at a time and has later callers wait on its future; check
 * filters the points, waits out the delay and asks the sink. _running covers the whole check,
 * _showing just the time the dialog is up. Both are plain members without a lock, so calls belong
 * on one thread.
 */
#include "features/printer/helpers/printer_availability_helper.h"

#include <QPromise>
#include <QScopeGuard>
#include <QTimer>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include "features/printer/controllers/print_notice_sink.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/domain/repositories/printer_repository.h"

PrinterAvailabilityHelper::PrinterAvailabilityHelper(Deps deps, PrinterAvailabilityOptions options)
    : _deps(std::move(deps)), _options(options) {}

// An empty id counts as missing, so both cases share the "anon" dismissal.
QString PrinterAvailabilityHelper::deviceKey(const std::optional<QString>& deviceId) {
    return deviceId && !deviceId->isEmpty() ? *deviceId : QStringLiteral("anon");
}

QStringList PrinterAvailabilityHelper::unavailablePointLines(
    const QList<PrintPointModel>& points,
    const std::function<std::optional<bool>(const QString&)>& onlineStatus) {
    QStringList lines;
    for (const PrintPointModel& point : points) {
        bool listed = false;
        switch (point.connectionType) {
            case PrinterConnectionType::bluetooth:
                listed = true;
                break;
            case PrinterConnectionType::usb:
            case PrinterConnectionType::windows:
                // Compared with an engaged false: a plain negation would also list points whose
                // status is still unknown.
                listed = onlineStatus(point.id) == std::optional<bool>(false);
                break;
            case PrinterConnectionType::wifi:
                break;
        }
        if (listed) {
            lines.append(QStringLiteral("• ") + point.printerName + QStringLiteral(" (") +
                         connectionTypeLabel(point.connectionType) + QLatin1Char(')'));
        }
    }
    return lines;
}

QCoro::Task<> PrinterAvailabilityHelper::warnIfNeeded() {
    // Tested before _running, which is also set while the dialog is up; otherwise this caller
    // would wait until the user closes it.
    if (_showing) co_return;
    // Calls that come while a check runs share it and never stack a second dialog.
    if (_running) {
        // A copy, since the guard below empties _running while this caller may still be suspended.
        QFuture<void> running = *_running;
        co_await running;
        co_return;
    }
    QPromise<void> done;
    done.start();
    _running = done.future();
    // Runs on an exception too, so joined callers are released even when check throws. _running is
    // emptied before the future finishes: a caller that resumes and asks again starts a new check.
    const auto finish = qScopeGuard([this, &done] {
        _running.reset();
        done.finish();
    });
    co_await check();
}

QCoro::Task<> PrinterAvailabilityHelper::check() {
    PrinterRepository* repository = _deps.repository ? _deps.repository() : nullptr;
    if (!repository) co_return;
    const QString device = deviceKey(_deps.deviceId ? _deps.deviceId() : std::nullopt);
    if (repository->isAvailabilityWarningDismissed(device)) co_return;
    PrinterController* controller = _deps.controller ? _deps.controller() : nullptr;
    if (!controller || controller->printPoints().isEmpty()) co_return;
    const QStringList lines = unavailablePointLines(
        controller->printPoints(),
        [controller](const QString& id) { return controller->onlineStatus(id); });
    if (lines.isEmpty()) co_return;

    QTimer pause;
    pause.setSingleShot(true);
    pause.start(_options.dialogDelayMs);
    co_await pause;
    // Read after the pause, because the window may have changed during it.
    PrintNoticeSink* sink = _deps.sink ? _deps.sink() : nullptr;
    const bool canShow = _deps.hasNavigationContext && _deps.hasNavigationContext();
    if (!sink || !canShow || _showing) co_return;

    _showing = true;
    bool dismissed = false;
    try {
        dismissed = co_await sink->showAvailabilityWarning(lines);
    } catch (...) {
        // Without this reset a throwing sink would silence all later warnings.
        _showing = false;
        throw;
    }
    _showing = false;
    if (dismissed) repository->dismissAvailabilityWarning(device);
}
