// A report export of 5,000 rows, and of ten times as many: the PDF built by PdfReportBuilder and
// the spreadsheet encoded by SpreadsheetWriter, each from rows already in memory, as a report has
// them after its export request. Budget: under 1 s each at 5,000 rows, and a time that grows no
// faster than the rows. The floor is the bare PDF writer drawing the same texts once each, at the
// same places, with nothing measured.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "bench_main.h"
#include "helper/export/pdf_export_helper.h"
#include "helper/export/spreadsheet_workbook.h"
#include "helper/export/spreadsheet_writer.h"
#include "support/task_runner.h"
#include "util/app_assets.h"

namespace {

constexpr int exportRows = 5000;

// The order of these titles is the order of the cells in exportTextRows and in BM_Spreadsheet; a
// column added here has to be added in both. Their count also sets how many column widths the
// spreadsheet gets.
const QStringList exportHeaders{"Pedido #", "Data",      "Tipo",   "Origem",
                                "Cliente",  "Pagamento", "Status", "Valor (R$)"};

// Shared by the three benchmarks so their times compare at equal sizes, 5,000 and 50,000 rows.
// Each size runs five times and only the aggregates, such as mean and median, are printed.
void exportSizes(benchmark::internal::Benchmark* bench) {
    bench->ArgName("rows")->Arg(exportRows)->Arg(10 * exportRows);
    bench->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

// Makes the cell texts from the row index, so a run always gets the same data. Row 301 is order
// 100301 at 14:01, a Delivery paid by Crédito, worth R$ 11,50; the minute is padded to two digits
// and the amount starts over after 300 rows.
QList<QStringList> exportTextRows(int count) {
    QList<QStringList> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append({QString::number(100000 + i),
                     QStringLiteral("31/03/2025 14:%1").arg(i % 60, 2, 10, QChar('0')),
                     i % 3 ? QStringLiteral("Delivery") : QStringLiteral("Mesa"),
                     QStringLiteral("Cardápio online"),
                     QStringLiteral("Conceição Araújo %1").arg(i),
                     i % 2 ? QStringLiteral("Crédito") : QStringLiteral("PIX"),
                     QStringLiteral("Entregue"), QStringLiteral("R$ %1,50").arg(10 + i % 300)});
    return rows;
}

// The bare writer: the same A4 landscape pages at the same resolution, each cell's text drawn
// once at its place in Roboto, 27 rows a page as the report sets them, and nothing else.
void BM_PdfFloor(benchmark::State& state) {
    const QList<QStringList> rows = exportTextRows(int(state.range(0)));
    QFile file(AppAssets::path(PdfReportBuilder::regularFontAsset));
    file.open(QIODevice::ReadOnly);
    const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setPointSizeF(9);
    font.setHintingPreference(QFont::PreferNoHinting);
    constexpr int rowsPerPage = 27;
    // Converts points to the writer's units, about 16.67 each, and must agree with the resolution
    // set below. The 72.0 keeps the division from being cut to 16.
    constexpr double unitsPerPoint = 1200 / 72.0;
    qsizetype size = 0;
    for (auto _ : state) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        // With no margins the painter's origin is the corner of the sheet, so the offsets below
        // count from the paper's edge.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                         QMarginsF(), QPageLayout::Point));
        QPainter painter(&writer);
        painter.setFont(font);
        for (qsizetype r = 0; r < rows.size(); ++r) {
            // The writer starts with a page already open, so row 0 must not ask for one. 5,000
            // rows fill 185 pages and put 5 rows on a 186th.
            if (r > 0 && r % rowsPerPage == 0) writer.newPage();
            // Row 28 is the second on its page: 80 + 17 = 97 points down, about 1,617 units. The
            // last row of a page sits at 522 points, within the 595 of a landscape A4.
            const double y = (80 + 17.0 * double(r % rowsPerPage)) * unitsPerPoint;
            for (qsizetype c = 0; c < rows[r].size(); ++c)
                painter.drawText(QPointF((57 + 91.0 * double(c)) * unitsPerPoint, y), rows[r][c]);
        }
        // Ending the painter finishes the document, so the size has to be read after it.
        painter.end();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_PdfFloor)->Apply(exportSizes);

void BM_PdfReport(benchmark::State& state) {
    const QList<QStringList> rows = exportTextRows(int(state.range(0)));
    const QColor accent = QColor::fromRgba(0xFF283593);
    qsizetype size = 0;
    for (auto _ : state) {
        // The rows exist before the loop, so the time covers the builder alone, run to its end by
        // awaitTask on each turn. Set against BM_PdfFloor at the same row count, it shows what the
        // report costs beyond drawing its texts.
        const QByteArray bytes = awaitTask(
            PdfReportBuilder::build(accent, exportHeaders, rows, "01/03/2025 a 31/03/2025",
                                    "Relatório de Pedidos", {"Total: R$ 1.234.567,00"}));
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_PdfReport)->Apply(exportSizes);

// The workbook is filled inside the loop, so making the cells and their strings counts in the time
// along with the encoding.
void BM_Spreadsheet(benchmark::State& state) {
    const int count = int(state.range(0));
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
        // The order number and the value go in as numbers, the other cells as text. Row 0 holds
        // 10.5, which the money format shows with two decimals.
        for (int i = 0; i < count; ++i)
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
BENCHMARK(BM_Spreadsheet)->Apply(exportSizes);

}  // namespace

int main(int argc, char** argv) {
    // The font database used by BM_PdfFloor needs a QGuiApplication; a QCoreApplication would not
    // be enough, and no widgets are used.
    return benchMain<QGuiApplication>(argc, argv);
}
