/*
 * Checks the commission and service-fee exports from the back end's summary to the finished file.
 * The first tests build a workbook or PDF straight from a summary and read the bytes back; the
 * later ones load a controller through a scripted back end, run the whole export and look at what
 * the save dialog and the snackbars were given. Both kinds share the export code and differ in a
 * StaffEarningLook and in the name of the total's key, so most tests run once for each. Clock,
 * injected objects and TMPDIR are process-wide, so whatever a test changes there must be put back.
 */
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "features/commission/controllers/commission_controller.h"
#include "features/commission/domain/repositories/commission_repository.h"
#include "features/reports/helpers/staff_earning_export.h"
#include "features/reports/helpers/staff_earning_look.h"
#include "features/service_fee/controllers/service_fee_controller.h"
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

namespace StaffEarningExportTest {

namespace {

// Two lines whose amounts the back end's totals do not add up to: the TOTAL row must take the
// totals, and sum only the tables and the sales.
Json summaryAnswer(const char* totalKey) {
    // The key of the total is a parameter because each kind names it differently. Amounts come as
    // texts in some places and as numbers in others, and Bruno has no role, so the parser meets
    // each of these forms.
    return Json{
        {"totals", {{"pending_amount", "100.00"}, {"paid_amount", "50.00"}, {totalKey, "150.00"}}},
        {"date_from", "2025-03-01"},
        {"date_to", "2025-03-15"},
        {"summary",
         {{{"employee_id", 2},
           {"employee_name", "Ana Lima"},
           {"role_name", "Garçom"},
           {"total_orders", 3},
           {"total_order_value", "300.10"},
           {"pending_amount", "15.00"},
           {"paid_amount", 0},
           {totalKey, "15.00"}},
          {{"employee_id", 9},
           {"employee_name", "Bruno"},
           {"total_orders", 2},
           {"total_order_value", 199.95},
           {"pending_amount", "0"},
           {"paid_amount", "10.50"},
           {totalKey, "10.50"}}}}};
}

// The same key has to be used for writing the answer and for reading it, or the totals would not
// be found.
StaffEarningSummaryResponse summary(bool fee) {
    const char* key = fee ? "total_fee" : "total_commission";
    return StaffEarningSummaryResponse::fromJson(summaryAnswer(key), key);
}

// Hands out a reference because the export functions take the address of the look.
const StaffEarningLook& lookOf(bool fee) {
    return fee ? StaffEarningLook::serviceFee() : StaffEarningLook::commission();
}

// The system temporary folder (TMPDIR) pointed at a plain file while this lives: no file can be
// written into it.
struct TemporaryFolderIsAFile final {
    // The members are initialised before this body runs, so the folder is still created in the
    // real temporary folder and the old TMPDIR is already saved when the variable changes.
    TemporaryFolderIsAFile() : saved(qgetenv("TMPDIR")) {
        const QString path = dir.filePath(QStringLiteral("arquivo"));
        QFile file(path);
        made = file.open(QIODevice::WriteOnly) && file.write("x") == 1;
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    // Runs before the members are destroyed, so TMPDIR no longer points into the folder when that
    // is removed.
    ~TemporaryFolderIsAFile() { qputenv("TMPDIR", saved); }
    Q_DISABLE_COPY_MOVE(TemporaryFolderIsAFile)

    QTemporaryDir dir;
    QByteArray saved;
    // Tells whether the file really exists. The constructor cannot fail the test itself, so the
    // test has to verify this before it relies on the blocked folder.
    bool made = false;
};

// Both kinds' controllers over the test's back end, their period 1 to 15 March 2025.
struct Fixture {
    // The clock must be set before the controllers are built: no test gives them a period, and
    // 01/03/2025 to 15/03/2025 is the month up to this moment. The 20250315_1830 in the file names
    // is the same moment.
    Fixture() {
        Clock::set(QDateTime(QDate(2025, 3, 15), QTime(18, 30)));
        commissions = std::make_unique<CommissionController>(commissionRepository);
        fees = std::make_unique<ServiceFeeController>(feeRepository);
    }
    // A destructor's body runs before the members go, so requests still under way finish while the
    // controllers and repositories exist.
    ~Fixture() { api.settle(); }

    StaffEarningReport& report(bool fee) {
        // Both branches of the conditional need one type; casting the first to the base lets the
        // second convert to it.
        return fee ? static_cast<StaffEarningReport&>(*fees) : *commissions;
    }
    // The report's summary, answered with `answer`.
    bool load(bool fee, const Json& answer) {
        // The answer has to be scripted before the fetch starts, since the request goes out during
        // the await.
        api.backend().respond(
            "GET", fee ? AppConstants::serviceFeesSummaryUri : AppConstants::commissionsSummaryUri,
            ScriptedResponse::json(200, answer));
        awaitTask(report(fee).fetchSummary());
        // False when no summary arrived, so callers wrap the call in QVERIFY instead of exporting
        // nothing unnoticed.
        return report(fee).summaryResponse().has_value();
    }

    // The order of the members is the order they are built in: the repositories need the client,
    // and the controllers the repositories. Destruction runs the other way round.
    ApiFixture api;
    RecordingSnackbarSink snackbars;
    CommissionRepository commissionRepository{api.client()};
    ServiceFeeRepository feeRepository{api.client()};
    std::unique_ptr<CommissionController> commissions;
    std::unique_ptr<ServiceFeeController> fees;
    FakeSaveFileDialog dialog;
    // The export is not passed a dialog, so the fake one is lent to the registry. Declared after
    // the dialog, the lease ends before the dialog is destroyed.
    Get::Lease lease = Get::lend<SaveFileDialog>(dialog);
};

}  // namespace

// The commission and service-fee exports read back as the accountant gets them: the sheet's
// headers, widths and cells, the PDF's words, and the road from the report to the saved file.
class TestStaffEarningExport final : public QObject {
    Q_OBJECT

    // The exports write their files to the temporary folder before they are saved.
    TemporaryFolder _temporary;

private Q_SLOTS:
    // Once for the whole class is enough, as the cleanup after each test does not undo it by name;
    // the money format, in contrast, is installed anew each time.
    void initTestCase() { ProgramAssets::installTexts(); }
    // Runs before every data row, because cleanup resets the registry after each one.
    void init() {
        installSplashConfig(moneyConfig(QStringLiteral("R$"), QStringLiteral("left"), 2));
    }
    // A test's Fixture is a local object, so it has settled its requests and ended its lease
    // before this reset comes.
    void cleanup() {
        Get::reset();
        Clock::reset();
    }

    void theSheetOfEachKind_data() {
        QTest::addColumn<bool>("fee");
        QTest::addColumn<QString>("fill");
        QTest::addColumn<QString>("firstHeader");
        QTest::addColumn<QString>("lastHeader");
        QTest::newRow("commission") << false << "FF7B1FA2"
                                    << "Funcionário"
                                    << "Total comissão (R$)";
        QTest::newRow("service fee") << true << "FF00796B"
                                     << "Garçom"
                                     << "Total (R$)";
    }
    void theSheetOfEachKind() {
        QFETCH(bool, fee);
        QFETCH(QString, fill);
        QFETCH(QString, firstHeader);
        QFETCH(QString, lastHeader);
        // The workbook is encoded and then read back, so the checks below see what stands in the
        // file and not what the builder meant to write.
        const QByteArray xlsx = SpreadsheetWriter::encode(
            StaffEarningExport::buildWorkbook(lookOf(fee), summary(fee)));
        const XlsxSheet sheet = XlsxSheet::read(xlsx);
        QCOMPARE(XlsxSheet::sheetNames(xlsx), QStringList{QStringLiteral("Sheet1")});
        QCOMPARE(sheet.row(1, 7), lookOf(fee).exportHeaders);
        QCOMPARE(sheet.row(1, 7).first(), firstHeader);
        QCOMPARE(sheet.row(1, 7).last(), lastHeader);
        // First, middle and last of the seven header cells stand for the whole row.
        for (const char* header : {"A1", "D1", "G1"}) {
            const XlsxSheet::Look look = sheet.look(QLatin1String(header));
            QVERIFY2(look.bold, header);
            // Colours are eight hex digits with the opacity first, so this is opaque white.
            QCOMPARE(look.fontRgb, QStringLiteral("FFFFFFFF"));
            QCOMPARE(look.fillRgb, fill);
        }
        // The first line of data shows that the header's look ends with its row.
        QVERIFY(!sheet.look(QStringLiteral("A2")).bold);
        // 18 characters, as the file writes a width (with the cell's padding).
        QCOMPARE(sheet.widths.size(), 7);
        for (double width : sheet.widths)
            QVERIFY2(qAbs(width - 18) < 1, qPrintable(QString::number(width)));
        // Names are texts, the tables whole numbers and the amounts numbers with their cents.
        QCOMPARE(sheet.cells.value("A2"),
                 qMakePair(QStringLiteral("s"), QStringLiteral("Ana Lima")));
        // A cell is a pair of type and raw text. The type "s" marks a text, and an empty type a
        // number, which a spreadsheet can add up.
        QCOMPARE(sheet.cells.value("C2"), qMakePair(QString(), QStringLiteral("3")));
        QCOMPARE(sheet.cells.value("D2").first, QString());
        // Amounts are compared as numbers, since the file may spell 300.10 as 300.1.
        QCOMPARE(sheet.cells.value("D2").second.toDouble(), 300.1);
        QCOMPARE(sheet.cells.value("F2"), qMakePair(QString(), QStringLiteral("0")));
        QCOMPARE(sheet.cells.value("D3").second.toDouble(), 199.95);
        QCOMPARE(sheet.cells.value("G3").second.toDouble(), 10.5);
        // The role missing from Bruno's line leaves an empty cell and does not shift the columns
        // after it.
        QVERIFY(sheet.cells.value("B3").second.isEmpty());
        // The TOTAL row: tables and sales over the lines, the amounts the back end's.
        QCOMPARE(sheet.cells.value("A4").second, QStringLiteral("TOTAL"));
        // 3 + 2 tables, and below it 300.10 + 199.95 = 500.05 in sales.
        QCOMPARE(sheet.cells.value("C4"), qMakePair(QString(), QStringLiteral("5")));
        QCOMPARE(sheet.cells.value("D4").second.toDouble(), 500.05);
        // The lines would give 15.00 pending, 10.50 paid and 25.50 in total, so 100, 50 and 150
        // can only come from the totals.
        QCOMPARE(sheet.cells.value("E4").second.toDouble(), 100.0);
        QCOMPARE(sheet.cells.value("F4").second.toDouble(), 50.0);
        QCOMPARE(sheet.cells.value("G4").second.toDouble(), 150.0);
        // Nothing may follow the TOTAL row, which is the fourth: one header and two lines stand
        // above it.
        QVERIFY(!sheet.cells.contains("A5"));
    }

    void thePdfOfEachKind_data() {
        QTest::addColumn<bool>("fee");
        QTest::addColumn<QString>("title");
        QTest::newRow("commission") << false << "Relatório de Comissões";
        QTest::newRow("service fee") << true << "Relatório de Taxa de Serviço (10%)";
    }
    void thePdfOfEachKind() {
        QFETCH(bool, fee);
        QFETCH(QString, title);
        // The period is handed in as a finished text here; the export test below checks that it is
        // taken from the controller.
        const QByteArray pdf = awaitTask(StaffEarningExport::buildPdf(
            lookOf(fee), summary(fee), QStringLiteral("01/03/2025 a 15/03/2025")));
        // Keeps a picture for each kind under its own name, so the second row does not overwrite
        // the first.
        QVERIFY(PdfText::savePicture(
            pdf, QStringLiteral("staff_earning_pdf_%1").arg(fee ? "service_fee" : "commission")));
        const QString text = PdfText::read(pdf);
        QVERIFY2(text.contains(title), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("01/03/2025 a 15/03/2025")));
        QVERIFY(text.contains(QStringLiteral("Ana Lima")));
        QVERIFY(text.contains(QStringLiteral("R$ 300.10")));
        // The TOTAL line as one row of the table.
        const QString totalLine = text.section(QStringLiteral("TOTAL"), 1).section('\n', 0, 0);
        // The line is what follows the first "TOTAL" up to the line break. The search heeds case,
        // so a header such as "Total (R$)" does not match. The empty role leaves only blanks,
        // which simplified() folds, so the 5 comes first.
        QVERIFY2(
            totalLine.simplified() == QStringLiteral("5 R$ 500.05 R$ 100.00 R$ 50.00 R$ 150.00"),
            qPrintable(totalLine));
    }

    void theExportOffersItsFileUnderItsKindsName_data() {
        QTest::addColumn<bool>("fee");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("name");
        QTest::newRow("commission sheet") << false << false << "comissoes_20250315_1830.xlsx";
        QTest::newRow("commission PDF") << false << true << "comissoes_20250315_1830.pdf";
        QTest::newRow("service-fee sheet") << true << false << "taxa_servico_20250315_1830.xlsx";
        QTest::newRow("service-fee PDF") << true << true << "taxa_servico_20250315_1830.pdf";
    }
    void theExportOffersItsFileUnderItsKindsName() {
        QFETCH(bool, fee);
        QFETCH(bool, pdf);
        QFETCH(QString, name);
        Fixture f;
        QVERIFY(f.api.ready());
        QVERIFY(f.load(fee, summaryAnswer(fee ? "total_fee" : "total_commission")));
        QTemporaryDir saved;
        // The fake dialog answers with this path, as if the user had chosen it.
        f.dialog.nextPath = saved.filePath(name);
        const StaffEarningReport& report = f.report(fee);
        // The task works with pointers to the look and the report, so both must live until it
        // ends; awaiting it within this scope sees to that.
        QVERIFY(awaitTask(pdf ? StaffEarningExport::exportPdf(&lookOf(fee), &report)
                              : StaffEarningExport::exportExcel(&lookOf(fee), &report)));
        QCOMPARE(f.dialog.asked.size(), 1);
        QCOMPARE(f.dialog.asked.first().suggestedName, name);
        // Opening the chosen path proves that the export put its file there and did not merely
        // suggest a name.
        QFile file(*f.dialog.nextPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (pdf) {
            // The subtitle is the controller's period.
            QVERIFY(PdfText::read(bytes).contains(QStringLiteral("01/03/2025 a 15/03/2025")));
        } else {
            // Row 3 is the second line, below the header and Ana. The cell for the missing role
            // counts as an empty text.
            QCOMPARE(XlsxSheet::read(bytes).row(3, 3), (QStringList{"Bruno", "", "2"}));
        }
        QVERIFY(f.snackbars.app.isEmpty());
    }

    void anEmptySummaryOnlySaysSo_data() {
        QTest::addColumn<bool>("fee");
        QTest::addColumn<QString>("message");
        QTest::newRow("commission") << false << "Não há comissões no período selecionado.";
        QTest::newRow("service fee") << true << "Não há registros no período selecionado.";
    }
    void anEmptySummaryOnlySaysSo() {
        QFETCH(bool, fee);
        QFETCH(QString, message);
        Fixture f;
        QVERIFY(f.api.ready());
        // The controller has fetched nothing yet, so the first export meets a report without a
        // response and the second one a response without lines. Both must end the same way.
        const StaffEarningReport& report = f.report(fee);
        // Before any summary, and with a summary of no line.
        QVERIFY(!awaitTask(StaffEarningExport::exportExcel(&lookOf(fee), &report)));
        QVERIFY(f.load(fee, Json{{"totals", {{"pending_amount", 0}}}, {"summary", Json::array()}}));
        QVERIFY(!awaitTask(StaffEarningExport::exportPdf(&lookOf(fee), &report)));
        // One message for each of the two attempts.
        QCOMPARE(f.snackbars.app.size(), 2);
        for (const AppSnackbarRequest& shown : f.snackbars.app) {
            QCOMPARE(shown.title, QStringLiteral("Sem dados"));
            QCOMPARE(shown.message, message);
        }
        // The empty case is settled before the dialog, so the user is not asked where to save a
        // file that will not exist.
        QVERIFY(f.dialog.asked.isEmpty());
    }

    void aFailureOnTheWayIsTheExportsError_data() {
        QTest::addColumn<bool>("longName");
        QTest::addColumn<QString>("message");
        // The spreadsheet cannot hold a text longer than its cells take.
        QTest::newRow("a name no cell holds")
            << true << "Não foi possível exportar: Falha ao gerar o arquivo.";
        QTest::newRow("a folder that is a file") << false << "";
    }
    // Whatever fails while the file is built or written is the export's "Erro", and nothing is
    // offered.
    void aFailureOnTheWayIsTheExportsError() {
        QFETCH(bool, longName);
        QFETCH(QString, message);
        Fixture f;
        QVERIFY(f.api.ready());
        Json answer = summaryAnswer("total_commission");
        // 40000 characters exceed the 32767 that a cell of an XLSX file can hold, so the workbook
        // cannot be written.
        if (longName) answer["summary"][0]["employee_name"] = std::string(40000, 'a');
        QVERIFY(f.load(false, answer));
        // Starts as true so that the check below passes only if the export really answered false.
        bool offered = true;
        {
            // The inner block limits how long TMPDIR is blocked, and the optional leaves the
            // folder alone in the row with the long name. By the time the results are checked the
            // old value is back.
            std::optional<TemporaryFolderIsAFile> blocked;
            if (!longName) {
                // Blocked only after the summary has loaded, so that the export is the step that
                // fails.
                blocked.emplace();
                QVERIFY(blocked->made);
            }
            offered = awaitTask(
                StaffEarningExport::exportExcel(&StaffEarningLook::commission(), &f.report(false)));
        }
        QVERIFY(!offered);
        QVERIFY(f.dialog.asked.isEmpty());
        QCOMPARE(f.snackbars.app.size(), 1);
        QCOMPARE(f.snackbars.app.first().title, QStringLiteral("Erro"));
        // An empty expectation marks the row whose reason is not fixed here; for it only the start
        // of the message is compared.
        if (!message.isEmpty())
            QCOMPARE(f.snackbars.app.first().message, message);
        else
            QVERIFY(f.snackbars.app.first().message.startsWith(
                QStringLiteral("Não foi possível exportar: ")));
    }
};

}  // namespace StaffEarningExportTest

// Starts a GUI application where one is linked, unlike the guiless variant with its plain core
// application; Qt's fonts and painting, as a PDF may need them, do not work without it.
QTEST_MAIN(StaffEarningExportTest::TestStaffEarningExport)
#include "tst_staff_earning_export.moc"
