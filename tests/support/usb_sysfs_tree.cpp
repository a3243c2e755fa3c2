/*
 * Builds a sysfs and device tree in a temporary folder, and reads a printer's FIFO from the other
 * end. addPrinter relies on the folders the constructor made for its class link and its FIFO.
 */
#include "support/usb_sysfs_tree.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeText(const QString& path, const QString& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
}

}  // namespace

UsbSysfsTree::UsbSysfsTree() {
    QDir(_dir.path()).mkpath(QStringLiteral("sys/class/usbmisc"));
    QDir(_dir.path()).mkpath(QStringLiteral("dev/usb"));
}

QString UsbSysfsTree::sysfsRoot() const {
    return _dir.filePath(QStringLiteral("sys"));
}

QString UsbSysfsTree::devRoot() const {
    return _dir.filePath(QStringLiteral("dev"));
}

QString UsbSysfsTree::node(const QString& name) const {
    return devRoot() + QStringLiteral("/usb/") + name;
}

void UsbSysfsTree::addPrinter(const QString& name, const QString& usb, const QString& vid,
                              const QString& pid, const QString& manufacturer,
                              const QString& product) {
    const QString device = _dir.filePath(QStringLiteral("sys/devices/pci0000:00/usb1/") + usb);
    const QString interface = device + QLatin1Char('/') + usb + QStringLiteral(":1.0");
    const QString classEntry = interface + QStringLiteral("/usbmisc/") + name;
    // For usb 1-2 and name lp0 this makes 1-2/1-2:1.0/usbmisc/lp0 in one go, so the device and
    // interface folders exist before the files and links that need them.
    QDir().mkpath(classEntry);
    writeText(device + QStringLiteral("/idVendor"), vid + QLatin1Char('\n'));
    writeText(device + QStringLiteral("/idProduct"), pid + QLatin1Char('\n'));
    // An empty name leaves the file out instead of writing a blank line.
    if (!manufacturer.isEmpty())
        writeText(device + QStringLiteral("/manufacturer"), manufacturer + QLatin1Char('\n'));
    if (!product.isEmpty())
        writeText(device + QStringLiteral("/product"), product + QLatin1Char('\n'));
    QFile::link(interface, classEntry + QStringLiteral("/device"));
    QFile::link(classEntry, sysfsRoot() + QStringLiteral("/class/usbmisc/") + name);
    ::mkfifo(QFile::encodeName(node(name)).constData(), 0600);
}

void FifoReader::run() {
    // Blocks until a writer opens the FIFO.
    const int fd = ::open(QFile::encodeName(_path).constData(), O_RDONLY);
    if (fd < 0) return;
    char buffer[4096];
    ssize_t n = 0;
    // With a limit it reads one byte at a time, so it never takes more than stopAfter bytes;
    // without one, read returns 0 once the last writer has closed.
    while ((stopAfter < 0 || bytes.size() < stopAfter) &&
           (n = ::read(fd, buffer, stopAfter < 0 ? sizeof buffer : 1)) > 0)
        bytes.append(buffer, n);
    ::close(fd);
}
