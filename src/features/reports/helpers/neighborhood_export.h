#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "features/neighborhood_report/domain/models/neighborhood_report_model.h"

class NeighborhoodReportController;
class SpreadsheetWorkbook;

// The neighbourhood report as a portrait PDF or a spreadsheet: the rows in the order the back end
// sent them (an unmatched row where it came) and a TOTAL row of the back end's totals.
namespace NeighborhoodExport {

inline constexpr QRgb accent = 0xFF5D4037;
inline const QString filePrefix = QStringLiteral("taxas_bairro_");

QStringList headers();
// The row's four cells as the PDF writes them.
QStringList rowToCells(const NeighborhoodReportSummary& row);
QStringList totalsToCells(const NeighborhoodReportResponse& response);

// `period` is the subtitle.
QCoro::Task<QByteArray> buildPdf(NeighborhoodReportResponse response, QString period);
SpreadsheetWorkbook buildWorkbook(const NeighborhoodReportResponse& response);

// The whole export of the controller's last answer: "Sem dados" without rows, else the file built,
// written to the temporary folder and offered. The controller must outlast the call. True when a
// file was offered.
QCoro::Task<bool> exportPdf(const NeighborhoodReportController* report);
QCoro::Task<bool> exportExcel(const NeighborhoodReportController* report);

}  // namespace NeighborhoodExport
