#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// One queue of the system's print spooler.
struct PrintQueueEntry final {
    QString name;
    // Where the queue sends its jobs: the port name on Windows, the device URI with CUPS.
    QString portName;
};

// The system's print spooler, step by step as a RAW job goes through it: open the queue, read its
// state, start a document and a page, write the bytes, end the page and the document, close. The
// writers above it log every step, so each one is its own call. Failures answer false (or none)
// and leave their reason in lastError(), numbered as the Windows spooler numbers them (2 queue not
// found, 5 access denied, 1722 spooler unreachable, ...) so that one table of texts serves every
// platform.
class PrintQueue {
public:
    using Handle = std::uintptr_t;

    // The queue-state bits as the Windows spooler reports them.
    static constexpr std::uint32_t statusPaperJam = 0x8;
    static constexpr std::uint32_t statusPaperOut = 0x10;
    static constexpr std::uint32_t statusPaperProblem = 0x40;
    static constexpr std::uint32_t statusOffline = 0x80;
    static constexpr std::uint32_t statusNotAvailable = 0x1000;
    static constexpr std::uint32_t statusWaiting = 0x2000;
    static constexpr std::uint32_t statusDoorOpen = 0x400000;
    static constexpr std::uint32_t statusError = 0x2;

    // The spooler's error numbers this program gives texts to.
    static constexpr std::uint32_t errorFileNotFound = 2;
    static constexpr std::uint32_t errorAccessDenied = 5;
    static constexpr std::uint32_t errorInvalidHandle = 6;
    static constexpr std::uint32_t errorNotFunctioning = 31;
    static constexpr std::uint32_t errorBusy = 170;
    static constexpr std::uint32_t errorNoResources = 1450;
    static constexpr std::uint32_t errorSpoolerUnavailable = 1722;
    static constexpr std::uint32_t errorUnknownPort = 1796;
    static constexpr std::uint32_t errorInvalidPrinterName = 1801;

    virtual ~PrintQueue() = default;

    // None when the queue cannot be opened.
    virtual std::optional<Handle> open(const QString& queueName) = 0;
    // The queue's state bits; none when they cannot be read.
    virtual std::optional<std::uint32_t> status(Handle handle) = 0;
    // A RAW document named documentName; its job id, 0 on failure.
    virtual std::uint32_t startDocument(Handle handle, const QString& documentName) = 0;
    virtual bool startPage(Handle handle) = 0;
    // The number of bytes the spooler took (fewer than given is a short write); none on failure.
    virtual std::optional<qint64> write(Handle handle, const QByteArray& bytes) = 0;
    virtual bool endPage(Handle handle) = 0;
    // False when the spooler refused the finished document.
    virtual bool endDocument(Handle handle) = 0;
    virtual void close(Handle handle) = 0;
    // The error of the last failed call.
    virtual std::uint32_t lastError() const = 0;

    // Every queue of this PC in the spooler's order; none when the listing failed.
    virtual std::optional<QList<PrintQueueEntry>> list() = 0;

    // The platform's spooler: CUPS on Linux (server: "host:port", empty for the system's own), the
    // Windows print spooler on Windows (server ignored).
    static std::unique_ptr<PrintQueue> createDefault(const QString& server = QString());
};
