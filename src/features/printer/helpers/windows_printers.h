#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

class PrintQueue;

// One queue of the spooler, its names trimmed.
struct WindowsSpoolerPrinter final {
    QString name;
    QString portName;
};

// The spooler's queues as the printer settings list them.
class WindowsPrinters final {
public:
    explicit WindowsPrinters(PrintQueue& queue) : _queue(queue) {}

    // In the spooler's order; queues with a blank name left out; empty when the listing fails.
    QList<WindowsSpoolerPrinter> listWindowsSpoolerPrinters();
    // The names of listWindowsSpoolerPrinters.
    QCoro::Task<QStringList> getWindowsPrinters();

private:
    PrintQueue& _queue;
};
