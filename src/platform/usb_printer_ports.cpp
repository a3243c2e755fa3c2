/*
 * Finds the vendor and product digits with one pattern: "vid_04B8&pid_0E15" gives "04b8" and
 * "0e15", and a path without such a pair gives nothing.
 */
#include "platform/usb_printer_ports.h"

#include <QRegularExpression>

std::optional<QPair<QString, QString>> parseUsbVidPid(const QString& devicePath) {
    static const QRegularExpression ids(
        QStringLiteral("vid_([0-9A-Fa-f]{4})&pid_([0-9A-Fa-f]{4})"));
    const QRegularExpressionMatch match = ids.match(devicePath);
    if (!match.hasMatch()) return std::nullopt;
    return qMakePair(match.captured(1).toLower(), match.captured(2).toLower());
}
