#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "features/reports/helpers/employee_totals.h"

class SpreadsheetWorkbook;
class TotalsReportController;

// The overall summary as a PDF or a spreadsheet: nine columns per merged line, in the screen's
// order, and no totals row.
namespace TotalsExport {

inline constexpr QRgb accent = 0xFF1A56DB;
inline const QString filePrefix = QStringLiteral("resumo_");

QStringList headers();
// The line's nine cells as the PDF writes them: name, role, then the seven amounts.
QStringList rowToCells(const EmployeeTotals& line);

// `period` is the subtitle.
QCoro::Task<QByteArray> buildPdf(QList<EmployeeTotals> lines, QString period);
SpreadsheetWorkbook buildWorkbook(const QList<EmployeeTotals>& lines);

// The whole export of the controller's merged lines: "Sem dados" without lines, else the file
// built, written to the temporary folder and offered; a failure shows the error's text alone.
// The controller must outlast the call. True when a file was offered.
QCoro::Task<bool> exportPdf(const TotalsReportController* report);
QCoro::Task<bool> exportExcel(const TotalsReportController* report);

}  // namespace TotalsExport
