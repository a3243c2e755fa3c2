/*
 * Exports the per-employee totals, commissions and fees side by side, as a PDF or a spreadsheet.
 * Both formats take their titles from headers() and their figures from amountsOf, so the columns
 * agree between them. exportLines copies the controller's lines and period, wraps a builder for
 * each format and leaves the choice to a flag. There is one row per employee and no summed row at
 * the end.
 */
#include "features/reports/helpers/totals_export.h"

#include "features/reports/controllers/totals_report_controller.h"
#include "features/reports/helpers/staff_earning_texts.h"
#include "helper/export/pdf_export_helper.h"
#include "helper/export/report_export.h"
#include "helper/export/spreadsheet_workbook.h"
#include "helper/export/spreadsheet_writer.h"
#include "helper/text/price_converter.h"
#include "util/money_rounding.h"

namespace TotalsExport {

namespace {

constexpr double columnWidth = 16;

// The seven amounts in the order of headers() from its third title on; with name and role in front
// they fill the nine columns. The first four are passed on as the line holds them, while the last
// three come from the line's own methods and are rounded here. Changing this order means changing
// headers() in step.
QList<double> amountsOf(const EmployeeTotals& line) {
    return {line.commPending,
            line.commPaid,
            line.feePending,
            line.feePaid,
            roundToCents(line.pending()),
            roundToCents(line.paid()),
            roundToCents(line.grandTotal())};
}

// The controller is read only before the co_await, so lines it loads later do not reach an export
// under way.
QCoro::Task<bool> exportLines(const TotalsReportController* report, bool pdf) {
    const QList<EmployeeTotals> lines = report->lines();
    const QString period = StaffEarningTexts::exportPeriod(report->dateFrom(), report->dateTo());
    ReportExport::ReportFile file;
    file.prefix = filePrefix;
    file.noRowsText = QStringLiteral("Não há registros no período.");
    // Each closure holds its own copy of the list. QList shares its data until a write, so this
    // costs little even for many employees.
    file.pdf = [lines, period]() { return buildPdf(lines, period); };
    file.spreadsheet = [lines]() { return SpreadsheetWriter::encode(buildWorkbook(lines)); };
    // The error's text alone.
    file.failurePrefix = QString();
    co_return co_await ReportExport::exportRows(!lines.isEmpty(), std::move(file), pdf);
}

}  // namespace

QStringList headers() {
    return {QStringLiteral("Funcionário"),       QStringLiteral("Cargo"),
            QStringLiteral("Comissão pendente"), QStringLiteral("Comissão paga"),
            QStringLiteral("Taxa pendente"),     QStringLiteral("Taxa paga"),
            QStringLiteral("Total a pagar"),     QStringLiteral("Total pago"),
            QStringLiteral("Grande total")};
}

// Starts with the two text cells and lets amountsOf set the rest, so a new amount reaches the PDF
// and the spreadsheet together.
QStringList rowToCells(const EmployeeTotals& line) {
    QStringList cells{line.employeeName, line.roleName};
    for (double amount : amountsOf(line)) cells.append(PriceConverter::convertPrice(amount));
    return cells;
}

// Taken by value so that the lines and the period live in the coroutine's own frame while it waits
// for the PDF.
QCoro::Task<QByteArray> buildPdf(QList<EmployeeTotals> lines, QString period) {
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (const EmployeeTotals& line : lines) rows.append(rowToCells(line));
    co_return co_await PdfReportBuilder::build(QColor::fromRgba(accent), headers(), std::move(rows),
                                               std::move(period), QStringLiteral("Resumo Geral"));
}

SpreadsheetWorkbook buildWorkbook(const QList<EmployeeTotals>& lines) {
    SpreadsheetWorkbook workbook;
    SpreadsheetSheet& sheet = workbook.defaultSheet();
    // Kept in a local so that the header row and the number of column widths come from the same
    // list.
    const QStringList titles = headers();
    sheet.appendHeaderRow(titles, QColor::fromRgba(accent));
    sheet.setColumnWidths(QList<double>(titles.size(), columnWidth));
    for (const EmployeeTotals& line : lines) {
        SpreadsheetRow row{SpreadsheetCell::text(line.employeeName),
                           SpreadsheetCell::text(line.roleName)};
        // Written as numbers, not as the formatted prices of the PDF, so the spreadsheet can
        // calculate with them.
        for (double amount : amountsOf(line)) row.append(SpreadsheetCell::number(amount));
        sheet.appendRow(std::move(row));
    }
    return workbook;
}

QCoro::Task<bool> exportPdf(const TotalsReportController* report) {
    co_return co_await exportLines(report, true);
}

QCoro::Task<bool> exportExcel(const TotalsReportController* report) {
    co_return co_await exportLines(report, false);
}

}  // namespace TotalsExport
