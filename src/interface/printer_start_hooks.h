#pragma once

// What the printer controller's start and close set going in the features built on printing: the
// print bridge and the shared print-job queue. The printer feature cannot name them, as they build
// on it, so it finds them under this interface.
class PrinterStartHooks {
public:
    virtual ~PrinterStartHooks() = default;

    // At the end of the printer controller's start.
    virtual void afterPrinterStart() = 0;
    // When the printer controller closes.
    virtual void onPrinterClose() = 0;
};
