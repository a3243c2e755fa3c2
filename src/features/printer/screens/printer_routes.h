#pragma once

#include "features/printer/screens/print_point_screen_deps.h"
#include "features/printer/screens/printer_screen_deps.h"

// What the printer screens are given: the controller, the floor's answer and this PC's lists.
PrinterScreenDeps printerScreenDeps();
// What the print point screens are given: the printer screens' own, the catalogue and the
// "print_points" module.
PrintPointScreenDeps printPointScreenDeps();
// Whether the signed-in user may open the printer settings: the owner always, an employee with
// the "printer" module.
bool mayOpenPrinterSettings();

// The printer feature's views: the presenter of the controller's notices, under PrintNoticeSink,
// the printer list, the automatic-printing switches and the print points.
void registerPrinterRoutes();
