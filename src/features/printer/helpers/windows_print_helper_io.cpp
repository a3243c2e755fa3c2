/*
 * Prints through a spooler queue and turns its error numbers, state bits and short writes into
 * messages for the user. Both writers take the same road through the shared PrintQueue: open,
 * start document, start page, write, end page, end document, close. The receipt road also checks
 * the queue's state before and after and can fetch a logo on the way, while the raw road sends its
 * bytes as they are. Steps are traced to the console and to a size-limited file, and a failure
 * undoes what had been started before it returns.
 */
#include "features/printer/helpers/windows_print_helper_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <exception>

#include "features/printer/helpers/print_logo_helper.h"
#include "features/printer/helpers/print_target_writer.h"
#include "util/console_messages.h"

namespace {

const QString receiptDocumentName = QStringLiteral("Impressao via App Restaurante");
const QString rawDocumentName = QStringLiteral("Bridge Print Job");

QString quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString codeAndText(std::uint32_t code) {
    return QString::number(code) + QStringLiteral(": ") + win32ErrorMessage(code);
}

// The receipt is framed here as on every other road, only never with the buzzer.
QByteArray receiptBytes(const QByteArray& logo, const QString& text) {
    return escPosReceiptBytes(logo, text, false);
}

}  // namespace

QString printTraceFilePath() {
    return QDir::tempPath() + QStringLiteral("/win32_print_log.txt");
}

// Opens and closes the file for each line, so no handle stays open between calls and rotation can
// rename the file.
void appendPrintTrace(const QString& line) {
    const QString path = printTraceFilePath();
    const QByteArray bytes = line.toUtf8() + '\n';
    const QFileInfo info(path);
    // The size is tested before the write, so a file of 2097151 bytes still takes one more line
    // and is moved aside at the next call.
    if (info.exists() && info.size() >= printTraceMaxBytes) {
        const QString old = path + QStringLiteral(".1");
        // QFile::rename does not overwrite an existing file, so the previous old copy has to go
        // first.
        QFile::remove(old);
        QFile::rename(path, old);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    file.write(bytes);
}

void debugPrintWin32(const QString& text) {
    const QString line = QStringLiteral("[WIN32 PRINT] ") + text;
    ConsoleMessages::developerLine(line);
    appendPrintTrace(line);
}

// A code without a case of its own keeps its number in the text, so it can still be looked up.
QString win32ErrorMessage(std::uint32_t code) {
    switch (code) {
        case 0:
            return QStringLiteral("Sucesso");
        case PrintQueue::errorFileNotFound:
            return QStringLiteral("Impressora não encontrada (verifique o nome exato no Windows).");
        case PrintQueue::errorAccessDenied:
            return QStringLiteral("Acesso negado à impressora (permissão/usuário).");
        case PrintQueue::errorInvalidHandle:
            return QStringLiteral("Handle inválido (driver pode estar com problema).");
        case PrintQueue::errorNotFunctioning:
            return QStringLiteral("Dispositivo conectado não está respondendo.");
        case PrintQueue::errorBusy:
            return QStringLiteral("Recurso ocupado (outra impressão em andamento?).");
        case PrintQueue::errorNoResources:
            return QStringLiteral("Recursos do sistema insuficientes.");
        case PrintQueue::errorSpoolerUnavailable:
            return QStringLiteral("Spooler do Windows indisponível ou impressora offline.");
        case PrintQueue::errorUnknownPort:
            return QStringLiteral("Spooler/driver não encontrado.");
        case PrintQueue::errorInvalidPrinterName:
            return QStringLiteral("Nome de impressora inválido.");
        default:
            return QStringLiteral("Erro Win32 código %1.").arg(code);
    }
}

// The order of the tests decides when several bits are set: a queue that is both offline and out
// of paper reports offline. Bits not tested here are ignored, and a status of 0 gives no problem.
std::optional<QString> printerProblemText(std::uint32_t status) {
    if (status &
        (PrintQueue::statusOffline | PrintQueue::statusNotAvailable | PrintQueue::statusWaiting))
        return QStringLiteral("Impressora offline — verifique se está ligada e conectada.");
    if (status & PrintQueue::statusPaperOut) return QStringLiteral("Impressora sem papel.");
    if (status & PrintQueue::statusPaperJam)
        return QStringLiteral("Papel enroscado na impressora.");
    if (status & PrintQueue::statusDoorOpen) return QStringLiteral("Tampa da impressora aberta.");
    return std::nullopt;
}

// With 900 of 1200 bytes taken, the text reads "A impressora aceitou só 900 de 1200 bytes —
// verifique o cabo."
QString shortWriteMessage(qint64 written, qint64 total) {
    return QStringLiteral("A impressora aceitou só %1 de %2 bytes — verifique o cabo.")
        .arg(written)
        .arg(total);
}

// The queue is held by reference and must outlive this helper.
WindowsPrintHelper::WindowsPrintHelper(PrintQueue& queue, LogoSource logo)
    : _queue(queue), _logo(logo ? std::move(logo) : LogoSource(&getRestaurantLogoBytes)) {}

// Catches whatever the queue throws, so callers can rely on reaching their own close. The 0 for an
// unreadable state looks the same as a queue with no problem: printing goes on, and queueIsOnline
// answers true.
std::uint32_t WindowsPrintHelper::readPrinterStatus(PrintQueue::Handle handle) {
    try {
        return _queue.status(handle).value_or(0);
    } catch (...) {
        return 0;
    }
}

bool WindowsPrintHelper::queueIsOnline(const QString& queueName) {
    // A blank name is refused before the spooler is asked.
    if (queueName.trimmed().isEmpty()) return false;
    const std::optional<PrintQueue::Handle> handle = _queue.open(queueName);
    if (!handle) return false;
    const std::uint32_t status = readPrinterStatus(*handle);
    _queue.close(*handle);
    // Paper out, a jam or an open door still count as online here, although printerProblemText
    // would stop a receipt for them.
    return (status & (PrintQueue::statusOffline | PrintQueue::statusNotAvailable |
                      PrintQueue::statusWaiting)) == 0;
}

// The arguments are taken by value because the coroutine can suspend while it fetches the logo,
// and references to the caller's strings might not last that long. Expected failures and standard
// exceptions come back as a result with a message.
QCoro::Task<WindowsPrintResult> WindowsPrintHelper::printTextToWindowsPrinterEx(QString queueName,
                                                                                QString text,
                                                                                bool printIcon) {
    std::optional<PrintQueue::Handle> handle;
    bool closed = false;
    // Several exits and the exception handler share this. The flag prevents a second close if
    // something throws after an exit has already closed, and nothing is closed when no handle was
    // opened.
    const auto closeOnce = [&] {
        if (handle && !closed) _queue.close(*handle);
        closed = true;
    };
    try {
        ConsoleMessages::developerLine(QStringLiteral("Imprimindo na fila do Windows ") +
                                       quoted(queueName));
        debugPrintWin32(QStringLiteral("Iniciando impressão para: ") + queueName);
        if (queueName.trimmed().isEmpty()) co_return WindowsPrintResult::emptyName();

        handle = _queue.open(queueName);
        debugPrintWin32(QStringLiteral("OpenPrinter result: %1, handle: %2")
                            .arg(handle ? QStringLiteral("true") : QStringLiteral("false"))
                            .arg(handle.value_or(0)));
        if (!handle) {
            // The code is read straight after the failed call, since a later queue call could
            // replace it. The same order is kept at the other failures below.
            const std::uint32_t code = _queue.lastError();
            debugPrintWin32(QStringLiteral("Falha ao abrir impressora. err=%1 (%2)")
                                .arg(code)
                                .arg(win32ErrorMessage(code)));
            co_return WindowsPrintResult::failure(QStringLiteral("Não foi possível abrir ") +
                                                  quoted(queueName) + QStringLiteral(": ") +
                                                  win32ErrorMessage(code));
        }
        // No document has been started yet, so closing the handle is all the cleanup needed, and a
        // queue that reports no paper gets no job.
        if (const auto problem = printerProblemText(readPrinterStatus(*handle))) {
            debugPrintWin32(QStringLiteral("Impressora com problema ANTES de imprimir: ") +
                            *problem);
            closeOnce();
            co_return WindowsPrintResult::failure(*problem);
        }
        const std::uint32_t job = _queue.startDocument(*handle, receiptDocumentName);
        debugPrintWin32(QStringLiteral("StartDocPrinter result: %1").arg(job));
        // Job number 0 means that the document did not start, so there is nothing to end, just the
        // handle to close.
        if (job == 0) {
            const std::uint32_t code = _queue.lastError();
            debugPrintWin32(QStringLiteral("Falha ao iniciar documento. err=%1").arg(code));
            closeOnce();
            co_return WindowsPrintResult::failure(QStringLiteral("Falha ao iniciar documento: ") +
                                                  win32ErrorMessage(code));
        }
        if (!_queue.startPage(*handle)) {
            const std::uint32_t code = _queue.lastError();
            debugPrintWin32(QStringLiteral("Falha ao iniciar página. err=%1").arg(code));
            // The document did start, so it is ended before the handle is closed.
            _queue.endDocument(*handle);
            closeOnce();
            co_return WindowsPrintResult::failure(QStringLiteral("Falha ao iniciar página: ") +
                                                  win32ErrorMessage(code));
        }
        // The logo is fetched while the job is open, as late as it can be.
        QByteArray logo;
        // Without the icon the block stays empty, and the receipt begins directly with its
        // alignment and text commands.
        if (printIcon) logo = co_await _logo();
        const QByteArray bytes = receiptBytes(logo, text);
        debugPrintWin32(QStringLiteral("Total bytes: %1").arg(bytes.size()));

        const std::optional<qint64> written = _queue.write(*handle, bytes);
        // Kept now because the page and the document are still to be ended, and those calls could
        // replace the code.
        const std::uint32_t writeError = written ? 0 : _queue.lastError();
        debugPrintWin32(QStringLiteral("WritePrinter result: %1, bytes escritos: %2")
                            .arg(written ? 1 : 0)
                            .arg(written.value_or(0)));
        // Page and document are ended even after a failed write, so that the job is not left open.
        _queue.endPage(*handle);
        // CUPS takes the job only when the document ends: a refusal there is a failed write.
        const bool ended = _queue.endDocument(*handle);
        const std::uint32_t endError = ended ? 0 : _queue.lastError();
        std::optional<QString> problemAfter;
        // Asked while the handle is still open, and just when the spooler accepted the job; after
        // a failed write or end, that error is the one to report.
        if (written && ended) problemAfter = printerProblemText(readPrinterStatus(*handle));
        closeOnce();
        debugPrintWin32(QStringLiteral("Impressão finalizada."));

        // A failed write takes precedence: endError is used when the write went through and the
        // end was refused.
        if (!written || !ended)
            co_return WindowsPrintResult::failure(
                QStringLiteral("Falha ao gravar dados na impressora: ") +
                win32ErrorMessage(written ? endError : writeError));
        // A write can succeed and still be cut short, so the count is compared too. This is
        // reported ahead of any state problem found afterwards.
        if (*written < bytes.size()) {
            const QString shortWrite = shortWriteMessage(*written, bytes.size());
            debugPrintWin32(shortWrite);
            co_return WindowsPrintResult::failure(shortWrite);
        }
        // The bytes are already with the spooler at this point. The receipt may still come out
        // once the problem is cleared, so a caller that prints again on this failure can end up
        // with two.
        if (problemAfter) {
            debugPrintWin32(QStringLiteral("Impressora com problema APÓS spoolar: ") +
                            *problemAfter);
            co_return WindowsPrintResult::failure(*problemAfter);
        }
        co_return WindowsPrintResult::ok();
    } catch (const std::exception& e) {
        // The handle is released before the message is built and traced; closeOnce does nothing if
        // an exit had already closed it.
        closeOnce();
        const QString what = QString::fromUtf8(e.what());
        debugPrintWin32(QStringLiteral("Erro: ") + what);
        co_return WindowsPrintResult::failure(QStringLiteral("Exceção Win32: ") + what);
    }
}

// Reduces the result to a bool, so the short write's text is lost here; a caller that wants to
// show it uses writeRawBytes. Nothing is awaited, so the write blocks the calling thread until it
// is done.
QCoro::Task<bool> WindowsPrintHelper::writeRawBytesToWindowsPrinter(QString queueName,
                                                                    QByteArray bytes) {
    co_return writeRawBytes(queueName, bytes).success;
}

// Unlike the receipt road, this one neither reads the queue's state nor checks for a blank name,
// which goes on to open. A default result means failure without a reason.
RawQueueWrite WindowsPrintHelper::writeRawBytes(const QString& queueName, const QByteArray& bytes) {
    try {
        // An empty buffer is a failure, and no empty job reaches the queue.
        if (bytes.isEmpty()) {
            debugPrintWin32(QStringLiteral("writeRawBytes: buffer vazio, abortando"));
            return {};
        }
        debugPrintWin32(QStringLiteral("writeRawBytes: abrindo impressora %1 (%2 bytes)...")
                            .arg(quoted(queueName))
                            .arg(bytes.size()));
        const std::optional<PrintQueue::Handle> handle = _queue.open(queueName);
        if (!handle) {
            debugPrintWin32(QStringLiteral("OpenPrinter FALHOU — Win32 erro ") +
                            codeAndText(_queue.lastError()));
            return {};
        }
        debugPrintWin32(QStringLiteral("OpenPrinter OK (handle=%1)").arg(*handle));
        const std::uint32_t job = _queue.startDocument(*handle, rawDocumentName);
        if (job == 0) {
            debugPrintWin32(QStringLiteral("StartDocPrinter FALHOU — Win32 erro ") +
                            codeAndText(_queue.lastError()));
            // Closed after the trace line, whose argument still needs the error of startDocument.
            _queue.close(*handle);
            return {};
        }
        debugPrintWin32(QStringLiteral("StartDocPrinter OK (jobId=%1)").arg(job));
        if (!_queue.startPage(*handle)) {
            debugPrintWin32(QStringLiteral("StartPagePrinter FALHOU — Win32 erro ") +
                            codeAndText(_queue.lastError()));
            // Undone in reverse order: the started document first, then the handle.
            _queue.endDocument(*handle);
            _queue.close(*handle);
            return {};
        }
        debugPrintWin32(QStringLiteral("StartPagePrinter OK"));
        const std::optional<qint64> written = _queue.write(*handle, bytes);
        // Saved before endPage and endDocument, for the same reason as in the receipt road.
        const std::uint32_t writeError = written ? 0 : _queue.lastError();
        debugPrintWin32(QStringLiteral("WritePrinter → ok=%1, escrito=%2/%3 bytes")
                            .arg(written ? QStringLiteral("true") : QStringLiteral("false"))
                            .arg(written.value_or(0))
                            .arg(bytes.size()));
        _queue.endPage(*handle);
        const bool ended = _queue.endDocument(*handle);
        const std::uint32_t endError = ended ? 0 : _queue.lastError();
        // Both error codes are already saved, so the handle can be closed once here for all the
        // outcomes below.
        _queue.close(*handle);
        // The trace names the step that failed. If both failed, it names WritePrinter with the
        // write's code, since that came first.
        if (!written || !ended) {
            debugPrintWin32(
                (written ? QStringLiteral("EndDocPrinter") : QStringLiteral("WritePrinter")) +
                QStringLiteral(" FALHOU — Win32 erro ") +
                codeAndText(written ? endError : writeError));
            return {};
        }
        if (*written < bytes.size()) {
            const QString shortWrite = shortWriteMessage(*written, bytes.size());
            debugPrintWin32(QStringLiteral("writeRawBytes: ") + shortWrite);
            // The one failure that carries its reason back to the caller.
            return {false, shortWrite};
        }
        debugPrintWin32(QStringLiteral("writeRawBytes: impressão enviada com sucesso para ") +
                        quoted(queueName));
        return {true, std::nullopt};
    } catch (const std::exception& e) {
        debugPrintWin32(QStringLiteral("writeRawBytes erro inesperado: ") +
                        QString::fromUtf8(e.what()));
        return {};
    }
}
