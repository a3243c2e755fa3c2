/*
 * Turns the expense report into a PDF or a spreadsheet. exportPdf and exportExcel differ only in
 * the extension they pass to exportDespesas, which fetches the rows through the controller,
 * prepares subtitle and footer, and hands a builder for each format to ReportExport. Both builders
 * lay out the same six columns, but the footer and the subtitle go into the PDF alone.
 */
#include "features/expense/helpers/despesa_report_export.h"

#include <QColor>

#include <functional>
#include <memory>

#include "features/expense/controllers/despesa_report_controller.h"
#include "features/expense/helpers/despesa_report_texts.h"
#include "features/reports/helpers/report_period_texts.h"
#include "helper/export/pdf_export_helper.h"
#include "helper/export/report_export.h"
#include "helper/export/spreadsheet_workbook.h"
#include "helper/text/price_converter.h"
#include "util/money_rounding.h"

namespace DespesaReportExport {

namespace {

// One width for each column, in the order of headers().
const QList<double> despesaColumnWidths{22, 18, 10, 30, 14, 14};

QString despesaCountsText(const DespesaItem& row) {
    return row.countsInTotalOrTrue() ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// Reads the rows and builds the file from them; "Sem dados" when there are none.
QCoro::Task<bool> exportDespesas(DespesaReportController* controller, QString extension) {
    // The rows are shared by pointer, so they live as long as either builder that captures them.
    auto rows = std::make_shared<QList<DespesaItem>>(co_await controller->fetchExportRows());
    if (rows->isEmpty()) {
        ReportExport::showNothingToExport(QStringLiteral("despesas"));
        co_return false;
    }
    const QString subtitle =
        ReportPeriodTexts::exportSubtitle(controller->dateFrom(), controller->dateTo());
    // Worked out after the rows have arrived and then captured by value, so later changes to the
    // picks or totals do not reach the file.
    const QStringList footer =
        footerLines(*rows, !controller->selectedUids().isEmpty(), controller->totalDespesas(),
                    controller->totalInformativo());
    // The lambda is not a coroutine itself; it returns the task of buildPdf, which takes its
    // arguments by value. The running task therefore owns its data and does not depend on the
    // lambda's captures staying alive.
    std::function<QCoro::Task<QByteArray>()> pdf = [rows, subtitle, footer]() {
        return buildPdf(*rows, subtitle, footer);
    };
    std::function<SpreadsheetWorkbook()> workbook = [rows]() { return buildWorkbook(*rows); };
    co_return co_await ReportExport::exportPdfOrSheet(filePrefix, extension, pdf, workbook);
}

}  // namespace

// The order is shared with pdfCells, the rows of buildWorkbook and despesaColumnWidths. A column
// added or moved here must change in all of them.
QStringList headers() {
    return {QStringLiteral("Tipo"),      QStringLiteral("Data/Hora"),
            QStringLiteral("Pedido #"),  QStringLiteral("Descrição"),
            QStringLiteral("Valor (R$)"), QStringLiteral("Soma no total?")};
}

// Missing texts and a missing order number leave their cell empty, but a missing amount is written
// as a price of zero.
QStringList pdfCells(const DespesaItem& row) {
    return {row.kindLabel(),
            row.createdAt.value_or(QString()),
            row.orderId ? QString::number(*row.orderId) : QString(),
            row.description.value_or(QString()),
            PriceConverter::convertPrice(row.amount.value_or(0)),
            despesaCountsText(row)};
}

QStringList footerLines(const QList<DespesaItem>& rows, bool onlySelected, double totalDespesas,
                        double totalInformativo) {
    const QString totalLabel = QStringLiteral("Total de despesas: ");
    if (onlySelected) {
        // Summed in whole cents so that binary fractions do not pile up. Picked rows of 10.10 and
        // 5.25 and an uncounted one of 3.00 give 1010 + 525 = 1535 cents, shown as 15.35.
        qint64 cents = 0;
        for (const DespesaItem& row : rows)
            if (row.countsInTotalOrTrue()) cents += centsOf(row.amount.value_or(0));
        return {totalLabel + PriceConverter::convertPrice(double(cents) / 100.0)};
    }
    QStringList lines{totalLabel + PriceConverter::convertPrice(totalDespesas)};
    // The extra line appears only for an amount above zero, and not at all in an export of picked
    // rows, which has returned by now.
    if (totalInformativo > 0)
        lines << QStringLiteral("Cancelado sem estorno (não somado): ") +
                     PriceConverter::convertPrice(totalInformativo);
    return lines;
}

// Taken by value because the coroutine may suspend: its frame must own the rows and texts until
// the PDF is finished.
QCoro::Task<QByteArray> buildPdf(QList<DespesaItem> rows, QString subtitle, QStringList footer) {
    QList<QStringList> cells;
    cells.reserve(rows.size());
    for (const DespesaItem& row : rows) cells.append(pdfCells(row));
    co_return co_await PdfReportBuilder::build(
        QColor::fromRgba(DespesaReportTexts::accent), headers(), std::move(cells),
        std::move(subtitle), QStringLiteral("Relatório de Despesas"), std::move(footer), true);
}

SpreadsheetWorkbook buildWorkbook(const QList<DespesaItem>& rows) {
    SpreadsheetWorkbook workbook;
    // Refers into the workbook, so filling the sheet fills what is returned.
    SpreadsheetSheet& sheet = workbook.defaultSheet();
    sheet.appendHeaderRow(headers(), QColor::fromRgba(DespesaReportTexts::accent));
    sheet.setColumnWidths(despesaColumnWidths);
    for (const DespesaItem& row : rows) {
        // Order number and amount go in as numbers, unlike the PDF's texts, so the spreadsheet can
        // sort and add them. A missing order becomes an empty text cell rather than a 0 that would
        // look like an order; a missing amount does become 0.
        sheet.appendRow({SpreadsheetCell::text(row.kindLabel()),
                         SpreadsheetCell::text(row.createdAt.value_or(QString())),
                         row.orderId ? SpreadsheetCell::number(double(*row.orderId))
                                     : SpreadsheetCell::text(QString()),
                         SpreadsheetCell::text(row.description.value_or(QString())),
                         SpreadsheetCell::number(row.amount.value_or(0)),
                         SpreadsheetCell::text(despesaCountsText(row))});
    }
    return workbook;
}

QCoro::Task<bool> exportPdf(DespesaReportController* controller) {
    co_return co_await exportDespesas(controller, QStringLiteral("pdf"));
}

QCoro::Task<bool> exportExcel(DespesaReportController* controller) {
    co_return co_await exportDespesas(controller, QStringLiteral("xlsx"));
}

}  // namespace DespesaReportExport
