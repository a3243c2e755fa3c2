#pragma once

#include <functional>

#include "features/printer/widgets/printer_device_choices.h"

class PrinterController;

// What the printer settings screens work with, built in the printer routes.
struct PrinterScreenDeps final {
    PrinterController* printers = nullptr;
    // Whether the restaurant uses tables now; false when the floor cannot be asked.
    std::function<bool()> tablesInUse;
    // This PC's raw USB printers and print queues, read at once; empty lists on failure.
    std::function<PrinterDeviceLists()> readDeviceLists;
};
