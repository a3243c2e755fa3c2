#pragma once

#include <QHash>
#include <QStringList>

#include "platform/print_queue.h"

// A spooler a test scripts: its queues, their state, which step fails with which error, and the
// documents each queue received. Every call is recorded in order ("open q", "status", "startDoc",
// "startPage", "write 12", "endPage", "endDoc", "close") so a test sees what was done before a
// failure.
class FakePrintQueue final : public PrintQueue {
public:
    struct Document {
        QString queue;
        QString name;
        QByteArray bytes;
        bool finished = false;
    };
    struct Queue {
        QString portName;
        // The state read before the job; statusAfterWrite, when set, is read after the write.
        std::optional<std::uint32_t> status = 0u;
        std::optional<std::uint32_t> statusAfterWrite;
        std::uint32_t openError = 0;
        std::uint32_t startDocumentError = 0;
        std::uint32_t startPageError = 0;
        std::uint32_t writeError = 0;
        std::uint32_t endDocumentError = 0;
        // The spooler takes this many bytes fewer than it is given.
        qint64 shortBy = 0;
    };

    // Adds (or replaces) a queue.
    Queue& addQueue(const QString& name, const QString& portName = QString()) {
        _order.removeAll(name);
        _order.append(name);
        Queue& queue = _queues[name];
        queue = Queue{};
        queue.portName = portName;
        return queue;
    }
    Queue& queue(const QString& name) { return _queues[name]; }

    std::optional<Handle> open(const QString& queueName) override {
        calls.append(QStringLiteral("open ") + queueName);
        if (!_queues.contains(queueName)) return fail(errorInvalidPrinterName), std::nullopt;
        if (const std::uint32_t e = _queues[queueName].openError) return fail(e), std::nullopt;
        const Handle handle = ++_nextHandle;
        _open[handle] = queueName;
        return handle;
    }
    std::optional<std::uint32_t> status(Handle handle) override {
        calls.append(QStringLiteral("status"));
        Queue& q = _queues[_open.value(handle)];
        if (q.statusAfterWrite && _written.contains(handle)) return q.statusAfterWrite;
        return q.status;
    }
    std::uint32_t startDocument(Handle handle, const QString& documentName) override {
        calls.append(QStringLiteral("startDoc"));
        const QString name = _open.value(handle);
        if (const std::uint32_t e = _queues[name].startDocumentError) return fail(e), 0u;
        documents.append(Document{name, documentName, {}, false});
        _document[handle] = documents.size() - 1;
        return static_cast<std::uint32_t>(documents.size());
    }
    bool startPage(Handle handle) override {
        calls.append(QStringLiteral("startPage"));
        if (const std::uint32_t e = _queues[_open.value(handle)].startPageError) return fail(e);
        return true;
    }
    std::optional<qint64> write(Handle handle, const QByteArray& bytes) override {
        calls.append(QStringLiteral("write %1").arg(bytes.size()));
        const Queue& q = _queues[_open.value(handle)];
        if (q.writeError) return fail(q.writeError), std::nullopt;
        const qint64 taken = std::max<qint64>(0, bytes.size() - q.shortBy);
        documents[_document.value(handle)].bytes += bytes.left(taken);
        _written.insert(handle, true);
        return taken;
    }
    bool endPage(Handle) override {
        calls.append(QStringLiteral("endPage"));
        return true;
    }
    bool endDocument(Handle handle) override {
        calls.append(QStringLiteral("endDoc"));
        if (const std::uint32_t e = _queues[_open.value(handle)].endDocumentError) return fail(e);
        documents[_document.value(handle)].finished = true;
        return true;
    }
    void close(Handle handle) override {
        calls.append(QStringLiteral("close"));
        _open.remove(handle);
    }
    std::uint32_t lastError() const override { return _lastError; }

    std::optional<QList<PrintQueueEntry>> list() override {
        calls.append(QStringLiteral("list"));
        if (listFails) return std::nullopt;
        QList<PrintQueueEntry> entries;
        for (const QString& name : _order) entries.append({name, _queues[name].portName});
        return entries;
    }

    // Handles still open: a writer must close every one it opened.
    int openHandles() const { return static_cast<int>(_open.size()); }

    QStringList calls;
    QList<Document> documents;
    bool listFails = false;

private:
    bool fail(std::uint32_t code) {
        _lastError = code;
        return false;
    }

    QHash<QString, Queue> _queues;
    QStringList _order;
    QHash<Handle, QString> _open;
    QHash<Handle, qsizetype> _document;
    QHash<Handle, bool> _written;
    Handle _nextHandle = 0x40;
    std::uint32_t _lastError = 0;
};
