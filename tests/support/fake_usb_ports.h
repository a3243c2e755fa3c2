#pragma once

#include <QHash>

#include "platform/usb_printer_ports.h"

// USB printer ports a test scripts: the devices present, the spooler's port table, and what a
// write to each device path does. Bytes written are kept per device path.
class FakeUsbPorts final : public UsbPrinterPorts {
public:
    UsbPortDevice& addDevice(const QString& devicePath, const QString& vid, const QString& pid,
                             std::optional<QString> friendlyName = std::nullopt) {
        present.append(UsbPortDevice{devicePath, vid, pid, std::move(friendlyName), std::nullopt});
        return present.last();
    }

    QList<UsbPortDevice> devices(const Log& log) override {
        ++enumerations;
        for (const QString& remark : listingRemarks) log(remark);
        return present;
    }
    QList<QPair<QString, QString>> portNames(QString* error) override {
        if (portTableError && error) *error = *portTableError;
        return ports;
    }
    UsbWriteOutcome write(const QString& devicePath, const QByteArray& bytes) override {
        writes.append(devicePath);
        UsbWriteOutcome outcome = outcomes.value(devicePath, UsbWriteOutcome{});
        if (outcome.stage != UsbWriteOutcome::Stage::Written) return outcome;
        const qint64 taken = std::max<qint64>(0, bytes.size() - shortBy.value(devicePath));
        written[devicePath] += bytes.left(taken);
        outcome.written = taken;
        return outcome;
    }

    // Sets a failure for writes to a device path.
    void failWrites(const QString& devicePath, UsbWriteOutcome::Stage stage, std::uint32_t code) {
        outcomes[devicePath] = UsbWriteOutcome{stage, code, 0};
    }

    QList<UsbPortDevice> present;
    // Device path (lower case) and port name, as the spooler's table has them.
    QList<QPair<QString, QString>> ports;
    std::optional<QString> portTableError;
    QStringList listingRemarks;
    QHash<QString, UsbWriteOutcome> outcomes;
    QHash<QString, qint64> shortBy;
    QHash<QString, QByteArray> written;
    QStringList writes;
    int enumerations = 0;
};
