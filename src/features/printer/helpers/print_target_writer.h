#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class PrintQueue;
class UsbPrinterPorts;

// What writing ready bytes to a print target came to.
struct TargetWriteResult final {
    bool success = false;
    std::optional<QString> error;
    // "usb-direto", "fila-windows (plano B)" or "fila-windows".
    QString route;
};

// A receipt text as printer bytes: each UTF-16 unit becomes its low byte, so Latin-1 letters are
// the code table's own bytes and the control bytes inside the text pass unchanged.
QByteArray escPosTextBytes(const QString& text);
// The receipt stream: the logo block (may be empty), align left, code table 16, the text, feed 5
// lines, the buzzer when asked, full cut.
QByteArray escPosReceiptBytes(const QByteArray& logoBlock, const QString& text, bool beep);
// The target with its first "[Windows] " taken out: the queue name.
QString withoutWindowsPrefix(const QString& target);

// Ready bytes to a print target, unchanged: a raw USB device (with its spooler queue as the
// second road) or a spooler queue.
class PrintTargetWriter final {
public:
    using OnLog = std::function<void(const QString&)>;

    PrintTargetWriter(UsbPrinterPorts& ports, PrintQueue& queue) : _ports(ports), _queue(queue) {}

    QCoro::Task<TargetWriteResult> writeBytesToPrintTarget(QString target, QByteArray bytes,
                                                           OnLog onLog);
    // The name a print target is shown and logged under.
    QString labelForPrintTarget(const QString& target);

private:
    UsbPrinterPorts& _ports;
    PrintQueue& _queue;
};
