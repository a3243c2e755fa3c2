#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

// What one attempt to hand bytes or a text to a printer came to.
struct PrintAttempt final {
    bool success = false;
    // The reason in the user's words on failure.
    std::optional<QString> message;
    // The road the bytes took ("usb-direto", "fila-windows (plano B)", "fila-windows"); empty for
    // a spooler text print.
    QString route;
};

// The printing roads other than TCP, as the printer controller uses them: the spooler, the USB
// device written directly, the logo, and the presence checks of the status monitor. The program's
// one is built over the platform's spooler and USB layers; a test may give one of its own.
class PrintTransport {
public:
    using OnLog = std::function<void(const QString&)>;

    virtual ~PrintTransport() = default;

    // A receipt text through a spooler queue, framed by the spooler writer (which never beeps).
    virtual QCoro::Task<PrintAttempt> printTextToQueue(QString queueName, QString text,
                                                       bool printLogo) = 0;
    // Ready bytes, unchanged, to a "usbraw:" device (its queue as the second road) or a queue.
    virtual QCoro::Task<PrintAttempt> writeBytesToTarget(QString target, QByteArray bytes,
                                                         OnLog onLog) = 0;
    // The logo block printed ahead of a receipt; never fails.
    virtual QCoro::Task<QByteArray> logoBytes() = 0;
    // Whether the device of a "usbraw:" address is plugged in.
    virtual bool isUsbDeviceConnected(const QString& address) = 0;
    // Whether the spooler queue of that name can print now.
    virtual QCoro::Task<bool> isQueueOnline(QString queueName) = 0;
};
