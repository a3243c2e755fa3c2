/*
 * Builds PDF reports with PdfReportBuilder and reads the bytes back with Qt's PDF reader,
 * comparing page count, page size and text. Most cases make rows with orderRows(), await build()
 * or buildSections(), and pass the bytes to readBack(). Row order, page breaks and repeated
 * headers are judged by searching the extracted text, so the sample cells are chosen to be easy to
 * find and count. The order of the slots matters: the font failure must come first, because fonts
 * once loaded stay for the whole process.
 */
#include <QtTest>

#include <QBuffer>
#include <QPdfDocument>
#include <QTemporaryDir>

#include "helper/export/export_error.h"
#include "helper/export/pdf_export_helper.h"
#include "support/task_runner.h"
#include "util/app_assets.h"

namespace PdfExportHelperTest {

// The documents are read back with a PDF reader: what a person sees is the page count, each
// page's size and the text on each page.
namespace {

// The defaults describe a document that could not be read: zero pages and empty lists. The lists
// hold one entry per page, in page order.
struct ReadPdf {
    int pages = 0;
    QList<QSizeF> sizes;
    QStringList texts;
};

// The buffer is declared before the document, so the document that reads from it is destroyed
// first. Bytes that are not a readable PDF give the default ReadPdf, and the callers' page count
// checks then fail before any page is indexed.
ReadPdf readBack(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    ReadPdf out;
    if (document.status() != QPdfDocument::Status::Ready) return out;
    out.pages = document.pageCount();
    for (int p = 0; p < out.pages; ++p) {
        out.sizes.append(document.pagePointSize(p));
        out.texts.append(document.getAllText(p).text());
    }
    return out;
}

// Sizes such as 841.89 have no exact binary form, so they are compared with a tolerance. It is
// still tight enough to reject a page rounded to whole points: 842 differs from 841.89 by 0.11.
bool sameSize(const QSizeF& a, const QSizeF& b) {
    return qAbs(a.width() - b.width()) < 0.005 && qAbs(a.height() - b.height()) < 0.005;
}

const QColor indigo = QColor::fromRgba(0xFF283593);
const QStringList orderHeaders{"Pedido #", "Data", "Cliente", "Pagamento", "Valor (R$)"};

// Only the first cell differs between rows. "linha 7" therefore finds one certain row, while
// counting the shared amount "R$ 1.234,50" gives the number of rows printed. The accented cells
// show that such letters survive the trip through the PDF.
QList<QStringList> orderRows(int count) {
    QList<QStringList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("linha %1").arg(i), QStringLiteral("31/03/2025 14:05"),
                     QStringLiteral("Conceição Araújo"), QStringLiteral("Crediário"),
                     QStringLiteral("R$ 1.234,50")});
    return rows;
}

// With these five columns a landscape page holds this many rows under the title, and this many
// on a page of its own; one row more than two full pages' worth spills onto a third.
constexpr int rowsFillingTwoPages = 37;

}  // namespace

class TestPdfExportHelper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // First, while no font is loaded yet: the fonts are read once and kept for the process.
    void unreadableFontFailsTheExport() {
        QTemporaryDir empty;
        const QString assets = AppAssets::baseDir();
        // An empty folder as the base makes the font files impossible to find.
        AppAssets::setBaseDir(empty.path());
        auto task = startTask(PdfReportBuilder::build(indigo, orderHeaders, orderRows(2), "período",
                                                      "Relatório de Pedidos"));
        QVERIFY(task.wait());
        // The base is put back before the result is taken, so the exception expected from result()
        // cannot leave the later cases looking for fonts in a folder that is gone.
        AppAssets::setBaseDir(assets);
        try {
            task.result();
            QFAIL("a document was made without its fonts");
        } catch (const ExportError& error) {
            // The cause must name the font file, so that whoever sees the error can tell what is
            // missing.
            QVERIFY2(error.cause().contains("assets/font/Roboto-Regular.ttf"),
                     qPrintable(error.cause()));
        }
    }

    void rowsFlowOverThePages() {
        // 37 rows fill two pages, so 38 must open a third. With twoFullPagesStayTwo() this pins
        // the page break from both sides.
        const QByteArray bytes = awaitTask(
            PdfReportBuilder::build(indigo, orderHeaders, orderRows(rowsFillingTwoPages + 1),
                                    "01/03/2025 a 31/03/2025", "Relatório de Pedidos"));
        const ReadPdf pdf = readBack(bytes);
        QCOMPARE(pdf.pages, 3);
        for (int p = 0; p < 3; ++p) {
            QVERIFY2(sameSize(pdf.sizes[p], QSizeF(841.89, 595.28)),
                     qPrintable(QStringLiteral("page %1: %2 x %3")
                                    .arg(p + 1)
                                    .arg(pdf.sizes[p].width())
                                    .arg(pdf.sizes[p].height())));
            // The total has to be known on the first page already: page 1 must read "Página 1 de
            // 3".
            QVERIFY2(pdf.texts[p].contains(QStringLiteral("Página %1 de 3").arg(p + 1)),
                     qPrintable(pdf.texts[p]));
            // The header row starts every page's part of the table.
            QVERIFY(pdf.texts[p].contains("Valor (R$)"));
            QVERIFY(pdf.texts[p].contains("Conceição Araújo"));
            QVERIFY(pdf.texts[p].contains("Crediário"));
        }
        QVERIFY(pdf.texts[0].contains("Relatório de Pedidos"));
        QVERIFY(pdf.texts[0].contains("01/03/2025 a 31/03/2025"));
        // The title and the period stand on the first page only, unlike the column headers, which
        // are checked on all three.
        for (int p = 1; p < 3; ++p) {
            QVERIFY(!pdf.texts[p].contains("Relatório de Pedidos"));
            QVERIFY(!pdf.texts[p].contains("01/03/2025 a 31/03/2025"));
        }
        // The character after the 1 is part of the search, because "linha 1" alone would also
        // match "linha 10" to "linha 19".
        QVERIFY(pdf.texts[0].contains("linha 1\n") || pdf.texts[0].contains("linha 1 "));
        QVERIFY(pdf.texts[2].contains(QStringLiteral("linha %1").arg(rowsFillingTwoPages + 1)));
        // Every row once, none lost at a page break.
        const QString all = pdf.texts.join('\n');
        // The header cell "Valor (R$)" does not contain this text, so repeated headers add nothing
        // to the count: 38 rows give 38 hits.
        QCOMPARE(all.count("R$ 1.234,50"), rowsFillingTwoPages + 1);
        // The text is set in the fonts that lie beside the program.
        QVERIFY(bytes.contains("Roboto"));
    }

    // The exact fit must not leave an empty third page behind, nor count one in the page total.
    void twoFullPagesStayTwo() {
        const ReadPdf pdf = readBack(awaitTask(PdfReportBuilder::build(
            indigo, orderHeaders, orderRows(rowsFillingTwoPages), "março", "Relatório")));
        QCOMPARE(pdf.pages, 2);
        QVERIFY(pdf.texts[1].contains("Página 2 de 2"));
    }

    void orientation_data() {
        QTest::addColumn<bool>("landscape");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("landscape") << true << QSizeF(841.89, 595.28);
        QTest::newRow("portrait") << false << QSizeF(595.28, 841.89);
    }
    void orientation() {
        QFETCH(bool, landscape);
        QFETCH(QSizeF, size);
        // The {} is an empty list of footer lines, passed only to reach the orientation argument.
        // Calls that leave both out get a landscape page, as rowsFlowOverThePages() shows.
        const ReadPdf pdf = readBack(awaitTask(PdfReportBuilder::build(
            indigo, orderHeaders, orderRows(3), "hoje", "Despesas", {}, landscape)));
        QCOMPARE(pdf.pages, 1);
        QVERIFY(sameSize(pdf.sizes[0], size));
        QVERIFY(pdf.texts[0].contains("Página 1 de 1"));
    }

    void footerLinesFollowTheTable() {
        const QStringList footer{"Total de despesas: R$ 3.703,50",
                                 "Cancelado sem estorno (não somado): R$ 10,00"};
        const ReadPdf pdf = readBack(awaitTask(PdfReportBuilder::build(
            indigo, orderHeaders, orderRows(3), "março", "Relatório de Despesas", footer)));
        QCOMPARE(pdf.pages, 1);
        const QString& text = pdf.texts[0];
        const qsizetype lastRow = text.indexOf("linha 3");
        const qsizetype first = text.indexOf(footer[0]);
        const qsizetype second = text.indexOf(footer[1]);
        // indexOf() gives -1 for a text that is absent. With lastRow at least 0 and each position
        // greater than the one before, a missing footer line fails here as well as one out of
        // order.
        QVERIFY2(lastRow >= 0 && first > lastRow && second > first, qPrintable(text));
    }

    // A cell too long for its column wraps inside it instead of running over its neighbours.
    void longCellsWrapAndEveryWordStays() {
        QStringList longRow = orderRows(1).first();
        // Replaces the customer's name, the third cell, with a text far wider than its column.
        longRow[2] = QStringLiteral(
            "Observação muito longa do cliente pedindo para não colocar cebola nem pimenta "
            "e entregar no portão dos fundos depois das dezoito horas por favor");
        const ReadPdf pdf = readBack(awaitTask(
            PdfReportBuilder::build(indigo, orderHeaders, {longRow}, "março", "Relatório")));
        QCOMPARE(pdf.pages, 1);
        QString flat = pdf.texts[0];
        // The wrapped cell comes back with line breaks at places that depend on the column width.
        // They become spaces, and the words are then looked up one at a time, so the case does not
        // depend on where the lines break.
        flat.replace('\n', ' ').replace('\r', ' ');
        for (const QString& word : longRow[2].split(' '))
            QVERIFY2(flat.contains(word), qPrintable(word));
    }

    void sectionsFollowEachOther() {
        QList<PdfReportSection> sections;
        sections.append({"Vendas PDV",
                         QColor::fromRgba(0xFF00838F),
                         {"Data", "Descrição", "Valor (R$)"},
                         {{"31/03/2025", "Pão francês", "R$ 5,00"}}});
        sections.append({"Suprimentos",
                         QColor::fromRgba(0xFF2E7D32),
                         {"Data", "Descrição", "Valor (R$)"},
                         {{"31/03/2025", "Troco inicial", "R$ 100,00"}}});
        sections.append({"Sangrias",
                         QColor::fromRgba(0xFFC62828),
                         {"Data", "Descrição", "Valor (R$)"},
                         {{"31/03/2025", "Depósito no banco", "R$ 300,00"}}});
        const ReadPdf pdf = readBack(
            awaitTask(PdfReportBuilder::buildSections(sections, "01/03/2025 a 31/03/2025")));
        QCOMPARE(pdf.pages, 1);
        QVERIFY(sameSize(pdf.sizes[0], QSizeF(841.89, 595.28)));
        const QString& text = pdf.texts[0];
        QList<qsizetype> at;
        // The report title is not passed in: buildSections() supplies it. The column headers are
        // left out of this list because they repeat in each section and indexOf() finds only the
        // first hit.
        for (const char* piece :
             {"Relatório de Transações", "01/03/2025 a 31/03/2025", "Vendas PDV", "Pão francês",
              "Suprimentos", "Troco inicial", "Sangrias", "Depósito no banco", "Página 1 de 1"})
            at.append(text.indexOf(piece));
        // Presence is checked before order. If the first piece were missing, its -1 would be
        // smaller than any real position and the order check alone would pass.
        for (qsizetype i = 0; i < at.size(); ++i) QVERIFY2(at[i] >= 0, qPrintable(text));
        for (qsizetype i = 1; i < at.size(); ++i) QVERIFY2(at[i] > at[i - 1], qPrintable(text));
    }

    void longSectionsContinueOnTheNextPages() {
        QList<PdfReportSection> sections;
        for (const char* title : {"Vendas", "Entradas", "Saídas"})
            sections.append({title, indigo, orderHeaders, orderRows(20)});
        const ReadPdf pdf = readBack(awaitTask(PdfReportBuilder::buildSections(sections, "abril")));
        // The exact count is left open, as section titles and headers also take room. Three is the
        // least possible: 60 rows cannot fit where 37 rows of the same table already fill two
        // pages.
        QVERIFY(pdf.pages >= 3);
        QVERIFY(pdf.texts[0].contains("Relatório de Transações"));
        for (int p = 0; p < pdf.pages; ++p) {
            // The total is taken from the document just read, so the numbering must agree with the
            // real page count whatever it is.
            QVERIFY(
                pdf.texts[p].contains(QStringLiteral("Página %1 de %2").arg(p + 1).arg(pdf.pages)));
            if (p > 0) QVERIFY(!pdf.texts[p].contains("Relatório de Transações"));
        }
        // Three sections of 20 rows each give 60, so no row is lost or printed twice where a
        // section runs on to another page.
        QCOMPARE(pdf.texts.join('\n').count("R$ 1.234,50"), 60);
    }
};

}  // namespace PdfExportHelperTest

// Unlike the guiless variant, this main gives the cases a GUI application object, which Qt
// requires for its font handling.
QTEST_MAIN(PdfExportHelperTest::TestPdfExportHelper)
#include "tst_pdf_export_helper.moc"
