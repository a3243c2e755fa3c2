/*
 * Finds printers of one kind and hands them to the caller's handlers through the event loop. The
 * discovery object builds a collecting function and gives it to a stream, which runs it on its
 * first turn, fills its list and then delivers the entries one by one, followed by the error or
 * the end. The subscription owns the stream, so cancelling or destroying it deletes the stream
 * along with its pending timers. Queues are sorted into network and local ones by what their port
 * name looks like.
 */
#include "platform/printer_discovery.h"

#include <QDebug>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "platform/print_queue.h"
#include "platform/usb_printer_ports.h"

QString printerDiscoveryKindName(PrinterDiscoveryKind kind) {
    switch (kind) {
        case PrinterDiscoveryKind::usb:
            return QStringLiteral("usb");
        case PrinterDiscoveryKind::network:
            return QStringLiteral("network");
        case PrinterDiscoveryKind::bluetooth:
            return QStringLiteral("bluetooth");
    }
    // Reached only by a value outside the enumerators. Without a default case the compiler can
    // warn when a new kind is not handled above.
    return QStringLiteral("usb");
}

std::optional<QString> networkPortHost(const QString& portName) {
    const QString lower = portName.trimmed().toLower();
    // Windows names a standard TCP/IP port "IP_" + the address.
    if (lower.startsWith(QLatin1String("ip_"))) return portName.trimmed().mid(3);
    static const QStringList schemes = {QStringLiteral("socket"), QStringLiteral("ipp"),
                                        QStringLiteral("ipps"),   QStringLiteral("lpd"),
                                        QStringLiteral("http"),   QStringLiteral("https"),
                                        QStringLiteral("dnssd"),  QStringLiteral("smb")};
    const QUrl url(portName.trimmed());
    if (!url.isValid() || !schemes.contains(url.scheme().toLower())) return std::nullopt;
    // A DNS-SD URI names the service, not a host; its name is what the user recognises.
    if (url.scheme().compare(QLatin1String("dnssd"), Qt::CaseInsensitive) == 0)
        return url.host(QUrl::FullyDecoded);
    return url.host();
}

namespace {

// The entries of one discovery, handed out one event-loop turn apart. Deleting it stops them.
class DiscoveryStream final : public QObject {
public:
    DiscoveryStream(std::function<void(DiscoveryStream&)> collect,
                    PrinterDiscoveryHandlers handlers)
        : _collect(std::move(collect)), _handlers(std::move(handlers)) {
        // Waiting for the event loop lets discover() return its subscription before a handler
        // runs. The stream is the timer's context object, so deleting the stream drops the pending
        // call.
        QTimer::singleShot(0, this, [this] {
            _collect(*this);
            step();
        });
    }

    // Both are filled by the collecting function before the first step. An error does not discard
    // the printers found: they are delivered first, and the error then takes the place of the
    // normal end.
    QList<FoundPrinter> found;
    std::optional<QString> error;

private:
    // Delivers one printer per turn. With two printers, the first turn collects and delivers the
    // first, the second turn delivers the second, and the third calls the end or error handler.
    void step() {
        if (_next < found.size()) {
            const FoundPrinter printer = found.at(_next++);
            // A handler may cancel the discovery, which deletes this stream.
            const QPointer<DiscoveryStream> alive(this);
            // The copy keeps the function alive while it runs, even if the handler deletes the
            // stream that holds the original. After the call no member may be touched until the
            // guard has been checked.
            const std::function<void(const FoundPrinter&)> onDevice = _handlers.onDevice;
            if (onDevice) onDevice(printer);
            if (!alive) return;
            QTimer::singleShot(0, this, [this] { step(); });
            return;
        }
        // Copied: the end's handler may cancel, which deletes this stream and its handlers.
        const PrinterDiscoveryHandlers handlers = _handlers;
        if (error) {
            if (handlers.onError) handlers.onError(*error, QString());
        } else if (handlers.onDone) {
            handlers.onDone();
        }
    }

    std::function<void(DiscoveryStream&)> _collect;
    PrinterDiscoveryHandlers _handlers;
    qsizetype _next = 0;
};

class StreamSubscription final : public PrinterDiscoverySubscription {
public:
    explicit StreamSubscription(DiscoveryStream* stream) : _stream(stream) {}
    ~StreamSubscription() override { cancel(); }
    StreamSubscription(const StreamSubscription&) = delete;
    StreamSubscription& operator=(const StreamSubscription&) = delete;

    void cancel() override {
        // Deleted now, not later: a handler may not run once the caller has cancelled.
        delete _stream.data();
        _stream = nullptr;
    }

private:
    // Becomes null if the stream is deleted elsewhere. Deleting null does nothing, so cancel() may
    // be called repeatedly, and again by the destructor.
    QPointer<DiscoveryStream> _stream;
};

class SystemPrinterDiscovery final : public PrinterDiscovery {
public:
    SystemPrinterDiscovery(PrintQueue& queue, UsbPrinterPorts& ports)
        : _queue(queue), _ports(ports) {}

    std::unique_ptr<PrinterDiscoverySubscription> discover(
        PrinterDiscoveryKind kind, bool /*lowEnergy*/, PrinterDiscoveryHandlers handlers) override {
        // Runs on the stream's first turn, after discover() has returned, and uses this object's
        // queue and ports. The discovery object must therefore stay alive until that turn has
        // passed or the subscription is cancelled.
        auto collect = [this, kind](DiscoveryStream& stream) {
            switch (kind) {
                case PrinterDiscoveryKind::usb:
                    listUsb(stream);
                    listQueues(stream, false);
                    break;
                case PrinterDiscoveryKind::network:
                    listQueues(stream, true);
                    break;
                case PrinterDiscoveryKind::bluetooth:
                    // With nothing in the found list, the first step goes straight to the error
                    // handler.
                    stream.error = QStringLiteral("Bluetooth não disponível neste computador");
                    break;
            }
        };
        return std::make_unique<StreamSubscription>(
            new DiscoveryStream(std::move(collect), std::move(handlers)));
    }

private:
    void listUsb(DiscoveryStream& stream) {
        const QList<UsbPortDevice> devices = _ports.devices(
            [](const QString& remark) { qDebug().noquote() << "[DISCOVERY]" << remark; });
        for (const UsbPortDevice& device : devices) {
            QString name = device.friendlyName.value_or(device.description.value_or(QString()));
            // A device without a usable name is shown by its ids: vid "04b8" and pid "0202" give
            // the name "USB 04b8:0202" and the address "usbraw:04b8:0202".
            if (name.trimmed().isEmpty())
                name = QStringLiteral("USB ") + device.vid + QLatin1Char(':') + device.pid;
            stream.found.append(
                {name, QStringLiteral("usbraw:") + device.vid + QLatin1Char(':') + device.pid,
                 device.vid, device.pid});
        }
    }

    void listQueues(DiscoveryStream& stream, bool network) {
        const std::optional<QList<PrintQueueEntry>> queues = _queue.list();
        if (!queues) {
            stream.error = QStringLiteral("Não foi possível listar as filas de impressão (erro %1)")
                               .arg(_queue.lastError());
            return;
        }
        for (const PrintQueueEntry& entry : *queues) {
            const std::optional<QString> host = networkPortHost(entry.portName);
            if (host.has_value() != network) continue;
            stream.found.append({entry.name,
                                 network ? *host : QStringLiteral("[Windows] ") + entry.name,
                                 QString(), QString()});
        }
    }

    PrintQueue& _queue;
    UsbPrinterPorts& _ports;
};

}  // namespace

std::unique_ptr<PrinterDiscovery> PrinterDiscovery::createDefault(PrintQueue& queue,
                                                                  UsbPrinterPorts& ports) {
    return std::make_unique<SystemPrinterDiscovery>(queue, ports);
}
