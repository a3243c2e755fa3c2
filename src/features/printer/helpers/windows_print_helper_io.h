#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "platform/print_queue.h"

// What a print of a receipt text through the spooler came to.
struct WindowsPrintResult final {
    bool success = false;
    // The failure in the user's words; none on success.
    std::optional<QString> message;

    static WindowsPrintResult ok() { return {true, std::nullopt}; }
    static WindowsPrintResult failure(QString text) { return {false, std::move(text)}; }
    static WindowsPrintResult emptyName() {
        return failure(QStringLiteral("Nome da impressora vazio."));
    }
};

// The printing trace lives in the system's temporary folder; past this size it is kept as one old
// copy (".1") and a new file begins, so a PC that prints all day never fills its disk.
inline constexpr qint64 printTraceMaxBytes = 2 * 1024 * 1024;
QString printTraceFilePath();
// One line appended to the trace file (rotated as above); errors are ignored.
void appendPrintTrace(const QString& line);
// "[WIN32 PRINT] " + text on the console and in the trace file.
void debugPrintWin32(const QString& text);

// The user's text for a spooler error number.
QString win32ErrorMessage(std::uint32_t code);
// The problem a queue's state bits report, first match of offline, paper out, paper jam, door
// open; none when the queue can print.
std::optional<QString> printerProblemText(std::uint32_t status);
// A device or spooler that took fewer bytes than it was given cut the receipt: that is a failure.
QString shortWriteMessage(qint64 written, qint64 total);

// The logo block printed ahead of a receipt (print_logo_helper's getRestaurantLogoBytes).
using LogoSource = std::function<QCoro::Task<QByteArray>()>;

// What a write of ready bytes to a queue came to; the reason only for a short write (the other
// reasons are in the trace).
struct RawQueueWrite final {
    bool success = false;
    std::optional<QString> shortWrite;
};

// The two RAW writers of the spooler, each logging every step to the trace.
class WindowsPrintHelper final {
public:
    // An empty logo source takes the restaurant's logo (getRestaurantLogoBytes).
    explicit WindowsPrintHelper(PrintQueue& queue, LogoSource logo = {});

    // Frames the text as a receipt (no buzzer: a spooler printer never beeps), checks the queue's
    // state before and after, and prints it as the document "Impressao via App Restaurante".
    QCoro::Task<WindowsPrintResult> printTextToWindowsPrinterEx(QString queueName, QString text,
                                                                bool printIcon = true);
    // Ready bytes as the document "Bridge Print Job"; true when the spooler took all of them.
    QCoro::Task<bool> writeRawBytesToWindowsPrinter(QString queueName, QByteArray bytes);
    // The same write, done at once, with the short write's text.
    RawQueueWrite writeRawBytes(const QString& queueName, const QByteArray& bytes);

    // Whether the queue exists and its state reports no offline, unavailable or waiting bit: the
    // queue check of the status monitor where the system's queue is read through this layer.
    bool queueIsOnline(const QString& queueName);

    // The queue's state bits; 0 when they cannot be read, so that an unreadable state never stops
    // a print.
    std::uint32_t readPrinterStatus(PrintQueue::Handle handle);

private:
    PrintQueue& _queue;
    LogoSource _logo;
};
