/*
 * Turns the neighbourhood report's held answer into a table and passes it on for export as a PDF
 * or a spreadsheet. Both public exports go through exportAnswer, which copies the answer and the
 * period text and wraps the two builders in callbacks. The PDF gets its amounts as formatted text,
 * the spreadsheet as numbers. Headers, text cells and number cells share one column order, so a
 * change to one has to be made in all.
 */
#include "features/reports/helpers/neighborhood_export.h"

#include "features/neighborhood_report/controllers/neighborhood_report_controller.h"
#include "features/reports/helpers/staff_earning_texts.h"
#include "helper/export/pdf_export_helper.h"
#include "helper/export/report_export.h"
#include "helper/export/spreadsheet_workbook.h"
#include "helper/export/spreadsheet_writer.h"
#include "helper/text/price_converter.h"

namespace NeighborhoodExport {

namespace {

constexpr double columnWidth = 20;

// Used for the neighbourhood rows and the TOTAL row alike. The order count goes through double,
// which is exact for whole numbers up to 2^53.
SpreadsheetRow numbersRow(const QString& name, qint64 orders, double value, double fee) {
    return {SpreadsheetCell::text(name), SpreadsheetCell::number(double(orders)),
            SpreadsheetCell::number(value), SpreadsheetCell::number(fee)};
}

QCoro::Task<bool> exportAnswer(const NeighborhoodReportController* report, bool pdf) {
    const std::optional<NeighborhoodReportResponse>& held = report->response();
    // No answer yet and an answer without rows are treated alike.
    const bool hasRows = held && !held->summary.isEmpty();
    // Takes a copy before anything is awaited, so the file is built from this answer even if the
    // controller gets another one meanwhile.
    const NeighborhoodReportResponse response = hasRows ? *held : NeighborhoodReportResponse{};
    const QString period = StaffEarningTexts::exportPeriod(report->dateFrom(), report->dateTo());
    ReportExport::ReportFile file;
    file.prefix = filePrefix;
    file.noRowsText = QStringLiteral("Não há pedidos delivery no período selecionado.");
    // The callbacks own their captures, so they don't reach back to the controller or to this
    // function's locals when they run.
    file.pdf = [response, period]() { return buildPdf(response, period); };
    file.spreadsheet = [response]() { return SpreadsheetWriter::encode(buildWorkbook(response)); };
    co_return co_await ReportExport::exportRows(hasRows, std::move(file), pdf);
}

}  // namespace

QStringList headers() {
    return {QStringLiteral("Bairro"), QStringLiteral("Pedidos"),
            QStringLiteral("Total vendido (R$)"), QStringLiteral("Total taxa de entrega (R$)")};
}

// Keep the order of headers(): name, orders, value, fee.
QStringList rowToCells(const NeighborhoodReportSummary& row) {
    return {row.neighborhood, QString::number(row.totalOrders),
            PriceConverter::convertPrice(row.totalOrderValue),
            PriceConverter::convertPrice(row.totalDeliveryFee)};
}

// Takes the answer's own totals rather than adding up the rows, so it needs no rounding of its
// own.
QStringList totalsToCells(const NeighborhoodReportResponse& response) {
    return {QStringLiteral("TOTAL"), QString::number(response.totalOrders),
            PriceConverter::convertPrice(response.totalOrderValue),
            PriceConverter::convertPrice(response.totalDeliveryFee)};
}

// The parameters are taken by value because this is a coroutine: a reference to a caller's
// temporary could be gone once it resumes after a wait.
QCoro::Task<QByteArray> buildPdf(NeighborhoodReportResponse response, QString period) {
    QList<QStringList> rows;
    // One more than the rows, for the TOTAL line.
    rows.reserve(response.summary.size() + 1);
    for (const NeighborhoodReportSummary& row : response.summary) rows.append(rowToCells(row));
    rows.append(totalsToCells(response));
    const QStringList noFooter;
    co_return co_await PdfReportBuilder::build(
        QColor::fromRgba(accent), headers(), std::move(rows), std::move(period),
        QStringLiteral("Relatório de Taxas por Bairro"), noFooter, false);
}

SpreadsheetWorkbook buildWorkbook(const NeighborhoodReportResponse& response) {
    SpreadsheetWorkbook workbook;
    SpreadsheetSheet& sheet = workbook.defaultSheet();
    const QStringList titles = headers();
    sheet.appendHeaderRow(titles, QColor::fromRgba(accent));
    // Makes one equal width per title, so the list follows headers() if a column is added.
    sheet.setColumnWidths(QList<double>(titles.size(), columnWidth));
    for (const NeighborhoodReportSummary& row : response.summary)
        sheet.appendRow(numbersRow(row.neighborhood, row.totalOrders, row.totalOrderValue,
                                   row.totalDeliveryFee));
    // With an empty summary the sheet would hold just the header and this row.
    sheet.appendRow(numbersRow(QStringLiteral("TOTAL"), response.totalOrders,
                               response.totalOrderValue, response.totalDeliveryFee));
    return workbook;
}

QCoro::Task<bool> exportPdf(const NeighborhoodReportController* report) {
    co_return co_await exportAnswer(report, true);
}

QCoro::Task<bool> exportExcel(const NeighborhoodReportController* report) {
    co_return co_await exportAnswer(report, false);
}

}  // namespace NeighborhoodExport
