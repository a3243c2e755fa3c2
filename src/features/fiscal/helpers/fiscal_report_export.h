#pragma once

#include <QByteArray>

#include <qcoro/qcorotask.h>

class FiscalReportController;
class SpreadsheetWorkbook;

// The fiscal report as a PDF or a spreadsheet of the rows loaded for the current type, period and
// filters (the search does not narrow them; the PDF's footer counts what it keeps).
namespace FiscalReportExport {

inline const QString filePrefix = QStringLiteral("relatorio_fiscal_");

QCoro::Task<QByteArray> buildPdf(const FiscalReportController* controller);
SpreadsheetWorkbook buildWorkbook(const FiscalReportController& controller);

// The whole export: "Sem dados" when nothing is loaded, else the file built, written to the
// temporary folder and offered to save. True when a file was built and offered.
QCoro::Task<bool> exportPdf(const FiscalReportController* controller);
QCoro::Task<bool> exportExcel(const FiscalReportController* controller);

}  // namespace FiscalReportExport
