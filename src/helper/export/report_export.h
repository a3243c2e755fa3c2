#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

class SpreadsheetWorkbook;

// The road every report's export takes once it has something to export: the file is built,
// written to the system temporary folder as prefix + the local time as "yyyyMMdd_HHmm" + "." +
// extension, and handed under that name to exportFileToDevice; whatever fails on the way is shown
// as "Erro" with "Não foi possível exportar: " + the cause.
namespace ReportExport {

inline const QString errorTitle = QStringLiteral("Erro");
inline const QString errorPrefix = QStringLiteral("Não foi possível exportar: ");

QString fileName(const QString& prefix, const QString& extension, const QDateTime& at);

// Writes the bytes, flushed, to the system temporary folder under `name` and answers the file's
// path. Throws ExportError when `name` is not a safe file name or the file cannot be written.
QString writeTemporaryFile(const QString& name, const QByteArray& bytes);

// Builds, writes and offers the file, at Clock::now(). True when nothing failed (a cancelled
// save dialog included); false after the "Erro" snackbar, whose message is `failurePrefix` and
// the cause (a report that shows the cause alone passes an empty prefix). `build` is kept by the
// caller in a variable of its own while this runs.
QCoro::Task<bool> exportReport(QString prefix, QString extension,
                               std::function<QCoro::Task<QByteArray>()> build,
                               QString failurePrefix = errorPrefix);

// What a report exports, in either format from the same rows.
struct ReportFile final {
    QString prefix;
    // The "Sem dados" snackbar's text when there is nothing to export.
    QString noRowsText;
    std::function<QCoro::Task<QByteArray>()> pdf;
    std::function<QByteArray()> spreadsheet;
    QString failurePrefix = errorPrefix;
};

// The export of a report's rows: "Sem dados" with the file's text and false when it has none,
// else exportReport of the PDF or the spreadsheet.
QCoro::Task<bool> exportRows(bool hasRows, ReportFile file, bool pdf);

// The PDF or, for any other extension, the spreadsheet of `workbook`, offered as exportReport
// offers it.
QCoro::Task<bool> exportPdfOrSheet(QString prefix, QString extension,
                                   std::function<QCoro::Task<QByteArray>()> pdf,
                                   std::function<SpreadsheetWorkbook()> workbook);

// "Sem dados": the report has no `rowsName` ("pedidos", "transações") under its filter or
// selection.
void showNothingToExport(const QString& rowsName);
// The "Erro" snackbar of an export that failed before its file was built, logged under `source`.
void showFailure(const QString& cause, const QString& source);

}  // namespace ReportExport
