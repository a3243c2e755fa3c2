/*
 * Exports the cash movements as a PDF or a spreadsheet. Both entry points run `exportRows`, which
 * reads the rows, stops on a failure or an empty answer, splits sales from cash and hands the two
 * builders over with the file extension. Both builders take their texts from `cells`, whose order
 * must match `headers`; the column constants and width lists rely on that same order. The
 * controller is used again after the wait for the rows, so it must outlive the export.
 */
#include "features/reports/helpers/transaction_report_export.h"

#include <QColor>

#include <exception>
#include <memory>

#include "features/caixa/controllers/caixa_report_controller.h"
#include "features/caixa/helpers/caixa_telas_texto.h"
#include "features/reports/helpers/report_period_texts.h"
#include "features/reports/helpers/transaction_blocks.h"
#include "features/reports/helpers/transaction_report_texts.h"
#include "helper/export/pdf_export_helper.h"
#include "helper/export/report_export.h"
#include "helper/export/spreadsheet_workbook.h"
#include "helper/text/price_converter.h"

namespace TransactionReportExport {

namespace {

// The first six headers, which leaves out "Pedido #" and "Itens".
constexpr int cashColumns = 6;
// This and the next are positions in `headers()` counted from 0: 4 is "Valor (R$)", 6 is "Pedido
// #". They must move with the headers.
constexpr int amountColumn = 4;
constexpr int orderColumn = 6;
// One width per column, in header order: eight for the sales sheet and six for the cash sheet
// below.
const QList<double> salesWidths{22, 12, 18, 16, 12, 18, 10, 45};
const QList<double> cashWidths{26, 12, 18, 16, 12, 18};
constexpr QRgb cashColor = 0xFFC62828;

// Two items read "2x Coxinha, 1x Suco". A missing quantity is written as 1, and a row without
// items gives an empty text.
QString itemsText(const CaixaTransacaoModel& row) {
    QStringList items;
    for (const CaixaItemModel& item : row.itens.value_or(QList<CaixaItemModel>{}))
        items.append(QString::number(item.quantidade.value_or(1)) + QStringLiteral("x ") +
                     item.nome.value_or(QString()));
    return items.join(QStringLiteral(", "));
}

void appendSheetRows(SpreadsheetSheet& sheet, const QList<CaixaTransacaoModel>& rows,
                     int columns) {
    for (const CaixaTransacaoModel& row : rows) {
        const QStringList texts = cells(row);
        SpreadsheetRow out;
        for (int column = 0; column < columns; ++column) {
            // Amount and order id are written as numbers instead of the texts from `cells`, so the
            // spreadsheet can calculate with them. A row without an order id falls through to its
            // empty text, and a cash row never reaches that column because its loop ends at column
            // 5.
            if (column == amountColumn)
                out.append(SpreadsheetCell::number(row.valor.value_or(0)));
            else if (column == orderColumn && row.orderId)
                out.append(SpreadsheetCell::number(double(*row.orderId)));
            else
                out.append(SpreadsheetCell::text(texts[column]));
        }
        sheet.appendRow(std::move(out));
    }
}

QList<QStringList> pdfRows(const QList<CaixaTransacaoModel>& rows, int columns) {
    QList<QStringList> out;
    out.reserve(rows.size());
    // With eight columns the cut keeps the whole row; with six it drops the order id and the
    // items.
    for (const CaixaTransacaoModel& row : rows) out.append(cells(row).mid(0, columns));
    return out;
}

// Reads the rows and builds the file from them; "Sem dados" when there are none.
QCoro::Task<bool> exportRows(CaixaReportController* controller, QString extension) {
    QList<CaixaTransacaoModel> fetched;
    // Carries the error's text out of the catch block, so the failure is shown and the coroutine
    // left further down.
    QString unreadable;
    try {
        fetched = co_await controller->fetchExportRows();
    } catch (const std::exception& error) {
        // An answer that cannot be read as movements fails the export as a broken file would.
        unreadable = QString::fromUtf8(error.what());
    }
    // Must come before the empty check: a failed read also leaves `fetched` empty and would
    // otherwise be reported as having nothing to export.
    if (!unreadable.isEmpty()) {
        ReportExport::showFailure(unreadable, filePrefix + extension);
        co_return false;
    }
    if (fetched.isEmpty()) {
        ReportExport::showNothingToExport(QStringLiteral("transações"));
        co_return false;
    }
    // Both builders below capture this pointer, so the rows are held once and live as long as
    // either callback does.
    auto rows = std::make_shared<Rows>(splitRows(fetched));
    const QString subtitle =
        ReportPeriodTexts::exportSubtitle(controller->dateFrom(), controller->dateTo());
    std::function<QCoro::Task<QByteArray>()> pdf = [rows, subtitle] {
        return buildPdf(*rows, subtitle);
    };
    // Both builders are passed whatever the extension is; building the workbook is plain
    // synchronous work, while the PDF is awaited.
    std::function<SpreadsheetWorkbook()> workbook = [rows] { return buildWorkbook(*rows); };
    co_return co_await ReportExport::exportPdfOrSheet(filePrefix, extension, std::move(pdf),
                                                      std::move(workbook));
}

}  // namespace

Rows splitRows(const QList<CaixaTransacaoModel>& rows) {
    Rows out;
    // Each row lands in exactly one list and keeps its place relative to the others, so the two
    // lists together hold the whole input.
    for (const CaixaTransacaoModel& row : rows)
        (row.tipo == QLatin1String("venda") ? out.sales : out.cash).append(row);
    return out;
}

// The sale prefixes are those `TransactionBlocks` uses for a block's kind, but a sale that fits
// none is labelled "Venda" here rather than taken for a counter sale. They are matched with their
// case.
QString _tipoLabelTx(const std::optional<QString>& tipo, const std::optional<QString>& descricao) {
    if (!tipo) return {};
    const QString text = descricao.value_or(QString());
    if (*tipo == QLatin1String("venda")) {
        if (text.startsWith(QLatin1String("Mesa"))) return QStringLiteral("Mesa");
        if (text.startsWith(QLatin1String("Delivery"))) return QStringLiteral("Delivery");
        if (text.startsWith(QLatin1String("Retirada"))) return QStringLiteral("Retirada");
        if (text.startsWith(QLatin1String("Venda PDV"))) return QStringLiteral("PDV avulso");
        return QStringLiteral("Venda");
    }
    if (*tipo == QLatin1String("suprimento")) return QStringLiteral("Suprimento");
    // Asks the same `describesChange` as the report's blocks, so a withdrawal carries the same
    // name on the screen and in the file.
    if (*tipo == QLatin1String("sangria"))
        return TransactionBlocks::describesChange(descricao) ? QStringLiteral("Troco")
                                                             : QStringLiteral("Sangria");
    return *tipo;
}

// Only the voucher is named here; the other keys go to the cash register's own naming.
QString _metodoLabel(const std::optional<QString>& metodo) {
    if (!metodo) return {};
    if (*metodo == QLatin1String("voucher")) return QStringLiteral("Voucher");
    return CaixaTelasTexto::nomeMetodo(metodo);
}

// This order is what the rest builds on: `cells`, the column positions and the width lists follow
// it, and the cash section is simply its first six. A column inserted among those six shifts all
// of them.
QStringList headers() {
    return {QStringLiteral("Descrição"),          QStringLiteral("Tipo"),
            QStringLiteral("Data/Hora"),          QStringLiteral("Forma de Pagamento"),
            QStringLiteral("Valor (R$)"),         QStringLiteral("Funcionário"),
            QStringLiteral("Pedido #"),           QStringLiteral("Itens")};
}

// The date is the stored text, not reformatted. The amount is formatted for reading, which suits
// the PDF; the sheets replace it with the plain number.
QStringList cells(const CaixaTransacaoModel& row) {
    return {row.descricao.value_or(QString()),
            _tipoLabelTx(row.tipo, row.descricao),
            row.createdAt.value_or(QString()),
            _metodoLabel(row.metodoPagamento),
            PriceConverter::convertPrice(row.valor.value_or(0)),
            row.employeeName.value_or(QString()),
            row.orderId ? QString::number(*row.orderId) : QString(),
            itemsText(row)};
}

// Rows and subtitle are taken by value, so the coroutine owns them across its wait. Both sections
// are added even when one has no rows.
QCoro::Task<QByteArray> buildPdf(Rows rows, QString subtitle) {
    QList<PdfReportSection> sections;
    sections.append({QStringLiteral("Pedidos"), QColor::fromRgba(TransactionReportTexts::accent),
                     headers(), pdfRows(rows.sales, int(headers().size()))});
    sections.append({QStringLiteral("Caixa"), QColor::fromRgba(cashColor),
                     headers().mid(0, cashColumns), pdfRows(rows.cash, cashColumns)});
    co_return co_await PdfReportBuilder::buildSections(std::move(sections), std::move(subtitle));
}

SpreadsheetWorkbook buildWorkbook(const Rows& rows) {
    SpreadsheetWorkbook workbook;
    // The sales sheet is filled completely before the second one is added, so this reference is
    // not used once the workbook grows.
    SpreadsheetSheet& sales = workbook.defaultSheet();
    sales.setName(QStringLiteral("Pedidos"));
    sales.appendHeaderRow(headers(), QColor::fromRgba(TransactionReportTexts::accent));
    sales.setColumnWidths(salesWidths);
    appendSheetRows(sales, rows.sales, int(headers().size()));
    SpreadsheetSheet& cash = workbook.addSheet(QStringLiteral("Caixa"));
    cash.appendHeaderRow(headers().mid(0, cashColumns), QColor::fromRgba(cashColor));
    cash.setColumnWidths(cashWidths);
    appendSheetRows(cash, rows.cash, cashColumns);
    return workbook;
}

// The two exports differ only in the extension they pass on.
QCoro::Task<bool> exportPdf(CaixaReportController* controller) {
    co_return co_await exportRows(controller, QStringLiteral("pdf"));
}

QCoro::Task<bool> exportExcel(CaixaReportController* controller) {
    co_return co_await exportRows(controller, QStringLiteral("xlsx"));
}

}  // namespace TransactionReportExport
