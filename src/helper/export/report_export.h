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
// save dialog included); false after the "Erro" snackbar. `build` is kept by the caller in a
// variable of its own while this runs.
QCoro::Task<bool> exportReport(QString prefix, QString extension,
                               std::function<QCoro::Task<QByteArray>()> build);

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
