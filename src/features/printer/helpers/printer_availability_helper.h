#pragma once

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class PrinterController;
class PrinterRepository;
class PrintNoticeSink;
struct PrintPointModel;

struct PrinterAvailabilityOptions final {
    // Between finding unavailable points and showing the dialog.
    int dialogDelayMs = 50;
};

// Warns, in a dialog, about print points this PC cannot print to, so that orders do not go
// silently missing from a kitchen station; the user can silence it for this device. One for the
// process, in the container.
class PrinterAvailabilityHelper final {
public:
    // Each answers none (null) when its object is missing; the warning then gives up quietly.
    struct Deps {
        std::function<PrinterRepository*()> repository;
        std::function<PrinterController*()> controller;
        // This installation's device id; none when it cannot be had.
        std::function<std::optional<QString>()> deviceId;
        std::function<PrintNoticeSink*()> sink;
        // Whether a view can be shown now (the window's navigator holds one).
        std::function<bool()> hasNavigationContext;
    };
    explicit PrinterAvailabilityHelper(Deps deps, PrinterAvailabilityOptions options = {});
    PrinterAvailabilityHelper(const PrinterAvailabilityHelper&) = delete;
    PrinterAvailabilityHelper& operator=(const PrinterAvailabilityHelper&) = delete;

    // Returns at once while the warning is up; joins the check that runs; else checks, and shows
    // the warning when a point is unavailable.
    QCoro::Task<> warnIfNeeded();
    bool isShowing() const { return _showing; }

    // The dismissal key's device part: the device id, "anon" when there is none.
    static QString deviceKey(const std::optional<QString>& deviceId);
    // The warning's lines, in the points' order: every Bluetooth point, and every USB or Windows
    // point whose last check failed; network points and unchecked ones are never listed.
    static QStringList unavailablePointLines(
        const QList<PrintPointModel>& points,
        const std::function<std::optional<bool>(const QString&)>& onlineStatus);

private:
    QCoro::Task<> check();

    Deps _deps;
    PrinterAvailabilityOptions _options;
    bool _showing = false;
    std::optional<QFuture<void>> _running;
};
