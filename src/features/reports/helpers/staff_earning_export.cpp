/*
 * Builds the PDF and the spreadsheet of a staff earning summary and hands them to the common
 * export routine. exportPdf and exportExcel differ only in a flag; exportSummary takes a copy of
 * the controller's data, wraps one builder per format and passes both on. The PDF gets formatted
 * texts, the workbook real numbers, and both use the same column order, which must match the
 * look's exportHeaders. The look supplies the wording and the colour, so nothing here asks which
 * of the two reports is being exported.
 */
#include "features/reports/helpers/staff_earning_export.h"

#include <memory>

#include "features/reports/helpers/staff_earning_look.h"
#include "features/reports/helpers/staff_earning_texts.h"
#include "features/service_fee/controllers/staff_earning_report.h"
#include "helper/export/pdf_export_helper.h"
#include "helper/export/report_export.h"
#include "helper/export/spreadsheet_workbook.h"
#include "helper/export/spreadsheet_writer.h"
#include "helper/text/price_converter.h"
#include "util/money_rounding.h"

namespace StaffEarningExport {

namespace {

constexpr double columnWidth = 18;

// Orders and sales for the TOTAL row, which are added up here from the lines. Two lines with 3
// orders for 100 and 5 orders for 250.5 give 8 and 350.5.
struct LineSums {
    qint64 orders = 0;
    double sold = 0;
};

LineSums lineSums(const StaffEarningSummaryResponse& summary) {
    LineSums sums;
    for (const StaffEarningSummary& line : summary.summary) {
        sums.orders += line.totalOrders;
        sums.sold += line.totalOrderValue;
    }
    sums.sold = roundToCents(sums.sold);
    return sums;
}

// The amounts follow name, role and orders in the order given. With the four amounts both callers
// pass, the row has seven cells, one for each export header.
SpreadsheetRow numbersRow(const QString& name, const QString& role, qint64 orders,
                          QList<double> amounts) {
    SpreadsheetRow row{SpreadsheetCell::text(name), SpreadsheetCell::text(role),
                       SpreadsheetCell::number(double(orders))};
    for (double amount : amounts) row.append(SpreadsheetCell::number(amount));
    return row;
}

// The report is read only before the co_await; from then on the export works on its own copy. The
// look is captured as a pointer, so it must outlive the export, as the static objects behind
// commission() and serviceFee() do.
QCoro::Task<bool> exportSummary(const StaffEarningLook* look, const StaffEarningReport* report,
                                bool pdf) {
    const std::optional<StaffEarningSummaryResponse>& held = report->summaryResponse();
    // The test for a held response comes first, so an absent one is not dereferenced. A response
    // without lines counts as no rows as well.
    const bool hasRows = held && !held->summary.isEmpty();
    // Both closures share this one constant copy, so a response the controller loads later cannot
    // change an export under way.
    auto summary = std::make_shared<const StaffEarningSummaryResponse>(
        hasRows ? *held : StaffEarningSummaryResponse{});
    const QString period = StaffEarningTexts::exportPeriod(report->dateFrom(), report->dateTo());
    ReportExport::ReportFile file;
    file.prefix = look->filePrefix;
    file.noRowsText = look->noRowsMessage;
    // Nothing is built at this point: each closure does its work only when it is called.
    file.pdf = [look, summary, period]() { return buildPdf(*look, *summary, period); };
    file.spreadsheet = [look, summary]() {
        return SpreadsheetWriter::encode(buildWorkbook(*look, *summary));
    };
    co_return co_await ReportExport::exportRows(hasRows, std::move(file), pdf);
}

}  // namespace

QStringList rowToCells(const StaffEarningSummary& line) {
    return {line.employeeName,
            line.roleName,
            QString::number(line.totalOrders),
            PriceConverter::convertPrice(line.totalOrderValue),
            PriceConverter::convertPrice(line.pendingAmount),
            PriceConverter::convertPrice(line.paidAmount),
            PriceConverter::convertPrice(line.total)};
}

// The empty text stands in the role column; without it the sums would slide one column to the
// left.
QStringList totalsToCells(const StaffEarningSummaryResponse& summary) {
    const LineSums sums = lineSums(summary);
    return {QStringLiteral("TOTAL"),
            QString(),
            QString::number(sums.orders),
            PriceConverter::convertPrice(sums.sold),
            PriceConverter::convertPrice(summary.pendingAmount),
            PriceConverter::convertPrice(summary.paidAmount),
            PriceConverter::convertPrice(summary.total)};
}

// The parameters are taken by value because this is a coroutine: the copies live in its frame
// across the co_await, where references could outlast what they refer to.
QCoro::Task<QByteArray> buildPdf(StaffEarningLook look, StaffEarningSummaryResponse summary,
                                 QString period) {
    QList<QStringList> rows;
    rows.reserve(summary.summary.size() + 1);
    for (const StaffEarningSummary& line : summary.summary) rows.append(rowToCells(line));
    // TOTAL goes in after the lines, which is why one more row was reserved than there are lines.
    rows.append(totalsToCells(summary));
    co_return co_await PdfReportBuilder::build(QColor::fromRgba(look.accent), look.exportHeaders,
                                               std::move(rows), std::move(period), look.pdfTitle);
}

SpreadsheetWorkbook buildWorkbook(const StaffEarningLook& look,
                                  const StaffEarningSummaryResponse& summary) {
    SpreadsheetWorkbook workbook;
    // A reference into the workbook, so the rows appended through it are in the object returned
    // below.
    SpreadsheetSheet& sheet = workbook.defaultSheet();
    sheet.appendHeaderRow(look.exportHeaders, QColor::fromRgba(look.accent));
    // One equal width per header, so the number of columns follows the look's header list.
    sheet.setColumnWidths(QList<double>(look.exportHeaders.size(), columnWidth));
    for (const StaffEarningSummary& line : summary.summary)
        sheet.appendRow(
            numbersRow(line.employeeName, line.roleName, line.totalOrders,
                       {line.totalOrderValue, line.pendingAmount, line.paidAmount, line.total}));
    const LineSums sums = lineSums(summary);
    sheet.appendRow(
        numbersRow(QStringLiteral("TOTAL"), QString(), sums.orders,
                   {sums.sold, summary.pendingAmount, summary.paidAmount, summary.total}));
    return workbook;
}

QCoro::Task<bool> exportPdf(const StaffEarningLook* look, const StaffEarningReport* report) {
    co_return co_await exportSummary(look, report, true);
}

QCoro::Task<bool> exportExcel(const StaffEarningLook* look, const StaffEarningReport* report) {
    co_return co_await exportSummary(look, report, false);
}

}  // namespace StaffEarningExport
