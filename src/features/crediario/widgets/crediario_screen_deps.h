#pragma once

#include <functional>

class CaixaController;
class DatePicker;
class CrediarioController;

// What the credit screens and sheets are given, built from the container by the feature's routes.
// The neighbours are looked up when they are needed: a sale booked in the cash register finds the
// register even when it was registered after the screen opened.
struct CrediarioScreenDeps final {
    CrediarioController* crediario = nullptr;
    // The open session a credit sale is recorded in; null when the cash register is not there.
    std::function<CaixaController*()> caixa;
    // The due-date calendar.
    std::function<DatePicker*()> datePicker;
};
