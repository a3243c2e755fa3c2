// A report export of 5,000 rows: the PDF built by PdfReportBuilder and the spreadsheet encoded by
// SpreadsheetWriter, each from rows already in memory, as a report has them after its export
// request. Budget: under 1 s each.
#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include "bench_main.h"
#include "helper/export/pdf_export_helper.h"
#include "helper/export/spreadsheet_workbook.h"
#include "helper/export/spreadsheet_writer.h"
#include "support/task_runner.h"

namespace {

constexpr int exportRows = 5000;

const QStringList exportHeaders{"Pedido #", "Data",      "Tipo",   "Origem",
                                "Cliente",  "Pagamento", "Status", "Valor (R$)"};

QList<QStringList> exportTextRows() {
    QList<QStringList> rows;
    rows.reserve(exportRows);
    for (int i = 0; i < exportRows; ++i)
        rows.append({QString::number(100000 + i),
                     QStringLiteral("31/03/2025 14:%1").arg(i % 60, 2, 10, QChar('0')),
                     i % 3 ? QStringLiteral("Delivery") : QStringLiteral("Mesa"),
                     QStringLiteral("Cardápio online"),
                     QStringLiteral("Conceição Araújo %1").arg(i),
                     i % 2 ? QStringLiteral("Crédito") : QStringLiteral("PIX"),
                     QStringLiteral("Entregue"), QStringLiteral("R$ %1,50").arg(10 + i % 300)});
    return rows;
}

void BM_PdfOf5000Rows(benchmark::State& state) {
    const QList<QStringList> rows = exportTextRows();
    const QColor accent = QColor::fromRgba(0xFF283593);
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = awaitTask(
            PdfReportBuilder::build(accent, exportHeaders, rows, "01/03/2025 a 31/03/2025",
                                    "Relatório de Pedidos", {"Total: R$ 1.234.567,00"}));
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_PdfOf5000Rows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SpreadsheetOf5000Rows(benchmark::State& state) {
    SpreadsheetStyle header;
    header.bold = true;
    header.fontColor = QColor(Qt::white);
    header.fillColor = QColor::fromRgba(0xFF283593);
    SpreadsheetStyle money;
    money.numberFormat = "0.00";
    qsizetype size = 0;
    for (auto _ : state) {
        SpreadsheetWorkbook book;
        SpreadsheetSheet& sheet = book.defaultSheet();
        SpreadsheetRow titles;
        for (const QString& title : exportHeaders)
            titles.append(SpreadsheetCell::text(title, header));
        sheet.appendRow(titles);
        for (int i = 0; i < exportRows; ++i)
            sheet.appendRow(
                {SpreadsheetCell::number(100000 + i),
                 SpreadsheetCell::text(QStringLiteral("31/03/2025 14:05")),
                 SpreadsheetCell::text(i % 3 ? QStringLiteral("Delivery") : QStringLiteral("Mesa")),
                 SpreadsheetCell::text(QStringLiteral("Cardápio online")),
                 SpreadsheetCell::text(QStringLiteral("Conceição Araújo %1").arg(i)),
                 SpreadsheetCell::text(i % 2 ? QStringLiteral("Crédito") : QStringLiteral("PIX")),
                 SpreadsheetCell::text(QStringLiteral("Entregue")),
                 SpreadsheetCell::number(10.5 + i % 300, money)});
        for (int c = 0; c < exportHeaders.size(); ++c) sheet.setColumnWidth(c, 16);
        const QByteArray bytes = SpreadsheetWriter::encode(book);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_SpreadsheetOf5000Rows)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return benchMain<QGuiApplication>(argc, argv);
}
