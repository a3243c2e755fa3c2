#include "platform/print_queue.h"

#include "platform/module_library.h"
#include "util/app_logger.h"

namespace {

// The CUPS queue lives in a module of its own (quellix_cups, from print_queue_linux.cpp), loaded
// at the first call rather than at the start: the CUPS library brings the TLS, Kerberos and
// service-discovery libraries with it, and no window needs them to show.
constexpr const char* cupsModuleName = "quellix_cups";
constexpr const char* cupsEntryPoint = "quellixCreatePrintQueue";

class CupsModulePrintQueue final : public PrintQueue {
public:
    explicit CupsModulePrintQueue(QString server) : _server(std::move(server)) {}

    std::optional<Handle> open(const QString& queueName) override {
        if (!load()) return std::nullopt;
        return _queue->open(queueName);
    }
    std::optional<std::uint32_t> status(Handle handle) override {
        if (!load()) return std::nullopt;
        return _queue->status(handle);
    }
    std::uint32_t startDocument(Handle handle, const QString& documentName) override {
        return load() ? _queue->startDocument(handle, documentName) : 0;
    }
    bool startPage(Handle handle) override { return load() && _queue->startPage(handle); }
    std::optional<qint64> write(Handle handle, const QByteArray& bytes) override {
        if (!load()) return std::nullopt;
        return _queue->write(handle, bytes);
    }
    bool endPage(Handle handle) override { return load() && _queue->endPage(handle); }
    bool endDocument(Handle handle) override { return load() && _queue->endDocument(handle); }
    void close(Handle handle) override {
        if (load()) _queue->close(handle);
    }
    std::uint32_t lastError() const override {
        return _queue ? _queue->lastError() : errorSpoolerUnavailable;
    }
    std::optional<QList<PrintQueueEntry>> list() override {
        if (!load()) return std::nullopt;
        return _queue->list();
    }

private:
    // Without the module the spooler is unreachable, as the Windows spooler says it; tried once.
    bool load() {
        if (_queue) return true;
        if (_tried) return false;
        _tried = true;
        QString error;
        using Create = PrintQueue* (*)(const QString*);
        const auto make = reinterpret_cast<Create>(
            ModuleLibrary::resolve(QString(), cupsModuleName, cupsEntryPoint, &error));
        if (!make) {
            AppLogger::instance().log(LogCategory::system,
                                      QStringLiteral("Fila de impressão indisponível"), error,
                                      LogLevel::error);
            return false;
        }
        _queue.reset(make(&_server));
        return true;
    }

    QString _server;
    bool _tried = false;
    std::unique_ptr<PrintQueue> _queue;
};

}  // namespace

std::unique_ptr<PrintQueue> PrintQueue::createDefault(const QString& server) {
    return std::make_unique<CupsModulePrintQueue>(server);
}
