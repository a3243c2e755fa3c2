#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

// A sysfs tree as the kernel lays it out for printer-class USB devices, with a FIFO as each
// device node, under a temporary folder: the Linux USB printer ports read it through their
// options (sysfsRoot, devRoot).
class UsbSysfsTree final {
public:
    UsbSysfsTree();

    QString sysfsRoot() const;
    QString devRoot() const;
    // The node of a printer: <devRoot>/usb/<name>.
    QString node(const QString& name) const;

    // class/usbmisc/<name> -> devices/.../<usb>/<usb>:1.0/usbmisc/<name>, whose "device" is the
    // interface; the ids and names sit on the USB device above it. The node is a FIFO.
    void addPrinter(const QString& name, const QString& usb, const QString& vid, const QString& pid,
                    const QString& manufacturer = QString(), const QString& product = QString());

private:
    QTemporaryDir _dir;
};

// Reads a FIFO on a thread of its own, as a printer takes its bytes: to the end, or up to
// stopAfter bytes and then it closes its end (a printer unplugged mid-receipt).
class FifoReader final : public QThread {
public:
    explicit FifoReader(QString path) : _path(std::move(path)) {}

    QByteArray bytes;
    qsizetype stopAfter = -1;

protected:
    void run() override;

private:
    QString _path;
};
