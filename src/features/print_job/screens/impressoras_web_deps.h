#pragma once

#include <QDate>

#include <functional>

#include "features/print_job/helpers/gateway_viewer.h"

class PrintJobActivity;
class PrintJobController;
class PrinterController;

// What the cloud print gateway screen is given, built in the print-job routes.
struct ImpressorasWebDeps final {
    PrintJobController* jobs = nullptr;
    PrintJobActivity* activity = nullptr;
    // None when printing is not part of the program: no printer is then configured.
    PrinterController* printers = nullptr;
    std::function<GatewayViewerFacts()> viewer;
    // Today's local date (the program's clock).
    std::function<QDate()> today;
};
