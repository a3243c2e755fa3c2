#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/printer/helpers/windows_usb_devices_io.h"

class PrintBridgeService;

// This PC's printers as the bridge form offers them.
struct BridgeDeviceLists final {
    QList<UsbPrinterDevice> usb;
    QStringList queues;
};

// What the sharing screen and its form are given, built in the print-job routes.
struct PrinterSharingDeps final {
    PrintBridgeService* bridge = nullptr;
    // Read afresh at each call; empty lists when the system cannot list them.
    std::function<QCoro::Task<BridgeDeviceLists>()> readDevices;
    // The name a stored print target is shown under.
    std::function<QString(const QString&)> labelForTarget;
};
