#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include "features/reports/domain/models/order_report_item.h"

class OrderReportController;
class SpreadsheetWorkbook;

// The order report as a PDF or a spreadsheet of its export rows: the picked orders when any are
// picked, else every order of the period, filters and search.
namespace OrderReportExport {

inline const QString filePrefix = QStringLiteral("pedidos_");

// `period` is the subtitle: the report's first and last day.
QCoro::Task<QByteArray> buildPdf(QList<OrderExportRow> rows, QString period);
SpreadsheetWorkbook buildWorkbook(const QList<OrderExportRow>& rows);

// The whole export: the rows read, "Sem dados" when there are none, else the file built, written
// to the temporary folder and offered to save. True when a file was offered.
QCoro::Task<bool> exportPdf(OrderReportController* controller);
QCoro::Task<bool> exportExcel(OrderReportController* controller);

}  // namespace OrderReportExport
