#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "features/printer/screens/printer_screen_deps.h"

class CategoryController;
class RestaurantController;

// What the print point screens are given besides the printer screens' own, built in the printer
// routes: the catalogue they assign, and who may change the points.
struct PrintPointScreenDeps final {
    PrinterScreenDeps printer;
    // None when the catalogue is not part of the program: the points then list no item names.
    RestaurantController* restaurant = nullptr;
    CategoryController* categories = nullptr;
    // The "print_points" module: the owner always, an employee when the role has it.
    std::function<bool()> mayChangePoints;
    // An employee is signed in (the view-only badge is an employee's only).
    std::function<bool()> isEmployee;
    // The warning about print points this PC cannot reach.
    std::function<QCoro::Task<>()> warnIfNeeded;
};
