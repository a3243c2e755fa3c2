/*
 * Turns a report builder into a file offered to the user, and reports failure by log and snackbar.
 * exportRows and exportPdfOrSheet only choose the builder; exportReport then awaits it, writes the
 * bytes to the temporary folder and hands over the path. Errors thrown along that path end in
 * exportReport, which answers false.
 */
#include "helper/export/report_export.h"

#include <QDir>
#include <QSaveFile>

#include <exception>

#include "helper/alerts/app_snackbar.h"
#include "helper/export/export_error.h"
#include "helper/export/export_share_helper.h"
#include "helper/export/spreadsheet_workbook.h"
#include "helper/export/spreadsheet_writer.h"
#include "util/app_logger.h"
#include "util/clock.h"

namespace ReportExport {

// The minute is the finest part, so two exports with one prefix and extension within the same
// minute share a name, and the later file replaces the earlier.
QString fileName(const QString& prefix, const QString& extension, const QDateTime& at) {
    return prefix + at.toString(QStringLiteral("yyyyMMdd_HHmm")) + QLatin1Char('.') + extension;
}

QString writeTemporaryFile(const QString& name, const QByteArray& bytes) {
    if (!ExportShare::isSafeFileName(name))
        throw ExportError(QStringLiteral("nome de arquivo inválido: %1").arg(name));
    const QString path = QDir(QDir::tempPath()).filePath(name);
    // QSaveFile puts the file at `path` only on commit, so a throw before that leaves no partial
    // file and keeps an earlier one of that name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw ExportError(file.errorString());
    if (file.write(bytes) != bytes.size()) throw ExportError(file.errorString());
    if (!file.commit()) throw ExportError(file.errorString());
    return path;
}

QCoro::Task<bool> exportReport(QString prefix, QString extension,
                               std::function<QCoro::Task<QByteArray>()> build,
                               QString failurePrefix) {
    QString cause;
    try {
        // Named before the build, so a slow report carries the time its export began.
        const QString name = fileName(prefix, extension, Clock::now());
        const QByteArray bytes = co_await build();
        const QString path = writeTemporaryFile(name, bytes);
        co_await exportFileToDevice(path, name);
        co_return true;
    } catch (const ExportError& error) {
        cause = error.cause();
    } catch (const std::exception& error) {
        cause = QString::fromUtf8(error.what());
    }
    // The log keeps the full sentence even when `failurePrefix` is empty and the snackbar shows
    // the cause alone.
    AppLogger::instance().log(LogCategory::system, errorPrefix + cause, prefix + extension,
                              LogLevel::error);
    showAppSnackbar(errorTitle, failurePrefix + cause);
    co_return false;
}

QCoro::Task<bool> exportPdfOrSheet(QString prefix, QString extension,
                                   std::function<QCoro::Task<QByteArray>()> pdf,
                                   std::function<SpreadsheetWorkbook()> workbook) {
    std::function<QCoro::Task<QByteArray>()> build = std::move(pdf);
    // The comparison is case-sensitive: "PDF" would take the spreadsheet branch. The workbook is
    // made only when the builder runs, inside exportReport's try, so its exceptions are reported
    // there.
    if (extension != QLatin1String("pdf"))
        build = [workbook = std::move(workbook)]() -> QCoro::Task<QByteArray> {
            co_return SpreadsheetWriter::encode(workbook());
        };
    co_return co_await exportReport(std::move(prefix), std::move(extension), build);
}

QCoro::Task<bool> exportRows(bool hasRows, ReportFile file, bool pdf) {
    if (!hasRows) {
        showAppSnackbar(QStringLiteral("Sem dados"), file.noRowsText);
        co_return false;
    }
    // The lambda below holds this local by reference; it lives in this coroutine's frame, which
    // lasts until exportReport has finished.
    std::function<QByteArray()> spreadsheet = std::move(file.spreadsheet);
    std::function<QCoro::Task<QByteArray>()> build =
        pdf ? std::move(file.pdf)
            : [&spreadsheet]() -> QCoro::Task<QByteArray> { co_return spreadsheet(); };
    co_return co_await exportReport(file.prefix,
                                    pdf ? QStringLiteral("pdf") : QStringLiteral("xlsx"), build,
                                    file.failurePrefix);
}

// `rowsName` falls mid-sentence, so it is a lower-case plural: "pedidos" gives "Não há pedidos pra
// exportar com esse filtro/seleção."
void showNothingToExport(const QString& rowsName) {
    showAppSnackbar(QStringLiteral("Sem dados"),
                    QStringLiteral("Não há ") + rowsName +
                        QStringLiteral(" pra exportar com esse filtro/seleção."));
}

void showFailure(const QString& cause, const QString& source) {
    AppLogger::instance().log(LogCategory::system, errorPrefix + cause, source, LogLevel::error);
    showAppSnackbar(errorTitle, errorPrefix + cause);
}

}  // namespace ReportExport
