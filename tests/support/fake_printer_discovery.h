#pragma once

#include <QList>

#include <memory>

#include "platform/printer_discovery.h"

// A discovery a test drives by hand: every discover() opens a stream the test feeds with
// printers, an end or an error. A stream keeps its handlers after it was cancelled, so a test can
// play an end that was already on its way when the caller cancelled.
class FakePrinterDiscovery final : public PrinterDiscovery {
public:
    struct Stream {
        PrinterDiscoveryKind kind = PrinterDiscoveryKind::usb;
        bool lowEnergy = false;
        PrinterDiscoveryHandlers handlers;
        bool cancelled = false;

        void found(const QString& name, const QString& address = QString(),
                   const QString& vid = QString(), const QString& pid = QString()) {
            handlers.onDevice(FoundPrinter{name, address, vid, pid});
        }
        void done() { handlers.onDone(); }
        void fail(const QString& error) { handlers.onError(error, QStringLiteral("#0 fake")); }
    };

    std::unique_ptr<PrinterDiscoverySubscription> discover(
        PrinterDiscoveryKind kind, bool lowEnergy, PrinterDiscoveryHandlers handlers) override {
        auto stream = std::make_shared<Stream>();
        stream->kind = kind;
        stream->lowEnergy = lowEnergy;
        stream->handlers = std::move(handlers);
        streams.append(stream);
        return std::make_unique<Subscription>(stream);
    }

    Stream& last() { return *streams.last(); }

    QList<std::shared_ptr<Stream>> streams;

private:
    class Subscription final : public PrinterDiscoverySubscription {
    public:
        explicit Subscription(std::shared_ptr<Stream> stream) : _stream(std::move(stream)) {}
        ~Subscription() override { cancel(); }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        void cancel() override { _stream->cancelled = true; }

    private:
        std::shared_ptr<Stream> _stream;
    };
};
