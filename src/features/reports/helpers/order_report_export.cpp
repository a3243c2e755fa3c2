/*
 * Reads the order report's export rows and builds a PDF or a workbook from them. Both public
 * exports run the same coroutine and differ only in the extension they pass, and the rows are
 * fetched once and shared by both builders. The PDF takes the text cells as they are, while the
 * workbook swaps some of them for numbers by column index. The widths and indexes here therefore
 * depend on the column order in OrderReportTexts.
 */
#include "features/reports/helpers/order_report_export.h"

#include <QColor>

#include <memory>

#include "features/reports/controllers/order_report_controller.h"
#include "features/reports/helpers/order_report_texts.h"
#include "features/reports/helpers/report_period_texts.h"
#include "helper/export/pdf_export_helper.h"
#include "helper/export/report_export.h"
#include "helper/export/spreadsheet_workbook.h"

namespace OrderReportExport {

namespace {

// One width per export column, fifteen in all, in the order of exportHeaders().
const QList<double> columnWidths{10, 18, 10, 16, 20, 18, 40, 16, 16, 16, 12, 12, 14, 14, 14};
// These indexes count from 0 and must match exportHeaders() and exportCells(): 10 is the order's
// amount, 11 the commission, 13 the service fee. Inserting a column before them shifts them all.
constexpr int amountColumn = 10;
constexpr int commissionColumn = 11;
constexpr int serviceFeeColumn = 13;

// A missing amount becomes an empty text cell, so it can be told from a real 0.
SpreadsheetCell amountCell(const std::optional<double>& amount) {
    return amount ? SpreadsheetCell::number(*amount) : SpreadsheetCell::text(QString());
}

// Reads the rows and builds the file from them; "Sem dados" when there are none.
QCoro::Task<bool> exportRows(OrderReportController* controller, QString extension) {
    // The rows sit behind a shared pointer so that both callbacks, and any copies of them, use one
    // list that lives as long as they do.
    auto rows = std::make_shared<QList<OrderExportRow>>(co_await controller->fetchExportRows());
    if (rows->isEmpty()) {
        ReportExport::showNothingToExport(QStringLiteral("pedidos"));
        co_return false;
    }
    // The controller is read again after the wait for the rows, so it must still be alive then.
    const QString subtitle =
        ReportPeriodTexts::exportSubtitle(controller->dateFrom(), controller->dateTo());
    std::function<QCoro::Task<QByteArray>()> pdf = [rows, subtitle] {
        // buildPdf takes the list by value, so its coroutine keeps its own copy and doesn't depend
        // on this callback.
        return buildPdf(*rows, subtitle);
    };
    std::function<SpreadsheetWorkbook()> workbook = [rows] { return buildWorkbook(*rows); };
    co_return co_await ReportExport::exportPdfOrSheet(filePrefix, extension, std::move(pdf),
                                                      std::move(workbook));
}

}  // namespace

QCoro::Task<QByteArray> buildPdf(QList<OrderExportRow> rows, QString period) {
    QList<QStringList> cells;
    cells.reserve(rows.size());
    for (const OrderExportRow& row : rows) cells.append(OrderReportTexts::exportCells(row));
    co_return co_await PdfReportBuilder::build(QColor::fromRgba(OrderReportTexts::accent),
                                               OrderReportTexts::exportHeaders(),
                                               std::move(cells), std::move(period),
                                               QStringLiteral("Relatório de Pedidos"));
}

SpreadsheetWorkbook buildWorkbook(const QList<OrderExportRow>& rows) {
    SpreadsheetWorkbook workbook;
    SpreadsheetSheet& sheet = workbook.defaultSheet();
    sheet.appendHeaderRow(OrderReportTexts::exportHeaders(),
                          QColor::fromRgba(OrderReportTexts::accent));
    sheet.setColumnWidths(columnWidths);
    for (const OrderExportRow& row : rows) {
        // The text cells set the number of columns and fill every column not picked out below.
        const QStringList texts = OrderReportTexts::exportCells(row);
        SpreadsheetRow cells;
        for (int column = 0; column < texts.size(); ++column) {
            // The id and the order's amount are written as numbers, with 0 when absent; the
            // commission and service fee go through amountCell and stay empty instead.
            if (column == 0)
                cells.append(SpreadsheetCell::number(double(row.orderId.value_or(0))));
            else if (column == amountColumn)
                cells.append(SpreadsheetCell::number(row.orderAmount.value_or(0)));
            else if (column == commissionColumn)
                cells.append(amountCell(row.commissionAmount));
            else if (column == serviceFeeColumn)
                cells.append(amountCell(row.serviceFeeAmount));
            else
                cells.append(SpreadsheetCell::text(texts[column]));
        }
        sheet.appendRow(std::move(cells));
    }
    return workbook;
}

QCoro::Task<bool> exportPdf(OrderReportController* controller) {
    co_return co_await exportRows(controller, QStringLiteral("pdf"));
}

QCoro::Task<bool> exportExcel(OrderReportController* controller) {
    co_return co_await exportRows(controller, QStringLiteral("xlsx"));
}

}  // namespace OrderReportExport
