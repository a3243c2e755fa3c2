/*
 * Checks the spreadsheet and PDF exports of the two fee reports by reading the produced bytes
 * back, then follows the path from a scripted back-end answer to the file on disk. Hand-written
 * answers go through the program's own response parsing, and the commission and fee answers are
 * merged into one line per employee. The cell and page tests give these values straight to the
 * builders, without a controller. The tests of file names, empty reports and failures go through a
 * Fixture, where a controller loads the answer, a fake dialog supplies the path and a recording
 * sink keeps the messages.
 */
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "features/commission/domain/repositories/commission_repository.h"
#include "features/neighborhood_report/controllers/neighborhood_report_controller.h"
#include "features/neighborhood_report/domain/repositories/neighborhood_report_repository.h"
#include "features/reports/controllers/totals_report_controller.h"
#include "features/reports/helpers/neighborhood_export.h"
#include "features/reports/helpers/totals_export.h"
#include "features/service_fee/domain/repositories/service_fee_repository.h"
#include "helper/export/spreadsheet_workbook.h"
#include "helper/export/spreadsheet_writer.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/fake_save_file_dialog.h"
#include "support/pdf_text.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/splash_config_fixture.h"
#include "support/task_runner.h"
#include "support/temporary_folder.h"
#include "support/xlsx_sheet.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"

namespace FeeSummaryExportsTest {

namespace {

// Ana in both summaries, Bruno in the fees only: Ana's grand total is the larger.
Json commissionAnswer(const std::string& anaName = "Ana Lima") {
    // The amounts mix texts and plain numbers, so both forms have to parse. The 999 total matches
    // no sum of the rows (10.50 + 4 is 14.50), so it would stand out if it were used in place of
    // the computed amounts.
    return Json{{"totals", {{"total_commission", "999"}}},
                {"summary",
                 {{{"employee_id", 7},
                   {"employee_name", anaName},
                   {"role_name", "Garçom"},
                   {"pending_amount", "10.50"},
                   {"paid_amount", 4}}}}};
}

Json feeAnswer() {
    // Employee 7 is called "Ana L." here and "Ana Lima" in the commissions: the two rows can only
    // meet by id, and the name that survives shows which answer wins. Neither row has a role, so
    // Bruno ends up without one.
    return Json{{"totals", {{"total_fee", "999"}}},
                {"summary",
                 {{{"employee_id", 8},
                   {"employee_name", "Bruno"},
                   {"pending_amount", 0},
                   {"paid_amount", "3.25"}},
                  {{"employee_id", 7},
                   {"employee_name", "Ana L."},
                   {"pending_amount", "1.00"},
                   {"paid_amount", "2.00"}}}}};
}

// An unmatched row first, as the back end may send it, and totals of its own.
Json neighborhoodAnswer() {
    // The totals agree with the rows: 2 + 5 + 2 orders make 9, 80 + 612.30 + 307.70 make 1000.00,
    // and 10 + 25.5 + 10.00 make 45.50. Change a row and the totals have to follow if they are to
    // stay consistent.
    return Json{
        {"totals",
         {{"total_orders", 9}, {"total_order_value", "1000.00"}, {"total_delivery_fee", "45.50"}}},
        {"summary",
         {{{"neighborhood", nullptr},
           {"total_orders", 2},
           {"total_order_value", 80},
           {"total_delivery_fee", "10"}},
          {{"neighborhood", "Centro"},
           {"total_orders", "5"},
           {"total_order_value", "612.30"},
           {"total_delivery_fee", 25.5}},
          {{"neighborhood", "Aldeota"},
           {"total_orders", 2},
           {"total_order_value", "307.70"},
           {"total_delivery_fee", "10.00"}}}},
        {"top_neighborhood", "Centro"}};
}

QList<EmployeeTotals> mergedLines() {
    // The commissions come first and the fees second. The second argument of each fromJson names
    // the key of that answer's own total, which differs between the two.
    return mergeEmployeeTotals(
        StaffEarningSummaryResponse::fromJson(commissionAnswer(), "total_commission"),
        StaffEarningSummaryResponse::fromJson(feeAnswer(), "total_fee"));
}

NeighborhoodReportResponse neighborhoods() {
    return NeighborhoodReportResponse::fromJson(neighborhoodAnswer());
}

bool portrait(const QSizeF& size) {
    // The comparison is strict, so a square page is not portrait.
    return size.isValid() && size.height() > size.width();
}

// One moment serves both the clock and the controllers. The expected file names (20260317_1405)
// and the period ending on 17/03/2026 depend on it, so they change together with it.
const QDateTime opened(QDate(2026, 3, 17), QTime(14, 5));

// The report controllers over the test's back end, made on 17 March 2026 at 14:05, when the
// files are written too.
struct Fixture {
    // The members are built before this body runs, so the controllers cannot take their time from
    // the clock set here. That is why they are given the same moment as an argument.
    Fixture() { Clock::set(opened); }
    // This body runs before any member is destroyed, so the back end settles while the controllers
    // and repositories still exist.
    ~Fixture() { api.settle(); }

    bool loadTotals(const Json& commissions, const Json& fees) {
        // Both answers are scripted before the load starts, because one load of the totals reads
        // the commissions and the fees alike.
        api.backend().respond("GET", AppConstants::commissionsSummaryUri,
                              ScriptedResponse::json(200, commissions));
        api.backend().respond("GET", AppConstants::serviceFeesSummaryUri,
                              ScriptedResponse::json(200, fees));
        return awaitTask(ended(totals.load()));
    }
    bool loadNeighborhoods(const Json& answer) {
        api.backend().respond("GET", AppConstants::neighborhoodReportUri,
                              ScriptedResponse::json(200, answer));
        return awaitTask(ended(neighborhood.fetchSummary()));
    }

    // The order of declaration matters: the repositories are built from this client and the
    // controllers from the repositories. Destruction goes the other way, so the api is the last to
    // go.
    ApiFixture api;
    RecordingSnackbarSink snackbars;
    CommissionRepository commissionRepository{api.client()};
    ServiceFeeRepository feeRepository{api.client()};
    NeighborhoodReportRepository neighborhoodRepository{api.client()};
    TotalsReportController totals{commissionRepository, feeRepository, opened};
    NeighborhoodReportController neighborhood{neighborhoodRepository, opened};
    FakeSaveFileDialog dialog;
    // Declared after the dialog it lends, so the lease ends before the dialog is destroyed.
    Get::Lease lease = Get::lend<SaveFileDialog>(dialog);
};

}  // namespace

// The overall summary's and the neighbourhood report's files read back as the accountant gets
// them: the sheets' headers, widths, fills and cells, the PDFs' words and pages, and the road
// from the report to the saved file.
class TestFeeSummaryExports final : public QObject {
    Q_OBJECT

    // The exports write their files to the temporary folder before they are saved.
    TemporaryFolder _temporary;

private Q_SLOTS:
    void initTestCase() { ProgramAssets::installTexts(); }
    void init() {
        // Runs before every test and every data row. The amounts expected in the PDFs, such as "R$
        // 17.50", rest on this symbol, its left position and the two decimals.
        installSplashConfig(moneyConfig(QStringLiteral("R$"), QStringLiteral("left"), 2));
    }
    void cleanup() {
        // Runs after each row, also when a check failed and left the test early, so neither the
        // clock nor a registered object reaches the next row. A Fixture is local to its test and
        // is already gone by now.
        Get::reset();
        Clock::reset();
    }

    void theSheets_data() {
        QTest::addColumn<bool>("neighborhood");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("width");
        // The value types must match the declared columns exactly: the width is written 16.0
        // because a plain 16 would be an int, which Qt Test refuses for a double column.
        QTest::newRow("overall summary") << false << "FF1A56DB" << 9 << 16.0;
        QTest::newRow("neighbourhoods") << true << "FF5D4037" << 4 << 20.0;
    }
    void theSheets() {
        QFETCH(bool, neighborhood);
        QFETCH(QString, fill);
        QFETCH(int, columns);
        QFETCH(double, width);
        // The workbook is encoded and parsed again, so the checks below see what a reader of the
        // file would, not the workbook object in memory.
        const QByteArray xlsx = SpreadsheetWriter::encode(
            neighborhood ? NeighborhoodExport::buildWorkbook(neighborhoods())
                         : TotalsExport::buildWorkbook(mergedLines()));
        const XlsxSheet sheet = XlsxSheet::read(xlsx);
        QCOMPARE(XlsxSheet::sheetNames(xlsx), QStringList{QStringLiteral("Sheet1")});
        QCOMPARE(sheet.row(1, columns),
                 neighborhood ? NeighborhoodExport::headers() : TotalsExport::headers());
        for (int column = 0; column < columns; ++column) {
            // The column letter is counted up from A, so column 3 gives "D1". This holds for
            // single letters only, up to 26 columns; the widest sheet here has nine.
            const QString cell = QChar(QLatin1Char('A').unicode() + column) + QStringLiteral("1");
            const XlsxSheet::Look look = sheet.look(cell);
            QVERIFY2(look.bold, qPrintable(cell));
            QCOMPARE(look.fontRgb, QStringLiteral("FFFFFFFF"));
            QCOMPARE(look.fillRgb, fill);
        }
        // The first data row must be plain, which shows that the bold look belongs to the header
        // and not to the whole sheet.
        QVERIFY(!sheet.look(QStringLiteral("A2")).bold);
        QCOMPARE(sheet.widths.size(), columns);
        // As the file writes a width (with the cell's padding).
        for (double written : sheet.widths)
            QVERIFY2(qAbs(written - width) < 1, qPrintable(QString::number(written)));
    }

    // Nine columns per merged line, by grand total, amounts as plain numbers, no totals row.
    void theSummarysCells() {
        const XlsxSheet sheet =
            XlsxSheet::read(SpreadsheetWriter::encode(TotalsExport::buildWorkbook(mergedLines())));
        // The name comes from the commission answer, not the "Ana L." of the fees.
        QCOMPARE(sheet.row(2, 2), (QStringList{"Ana Lima", "Garçom"}));
        // The first half of a cell's pair is its type as the file states it: "s" marks a text held
        // in the shared strings, and a number carries no type at all.
        QCOMPARE(sheet.cells.value("A2").first, QStringLiteral("s"));
        // Columns C to I: commission pending 10.5 and paid 4, fee pending 1 and paid 2, then the
        // sums across both, pending 10.5 + 1 = 11.5, paid 4 + 2 = 6, and all together 17.5.
        const QList<double> ana{10.5, 4, 1, 2, 11.5, 6, 17.5};
        for (int i = 0; i < ana.size(); ++i) {
            const QString cell = QChar(QLatin1Char('C').unicode() + i) + QStringLiteral("2");
            QCOMPARE(sheet.cells.value(cell).first, QString());
            QCOMPARE(sheet.cells.value(cell).second.toDouble(), ana[i]);
        }
        // Bruno is missing from the commissions, so his role is empty and his commission amounts
        // count as zero. His grand total is the 3.25 of paid fees alone.
        QCOMPARE(sheet.row(3, 2), (QStringList{"Bruno", ""}));
        QCOMPARE(sheet.cells.value("C3").second.toDouble(), 0.0);
        QCOMPARE(sheet.cells.value("I3").second.toDouble(), 3.25);
        // The header and two employees fill rows 1 to 3; a cell in row 4 would be a totals line,
        // which this sheet must not have.
        QVERIFY(!sheet.cells.contains("A4"));
    }

    // The rows as received, the unmatched one first where it came, then the back end's totals.
    void theNeighborhoodsCells() {
        const XlsxSheet sheet = XlsxSheet::read(
            SpreadsheetWriter::encode(NeighborhoodExport::buildWorkbook(neighborhoods())));
        // The null neighbourhood gets a readable label instead of an empty cell.
        QCOMPARE(sheet.cells.value("A2"),
                 qMakePair(QStringLiteral("s"), QStringLiteral("Sem bairro encontrado")));
        QCOMPARE(sheet.cells.value("A3").second, QStringLiteral("Centro"));
        QCOMPARE(sheet.cells.value("A4").second, QStringLiteral("Aldeota"));
        // The answer sent this count as the text "5", yet the empty type shows that it is written
        // as a number, which a spreadsheet can add up.
        QCOMPARE(sheet.cells.value("B3"), qMakePair(QString(), QStringLiteral("5")));
        QCOMPARE(sheet.cells.value("C3").second.toDouble(), 612.3);
        QCOMPARE(sheet.cells.value("D3").second.toDouble(), 25.5);
        // The header takes row 1 and the three neighbourhoods rows 2 to 4, so the totals land on
        // row 5 and nothing may follow them.
        QCOMPARE(sheet.cells.value("A5").second, QStringLiteral("TOTAL"));
        QCOMPARE(sheet.cells.value("B5"), qMakePair(QString(), QStringLiteral("9")));
        QCOMPARE(sheet.cells.value("C5").second.toDouble(), 1000.0);
        QCOMPARE(sheet.cells.value("D5").second.toDouble(), 45.5);
        QVERIFY(!sheet.cells.contains("A6"));
    }

    void thePdfs_data() {
        QTest::addColumn<bool>("neighborhood");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("isPortrait");
        QTest::newRow("overall summary, landscape") << false << "Resumo Geral" << false;
        QTest::newRow("neighbourhoods, portrait")
            << true << "Relatório de Taxas por Bairro" << true;
    }
    void thePdfs() {
        QFETCH(bool, neighborhood);
        QFETCH(QString, title);
        QFETCH(bool, isPortrait);
        // The builders take the period as finished text, so this test needs neither a controller
        // nor a set clock.
        const QString period = QStringLiteral("01/03/2026 a 17/03/2026");
        const QByteArray pdf =
            awaitTask(neighborhood ? NeighborhoodExport::buildPdf(neighborhoods(), period)
                                   : TotalsExport::buildPdf(mergedLines(), period));
        QVERIFY(PdfText::savePicture(
            pdf, neighborhood ? QStringLiteral("neighborhood_pdf") : QStringLiteral("totals_pdf")));
        QCOMPARE(portrait(PdfText::firstPageSize(pdf)), isPortrait);
        const QString text = PdfText::read(pdf);
        // On a failure the whole extracted text is printed, which shows what the page really said.
        QVERIFY2(text.contains(title), qPrintable(text));
        QVERIFY(text.contains(period));
        if (neighborhood) {
            // The unmatched row where it came, before the named ones; then the TOTAL line.
            QVERIFY(text.indexOf(QStringLiteral("Sem bairro encontrado")) <
                    text.indexOf(QStringLiteral("Centro")));
            // Takes what follows the first "TOTAL" and cuts it at the line's end. simplified()
            // then folds the spacing between columns into single blanks, so the comparison does
            // not depend on the layout.
            const QString total = text.section(QStringLiteral("TOTAL"), 1).section('\n', 0, 0);
            QCOMPARE(total.simplified(), QStringLiteral("9 R$ 1,000.00 R$ 45.50"));
        } else {
            QVERIFY(text.indexOf(QStringLiteral("Ana Lima")) <
                    text.indexOf(QStringLiteral("Bruno")));
            // Ana's grand total, 14.50 of commission and 3.00 of fee, here as formatted money
            // where the sheet has a bare number.
            QVERIFY(text.contains(QStringLiteral("R$ 17.50")));
            QVERIFY(!text.contains(QStringLiteral("TOTAL")));
        }
    }

    void theFileNames_data() {
        QTest::addColumn<bool>("neighborhood");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("name");
        QTest::newRow("summary sheet") << false << false << "resumo_20260317_1405.xlsx";
        QTest::newRow("summary PDF") << false << true << "resumo_20260317_1405.pdf";
        QTest::newRow("neighbourhood sheet") << true << false << "taxas_bairro_20260317_1405.xlsx";
        QTest::newRow("neighbourhood PDF") << true << true << "taxas_bairro_20260317_1405.pdf";
    }
    void theFileNames() {
        QFETCH(bool, neighborhood);
        QFETCH(bool, pdf);
        QFETCH(QString, name);
        Fixture f;
        QVERIFY(f.api.ready());
        QVERIFY(neighborhood ? f.loadNeighborhoods(neighborhoodAnswer())
                             : f.loadTotals(commissionAnswer(), feeAnswer()));
        QTemporaryDir saved;
        // The fake dialog answers with this path, as if the user had chosen it. The folder is
        // deleted when the test ends, so the file has to be read back before that.
        f.dialog.nextPath = saved.filePath(name);
        QCoro::Task<bool> exporting =
            neighborhood
                ? (pdf ? NeighborhoodExport::exportPdf(&f.neighborhood)
                       : NeighborhoodExport::exportExcel(&f.neighborhood))
                : (pdf ? TotalsExport::exportPdf(&f.totals) : TotalsExport::exportExcel(&f.totals));
        // True means that the file was saved. The fixture is declared earlier in the same scope,
        // so it outlives the task that points at its controller.
        QVERIFY(awaitTask(std::move(exporting)));
        QCOMPARE(f.dialog.asked.size(), 1);
        // The suggested name carries the clock's date and time: 17 March 2026 at 14:05 becomes
        // 20260317_1405.
        QCOMPARE(f.dialog.asked.first().suggestedName, name);
        QFile file(*f.dialog.nextPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Nobody picked a period, so the one in the PDF is the controller's own default: from the
        // first of the month to the day it was opened. For the sheet, the first data row is enough
        // to tell which report was written.
        if (pdf)
            QVERIFY(PdfText::read(bytes).contains(QStringLiteral("01/03/2026 a 17/03/2026")));
        else
            QCOMPARE(XlsxSheet::read(bytes).row(2, 1).first(),
                     neighborhood ? QStringLiteral("Sem bairro encontrado")
                                  : QStringLiteral("Ana Lima"));
        // A successful export shows no message.
        QVERIFY(f.snackbars.app.isEmpty());
    }

    void withoutRowsOnlySayingSo_data() {
        QTest::addColumn<bool>("neighborhood");
        QTest::addColumn<QString>("message");
        QTest::newRow("summary") << false << "Não há registros no período.";
        QTest::newRow("neighbourhoods")
            << true << "Não há pedidos delivery no período selecionado.";
    }
    void withoutRowsOnlySayingSo() {
        QFETCH(bool, neighborhood);
        QFETCH(QString, message);
        Fixture f;
        QVERIFY(f.api.ready());
        // Before any answer, and after one without rows.
        const auto exportBoth = [&](bool pdf) {
            // One call exports one format. The sheet is tried before anything was loaded and the
            // PDF after an empty answer, so both formats and both kinds of emptiness are met once.
            return awaitTask(neighborhood ? (pdf ? NeighborhoodExport::exportPdf(&f.neighborhood)
                                                 : NeighborhoodExport::exportExcel(&f.neighborhood))
                                          : (pdf ? TotalsExport::exportPdf(&f.totals)
                                                 : TotalsExport::exportExcel(&f.totals)));
        };
        QVERIFY(!exportBoth(false));
        const Json none{{"summary", Json::array()}};
        // An answer without rows, and even without its totals, still counts as a successful load;
        // only the export turns it down.
        QVERIFY(neighborhood ? f.loadNeighborhoods(none) : f.loadTotals(none, none));
        QVERIFY(!exportBoth(true));
        // One message for each refused export, with the same words whether nothing was loaded or
        // nothing was found.
        QCOMPARE(f.snackbars.app.size(), 2);
        for (const AppSnackbarRequest& shown : f.snackbars.app) {
            QCOMPARE(shown.title, QStringLiteral("Sem dados"));
            QCOMPARE(shown.message, message);
        }
        QVERIFY(f.dialog.asked.isEmpty());
    }

    void aFailureOnTheWay_data() {
        QTest::addColumn<bool>("neighborhood");
        QTest::addColumn<QString>("message");
        // The summary's error is its text alone; the neighbourhood report's says what failed.
        QTest::newRow("summary") << false << "Falha ao gerar o arquivo.";
        QTest::newRow("neighbourhoods")
            << true << "Não foi possível exportar: Falha ao gerar o arquivo.";
    }
    // A name longer than a spreadsheet cell holds: the writer gives nothing.
    void aFailureOnTheWay() {
        QFETCH(bool, neighborhood);
        QFETCH(QString, message);
        Fixture f;
        QVERIFY(f.api.ready());
        // A spreadsheet cell holds at most 32,767 characters, so 40,000 is well past the limit.
        const std::string tooLong(40000, 'a');
        if (neighborhood) {
            Json answer = neighborhoodAnswer();
            // Row 1 is "Centro". Row 0 has a null name and is shown under a fixed label, so it is
            // left alone.
            answer["summary"][1]["neighborhood"] = tooLong;
            QVERIFY(f.loadNeighborhoods(answer));
        } else {
            // The long name is put in the commission answer because that is the name the merge
            // keeps; in the fees it would be dropped in favour of "Ana Lima".
            QVERIFY(f.loadTotals(commissionAnswer(tooLong), feeAnswer()));
        }
        QVERIFY(!awaitTask(neighborhood ? NeighborhoodExport::exportExcel(&f.neighborhood)
                                        : TotalsExport::exportExcel(&f.totals)));
        // The file is built before the dialog opens, so the user is not asked for a place when
        // there is nothing to save.
        QVERIFY(f.dialog.asked.isEmpty());
        QCOMPARE(f.snackbars.app.size(), 1);
        QCOMPARE(f.snackbars.app.first().title, QStringLiteral("Erro"));
        QCOMPARE(f.snackbars.app.first().message, message);
    }
};

}  // namespace FeeSummaryExportsTest

// The test class is declared in a source file, so its generated .moc has to be included after it;
// without that its slots would have no meta-object and the program would not link.
QTEST_MAIN(FeeSummaryExportsTest::TestFeeSummaryExports)
#include "tst_fee_summary_exports.moc"
