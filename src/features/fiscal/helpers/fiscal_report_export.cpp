/*
 * Builds the fiscal report as a PDF or a workbook and runs the export for each format. Both take
 * headers and cells from FiscalReportTexts, so the two files have the same columns in the same
 * order. Each export function first checks that there are rows, then hands ReportExport a function
 * that builds the bytes and returns its result. The controller is passed as a plain pointer and
 * read during the build, so it must outlive the task.
 */
#include "features/fiscal/helpers/fiscal_report_export.h"

#include <QColor>

#include "features/fiscal/controllers/fiscal_report_controller.h"
#include "features/fiscal/helpers/fiscal_report_texts.h"
#include "helper/alerts/app_snackbar.h"
#include "helper/export/pdf_export_helper.h"
#include "helper/export/report_export.h"
#include "helper/export/spreadsheet_workbook.h"
#include "helper/export/spreadsheet_writer.h"
#include "util/money_text.h"

namespace FiscalReportExport {

namespace {

// The 0-based position of "Valor (R$)" in the export headers. It must move with that column, or
// the workbook would write the amount under another heading.
constexpr int valorColumn = 3;
// One width for each of the nine export columns, matched by position; the widest, 40, goes to the
// access key.
const QList<double> columnWidths{10, 16, 12, 12, 16, 40, 20, 8, 30};

// An unset bound leaves its side empty, so with only a start the text ends in " a ".
QString period(const FiscalReportController& controller) {
    const QString day = QStringLiteral("dd/MM/yyyy");
    const auto text = [&day](const std::optional<QDateTime>& at) {
        return at ? at->toString(day) : QString();
    };
    return text(controller.start()) + QStringLiteral(" a ") + text(controller.end());
}

// Shows the message itself, so a caller only has to stop on false. Items not loaded and an empty
// list are treated alike.
bool hasRows(const FiscalReportController& controller) {
    if (controller.items() && !controller.items()->isEmpty()) return true;
    showAppSnackbar(QStringLiteral("Sem dados"),
                    QStringLiteral("Não há notas fiscais pra exportar com esse filtro."));
    return false;
}

}  // namespace

QCoro::Task<QByteArray> buildPdf(const FiscalReportController* source) {
    // Rows, footer and period are all read before the wait below, so a reload during the PDF build
    // cannot mix two states in one file.
    const FiscalReportController& controller = *source;
    QList<QStringList> rows;
    if (controller.items())
        for (const FiscalReportItemModel& item : *controller.items())
            rows.append(FiscalReportTexts::rowToCells(item));
    const QString footer = QStringLiteral("Autorizadas: %1  |  Falhas: %2  |  Total autorizado: %3")
                               .arg(controller.quantidadeAutorizada())
                               .arg(controller.quantidadeFalha())
                               .arg(brazilianMoney(controller.totalAutorizado()));
    QStringList footerLines;
    footerLines.append(footer);
    // A copy, because exportHeaders returns a shared static list that the move below must not
    // empty.
    QStringList headers = FiscalReportTexts::exportHeaders();
    co_return co_await PdfReportBuilder::build(
        QColor::fromRgba(FiscalReportTexts::accent), std::move(headers), std::move(rows),
        period(controller), QStringLiteral("Relatório Fiscal"), std::move(footerLines));
}

SpreadsheetWorkbook buildWorkbook(const FiscalReportController& controller) {
    SpreadsheetWorkbook workbook;
    SpreadsheetSheet& sheet = workbook.defaultSheet();
    sheet.appendHeaderRow(FiscalReportTexts::exportHeaders(),
                          QColor::fromRgba(FiscalReportTexts::accent));
    sheet.setColumnWidths(columnWidths);
    if (controller.items()) {
        for (const FiscalReportItemModel& item : *controller.items()) {
            const QStringList cells = FiscalReportTexts::rowToCells(item);
            SpreadsheetRow row;
            // The amount is written as a number taken from the item, not from its text cell, so
            // the spreadsheet can calculate with it. The rest stays text, which keeps a long
            // access key from being rounded as a number.
            for (int column = 0; column < cells.size(); ++column)
                row.append(column == valorColumn ? SpreadsheetCell::number(item.valor)
                                                 : SpreadsheetCell::text(cells[column]));
            sheet.appendRow(std::move(row));
        }
    }
    return workbook;
}

QCoro::Task<bool> exportPdf(const FiscalReportController* source) {
    if (!hasRows(*source)) co_return false;
    std::function<QCoro::Task<QByteArray>()> build = [source]() { return buildPdf(source); };
    co_return co_await ReportExport::exportReport(filePrefix, QStringLiteral("pdf"), build);
}

QCoro::Task<bool> exportExcel(const FiscalReportController* source) {
    if (!hasRows(*source)) co_return false;
    // This lambda is itself a coroutine: its body reads source through the closure object, which
    // therefore has to outlive the run of the task it returns.
    std::function<QCoro::Task<QByteArray>()> build = [source]() -> QCoro::Task<QByteArray> {
        co_return SpreadsheetWriter::encode(buildWorkbook(*source));
    };
    co_return co_await ReportExport::exportReport(filePrefix, QStringLiteral("xlsx"), build);
}

}  // namespace FiscalReportExport
