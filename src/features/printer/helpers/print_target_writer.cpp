/*
 * Builds the byte stream of a receipt and delivers bytes to a print target, either a raw USB
 * address or a Windows queue name. A USB target is written to directly first and goes through its
 * Windows queue only if that fails; other targets go straight to the queue. The result names the
 * route that was used, so a caller can tell a direct print from a fallback.
 */
#include "features/printer/helpers/print_target_writer.h"

#include "features/printer/helpers/windows_print_helper_io.h"
#include "features/printer/helpers/windows_usb_devices_io.h"

#include <cstring>

namespace {

const QString routeUsbDirect = QStringLiteral("usb-direto");
const QString routeQueueFallback = QStringLiteral("fila-windows (plano B)");
const QString routeQueue = QStringLiteral("fila-windows");

}  // namespace

namespace {

// Each UTF-16 unit's low byte, written through one pointer: indexing a QByteArray checks whether
// it must detach at every byte, which cost more than the rest of a receipt's payload.
char* escPosWriteLowBytes(char* out, const QString& text) {
    // One unit gives exactly one byte, which the buffer sizes rely on. For é (U+00E9) the byte is
    // E9; for a character above U+00FF the high byte is dropped, so € (U+20AC) gives AC.
    const ushort* units = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) out[i] = static_cast<char>(units[i] & 0xFF);
    return out + size;
}

char* escPosWriteBytes(char* out, const QByteArray& bytes) {
    // The returned pointer is where the next part starts; an empty block copies nothing and leaves
    // it in place.
    if (!bytes.isEmpty()) std::memcpy(out, bytes.constData(), size_t(bytes.size()));
    return out + bytes.size();
}

}  // namespace

QByteArray escPosTextBytes(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    escPosWriteLowBytes(bytes.data(), text);
    return bytes;
}

// The order is logo, alignment and table, text, feed, optional buzzer, cut. The buffer is
// allocated once at its exact size and filled in that order.
QByteArray escPosReceiptBytes(const QByteArray& logoBlock, const QString& text, bool beep) {
    // The lengths are given because some commands contain a zero byte, at which a plain C string
    // would end.
    static const QByteArray alignLeftAndTable("\x1B\x61\x00\x1B\x74\x10", 6);
    static const QByteArray feed("\x1B\x64\x05", 3);
    static const QByteArray buzzer("\x1B\x42\x03\x03", 4);
    static const QByteArray cut("\x1D\x56\x00", 3);
    const QByteArray& bell = beep ? buzzer : QByteArray();
    // The buffer starts uninitialised, so this sum must match the writes below: a part written but
    // not counted runs past the end, and one counted but not written leaves garbage. With no logo,
    // 10 characters and the beep it is 0 + 6 + 10 + 3 + 4 + 3 = 26 bytes.
    QByteArray bytes(logoBlock.size() + alignLeftAndTable.size() + text.size() + feed.size() +
                         bell.size() + cut.size(),
                     Qt::Uninitialized);
    char* out = escPosWriteBytes(bytes.data(), logoBlock);
    out = escPosWriteBytes(out, alignLeftAndTable);
    out = escPosWriteLowBytes(out, text);
    out = escPosWriteBytes(out, feed);
    out = escPosWriteBytes(out, bell);
    escPosWriteBytes(out, cut);
    return bytes;
}

// "[Windows] Caixa" becomes "Caixa", the bare name the spooler is given; a name without the marker
// comes back unchanged.
QString withoutWindowsPrefix(const QString& target) {
    static const QString prefix = QStringLiteral("[Windows] ");
    QString name = target;
    const qsizetype at = name.indexOf(prefix);
    if (at >= 0) name.remove(at, prefix.size());
    return name;
}

// There is no co_await inside, so the writes run one after the other without suspending.
QCoro::Task<TargetWriteResult> PrintTargetWriter::writeBytesToPrintTarget(QString target,
                                                                          QByteArray bytes,
                                                                          OnLog onLog) {
    WindowsPrintHelper spooler(_queue);
    if (UsbPrinterDevice::isRawUsbAddress(target)) {
        WindowsUsbDevices usb(_ports, _queue);
        const std::optional<QString> error = usb.writeRawToUsbDevice(target, bytes);
        if (!error) co_return TargetWriteResult{true, std::nullopt, routeUsbDirect};
        const std::optional<QString> queue = usb.spoolerNameForUsbToken(target);
        // With no queue known for the device there is nothing to fall back on, so the USB error is
        // returned under the direct route.
        if (!queue) co_return TargetWriteResult{false, error, routeUsbDirect};
        // onLog may be empty, and calling an empty std::function would throw.
        if (onLog)
            onLog(QStringLiteral("USB direto falhou (") + *error +
                  QStringLiteral(") — tentando pela fila \"") + *queue + QLatin1Char('"'));
        if (spooler.writeRawBytes(*queue, bytes).success)
            co_return TargetWriteResult{true, std::nullopt, routeQueueFallback};
        // Keeps the first USB error in the message, since it tells why the fallback was needed.
        co_return TargetWriteResult{false,
                                    *error + QStringLiteral(" (a fila do Windows também falhou)"),
                                    routeQueueFallback};
    }
    // A queue write reports its shortWrite in the place where the USB route puts its error.
    const RawQueueWrite written = spooler.writeRawBytes(withoutWindowsPrefix(target), bytes);
    co_return TargetWriteResult{written.success, written.shortWrite, routeQueue};
}

QString PrintTargetWriter::labelForPrintTarget(const QString& target) {
    const auto ids = UsbPrinterDevice::parseAddress(target);
    if (!ids) return withoutWindowsPrefix(target);
    // Matches by vendor and product id only, so of two connected printers of the same model the
    // first one listed gives the name.
    for (const UsbPrinterDevice& device :
         WindowsUsbDevices(_ports, _queue).listConnectedUsbPrintersWithPorts())
        if (device.vid == ids->first && device.pid == ids->second) return device.name;
    // An unplugged printer still gets a readable label: ids 1234 and abcd give "USB 1234:abcd
    // (desconectada)".
    return QStringLiteral("USB %1:%2 (desconectada)").arg(ids->first, ids->second);
}
