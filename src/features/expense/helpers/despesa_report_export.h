#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "features/expense/domain/models/despesa_report_result_model.h"

class DespesaReportController;
class SpreadsheetWorkbook;

// The expense report as a PDF or a spreadsheet of its export rows: the picked rows that the
// filter still returns when any are picked, else every row of the filter.
namespace DespesaReportExport {

inline const QString filePrefix = QStringLiteral("despesas_");

// The six columns of both files.
QStringList headers();
// A row's cells as the PDF writes them.
QStringList pdfCells(const DespesaItem& row);
// The lines under the table. The whole filter's export carries the back end's totals; an export
// of picked rows carries the total of those of them that count, since the back end's totals
// are the whole filter's.
QStringList footerLines(const QList<DespesaItem>& rows, bool onlySelected, double totalDespesas,
                        double totalInformativo);

// `subtitle` is the report's period, `footer` the lines under the table.
QCoro::Task<QByteArray> buildPdf(QList<DespesaItem> rows, QString subtitle, QStringList footer);
SpreadsheetWorkbook buildWorkbook(const QList<DespesaItem>& rows);

// The whole export: the rows read, "Sem dados" when there are none, else the file built,
// written to the temporary folder and offered to save. True when a file was offered.
QCoro::Task<bool> exportPdf(DespesaReportController* controller);
QCoro::Task<bool> exportExcel(DespesaReportController* controller);

}  // namespace DespesaReportExport
