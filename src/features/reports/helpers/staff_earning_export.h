#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "features/service_fee/domain/models/staff_earning_summary.h"

class SpreadsheetWorkbook;
class StaffEarningReport;
struct StaffEarningLook;

// The commission and service-fee reports as a PDF or a spreadsheet: one row per summary line and
// a TOTAL row whose orders and sales are summed over the lines while its three amounts are the
// back end's totals.
namespace StaffEarningExport {

// The seven cells of a line as the PDF writes them.
QStringList rowToCells(const StaffEarningSummary& line);
QStringList totalsToCells(const StaffEarningSummaryResponse& summary);

// `period` is the subtitle.
QCoro::Task<QByteArray> buildPdf(StaffEarningLook look, StaffEarningSummaryResponse summary,
                                 QString period);
SpreadsheetWorkbook buildWorkbook(const StaffEarningLook& look,
                                  const StaffEarningSummaryResponse& summary);

// The whole export of the report's summary: "Sem dados" when it has no line, else the file
// built, written to the temporary folder and offered to save. True when a file was offered.
// Both stand for the process (the look and the controller).
QCoro::Task<bool> exportPdf(const StaffEarningLook* look, const StaffEarningReport* report);
QCoro::Task<bool> exportExcel(const StaffEarningLook* look, const StaffEarningReport* report);

}  // namespace StaffEarningExport
