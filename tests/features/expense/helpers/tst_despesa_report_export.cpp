/*
 * Checks the expense export on two levels. The first tests feed parsed rows straight to the
 * functions that build cells, footer lines and the workbook. The others run a whole export: the
 * controller reads from the in-memory back end double, the file is written and offered through a
 * fake save dialog, and the saved copy is opened and read back. Such a test sets the dialog's
 * nextPath, and where needed the clock, period or selection, before it starts the export.
 */
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "features/caixa/domain/repositories/caixa_report_repository.h"
#include "features/expense/controllers/despesa_report_controller.h"
#include "features/expense/domain/repositories/despesa_report_repository.h"
#include "features/expense/expense_backend_double.h"
#include "features/expense/helpers/despesa_report_export.h"
#include "helper/export/spreadsheet_workbook.h"
#include "helper/export/spreadsheet_writer.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/fake_save_file_dialog.h"
#include "support/pdf_text.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/temporary_folder.h"
#include "support/xlsx_sheet.h"
#include "util/clock.h"
#include "util/json.h"

namespace DespesaReportExportTest {

namespace {

// A discount of an order, a withdrawal without order or flag, a sale cancelled without refund
// that does not count, and a row with nothing at all.
const char* const exportRows = R"([
    {"uid":"d1","kind":"discount_on_product","amount":12.5,"order_id":4411,
     "description":"Desconto na pizza","created_at":"2025-06-30T14:05:00Z","counts_in_total":true},
    {"uid":"s1","kind":"sangria","amount":150,"description":"Depósito",
     "created_at":"2025-06-29 21:40:00"},
    {"uid":"c1","kind":"cancelado_sem_estorno","amount":89.9,"order_id":4420,
     "created_at":"ontem","counts_in_total":false},
    {}])";

// Indexes follow the literal: 0 is d1, 1 is s1, 2 is c1 and 3 the empty record; the cell and sheet
// tests rely on this order.
QList<DespesaItem> rows() {
    QList<DespesaItem> out;
    for (const Json& row : Json::parse(exportRows)) out.append(DespesaItem::fromJson(row));
    return out;
}

// Both filter dates are fixed at 29 June 2025 whatever created_at says, because the double filters
// by these dates and "ontem" is not one. The row starts without a session, so a request for
// sessions skips it until a test sets one.
ExpenseBackendDouble::Row doubled(const Json& item) {
    return {item, QDate(2025, 6, 29), QDate(2025, 6, 29), std::nullopt};
}

struct Fixture {
    // Members are initialised in declaration order, and each step uses an earlier one: the double
    // and both repositories need api, and the controller needs both repositories. Keep the
    // declarations in that order.
    Fixture()
        : expenses(ExpenseBackendDouble::install(api.backend())),
          repository(api.client()),
          caixaReports(api.client()),
          controller(repository, caixaReports, QDateTime(QDate(2025, 6, 30), QTime(18, 0))) {
        for (const Json& row : Json::parse(exportRows)) expenses->rows.append(doubled(row));
    }
    QString savedPdfText() {
        // Needs nextPath set beforehand. A file that cannot be opened gives an empty string, on
        // which the checks for expected text then fail.
        QFile saved(*dialog.nextPath);
        return saved.open(QIODevice::ReadOnly) ? PdfText::read(saved.readAll()) : QString();
    }
    ApiFixture api;
    RecordingSnackbarSink snackbars;
    std::shared_ptr<ExpenseBackendDouble::State> expenses;
    DespesaReportRepository repository;
    CaixaReportRepository caixaReports;
    DespesaReportController controller;
    FakeSaveFileDialog dialog;
    // Puts the fake in place of the real save dialog. Declared after dialog, the lease is
    // destroyed first, while the object it lends still exists.
    Get::Lease lease = Get::lend<SaveFileDialog>(dialog);
    QTemporaryDir saveFolder;
};

}  // namespace

class TestDespesaReportExport final : public QObject {
    Q_OBJECT

    // The exports write their files to the temporary folder before they are saved.
    TemporaryFolder _temporary;

private Q_SLOTS:
    void initTestCase() { ProgramAssets::installTexts(); }
    // Runs after every test function, even a failed one, so a clock set in one test does not carry
    // over into the next.
    void cleanup() { Clock::reset(); }

    // A row without its flag counts, as the list shows it: "Sim"; only an explicit false is
    // "Não". The date is the back end's text, unread.
    void eachCellIsWrittenByItsRule() {
        const QList<DespesaItem> all = rows();
        QCOMPARE(DespesaReportExport::headers(),
                 (QStringList{"Tipo", "Data/Hora", "Pedido #", "Descrição", "Valor (R$)",
                              "Soma no total?"}));
        QCOMPARE(DespesaReportExport::pdfCells(all[0]),
                 (QStringList{"Desconto no produto", "2025-06-30T14:05:00Z", "4411",
                              "Desconto na pizza", "12.50", "Sim"}));
        QCOMPARE(DespesaReportExport::pdfCells(all[1]),
                 (QStringList{"Sangria", "2025-06-29 21:40:00", "", "Depósito", "150.00", "Sim"}));
        QCOMPARE(DespesaReportExport::pdfCells(all[2]).mid(1),
                 (QStringList{"ontem", "4420", "", "89.90", "Não"}));
        // With every field missing, the amount still prints as 0.00 and the flag as counting,
        // while the other cells stay empty.
        QCOMPARE(DespesaReportExport::pdfCells(all[3]),
                 (QStringList{"", "", "", "", "0.00", "Sim"}));
    }

    // The whole filter carries the back end's totals, the informative one only above 0; picked
    // rows carry the sum of those of them that count, and no informative line.
    void theFooterFollowsWhatIsExported_data() {
        QTest::addColumn<bool>("onlySelected");
        QTest::addColumn<double>("informative");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("the filter with an informative total")
            << false << 89.9
            << QStringList{"Total de despesas: 1,520.35",
                           "Cancelado sem estorno (não somado): 89.90"};
        QTest::newRow("the filter without one") << false << 0.0
                                                << QStringList{"Total de despesas: 1,520.35"};
        // 12.5 + 150 = 162.50: the empty row adds 0 and the cancelled one is flagged as not
        // counting. The 1,520.35 and 89.9 passed in must not show.
        QTest::newRow("picked rows") << true << 89.9
                                     << QStringList{"Total de despesas: 162.50"};
    }
    void theFooterFollowsWhatIsExported() {
        QFETCH(bool, onlySelected);
        QFETCH(double, informative);
        QFETCH(QStringList, lines);
        QCOMPARE(DespesaReportExport::footerLines(rows(), onlySelected, 1520.35, informative),
                 lines);
    }

    void theSheetHasItsHeadersWidthsAndNumbers() {
        const XlsxSheet sheet =
            XlsxSheet::read(SpreadsheetWriter::encode(DespesaReportExport::buildWorkbook(rows())));
        QCOMPARE(sheet.row(1, 6), DespesaReportExport::headers());
        const QList<double> widths{22, 18, 10, 30, 14, 14};
        QCOMPARE(sheet.widths.size(), 6);
        // Widths may differ from the list by less than one unit; the message gives the zero-based
        // index of a column that does not fit.
        for (int i = 0; i < 6; ++i)
            QVERIFY2(qAbs(sheet.widths[i] - widths[i]) < 1, qPrintable(QString::number(i)));
        QVERIFY(sheet.stylesXml.contains("FFC62828"));
        QVERIFY(sheet.stylesXml.contains("FFFFFFFF"));
        // Sheet row 1 holds the headers, so index n of rows() is on sheet row n + 2. The amount is
        // kept as the number 12.5, where the PDF cell has the text "12.50".
        QCOMPARE(sheet.row(2, 6), (QStringList{"Desconto no produto", "2025-06-30T14:05:00Z",
                                               "4411", "Desconto na pizza", "12.5", "Sim"}));
        // The order is an integer cell, the amount a number; an absent order an empty cell.
        QCOMPARE(sheet.cells.value("C2"), qMakePair(QString(), QStringLiteral("4411")));
        QCOMPARE(sheet.cells.value("E3"), qMakePair(QString(), QStringLiteral("150")));
        QCOMPARE(sheet.cells.value("C3"), qMakePair(QString(), QString()));
        QCOMPARE(sheet.cells.value("F4").second, QStringLiteral("Não"));
        QCOMPARE(sheet.row(5, 6), (QStringList{"", "", "", "", "0", "Sim"}));
    }

    // The whole road against the double: the rows read, the file written under its timed name
    // and offered, then read back.
    void theSpreadsheetIsOffered() {
        Fixture f;
        QVERIFY(f.api.ready());
        // The suggested name takes its stamp from Clock: 1 July 2025 at 09:07 gives 20250701_0907.
        Clock::set(QDateTime(QDate(2025, 7, 1), QTime(9, 7)));
        f.dialog.nextPath = f.saveFolder.filePath(QStringLiteral("despesas.xlsx"));
        QVERIFY(awaitTask(DespesaReportExport::exportExcel(&f.controller)));
        QCOMPARE(f.dialog.asked.size(), 1);
        QCOMPARE(f.dialog.asked.first().suggestedName,
                 QStringLiteral("despesas_20250701_0907.xlsx"));
        QVERIFY(QFile::exists(QDir(QDir::tempPath()).filePath("despesas_20250701_0907.xlsx")));
        QFile saved(*f.dialog.nextPath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const XlsxSheet sheet = XlsxSheet::read(saved.readAll());
        QCOMPARE(sheet.row(3, 6), (QStringList{"Sangria", "2025-06-29 21:40:00", "", "Depósito",
                                               "150", "Sim"}));
        QVERIFY(f.api.settle());
    }

    // The whole filter: the period as the subtitle, the back end's totals under the table.
    void thePdfOfTheFilterCarriesTheServersTotals() {
        Fixture f;
        QVERIFY(f.api.ready());
        // Awaited before the export starts, so that the subtitle and the totals belong to June.
        // The doubled rows are dated 29 June and stay inside the range.
        awaitTask(ended(f.controller.setDateRange(QDateTime(QDate(2025, 6, 1), QTime(0, 0)),
                                                  QDateTime(QDate(2025, 6, 30), QTime(0, 0)))));
        f.dialog.nextPath = f.saveFolder.filePath(QStringLiteral("despesas.pdf"));
        QVERIFY(awaitTask(DespesaReportExport::exportPdf(&f.controller)));
        const QString text = f.savedPdfText();
        QVERIFY(text.contains(QStringLiteral("Relatório de Despesas")));
        QVERIFY(text.contains(QStringLiteral("01/06/2025 a 30/06/2025")));
        // The double adds 12.5 + 150 and keeps the 89.90 of the cancelled sale apart. The fourth
        // record has no kind, so the double's filter by kind leaves it out.
        QVERIFY(text.contains(QStringLiteral("Total de despesas: 162.50")));
        QVERIFY(text.contains(QStringLiteral("Cancelado sem estorno (não somado): 89.90")));
        QVERIFY(text.contains(QStringLiteral("Desconto na pizza")));
        QVERIFY(text.contains(QStringLiteral("Página 1 de 1")));
        QFile saved(*f.dialog.nextPath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(PdfText::savePicture(saved.readAll(), QStringLiteral("expense_report_pdf")));
        QVERIFY(f.api.settle());
    }

    // Picked rows: only those, with the total of those of them that count; sessions chosen still
    // show the period in the subtitle.
    void thePdfOfPickedRowsCarriesTheirTotal() {
        Fixture f;
        QVERIFY(f.api.ready());
        // Once a request names sessions, the double returns only rows that belong to one of them,
        // so without this the list for session 4 would be empty.
        for (ExpenseBackendDouble::Row& row : f.expenses->rows) row.sessionId = 4;
        f.controller.toggleCaixaSession(CaixaSessionModel{.id = 4});
        QVERIFY(f.api.settle());
        f.controller.toggleSelectionMode();
        f.controller.toggleUidSelected(QStringLiteral("s1"));
        // c1 is picked although it does not count, so the total must be 150.00 and not 239.90.
        f.controller.toggleUidSelected(QStringLiteral("c1"));
        f.dialog.nextPath = f.saveFolder.filePath(QStringLiteral("despesas.pdf"));
        QVERIFY(awaitTask(DespesaReportExport::exportPdf(&f.controller)));
        const QString text = f.savedPdfText();
        // This test sets no range: the end is the day handed to the controller in the fixture, and
        // the start is the controller's own.
        QVERIFY(text.contains(QStringLiteral("01/01/2020 a 30/06/2025")));
        QVERIFY(text.contains(QStringLiteral("Total de despesas: 150.00")));
        QVERIFY(!text.contains(QStringLiteral("não somado")));
        QVERIFY(text.contains(QStringLiteral("Depósito")));
        QVERIFY(!text.contains(QStringLiteral("Desconto na pizza")));
        QVERIFY(f.api.settle());
    }

    // Nothing to export says so and offers nothing; a failed save says why.
    void failuresAreShown() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.controller.toggleSelectionMode();
        // A picked uid that matches no row leaves the export empty although the filter itself has
        // rows.
        f.controller.toggleUidSelected(QStringLiteral("not-there"));
        QVERIFY(!awaitTask(DespesaReportExport::exportExcel(&f.controller)));
        QCOMPARE(f.snackbars.app.size(), 1);
        QCOMPARE(f.snackbars.app.first().title, QStringLiteral("Sem dados"));
        QCOMPARE(f.snackbars.app.first().message,
                 QStringLiteral("Não há despesas pra exportar com esse filtro/seleção."));
        QVERIFY(f.dialog.asked.isEmpty());

        // With the selection gone the export covers the whole filter again, so the second attempt
        // gets past the no-data message and fails at the save, whose parent folders do not exist.
        f.controller.clearSelection();
        f.dialog.nextPath = f.saveFolder.filePath(QStringLiteral("missing/folder/despesas.pdf"));
        QVERIFY(!awaitTask(DespesaReportExport::exportPdf(&f.controller)));
        QCOMPARE(f.snackbars.app.size(), 2);
        QCOMPARE(f.snackbars.app.last().title, QStringLiteral("Erro"));
        // Only the fixed start is compared; the reason that follows it is left open.
        QVERIFY(f.snackbars.app.last().message.startsWith(
            QStringLiteral("Não foi possível exportar: ")));
        QVERIFY(f.api.settle());
    }
};

}  // namespace DespesaReportExportTest

// Unlike the guiless runner, QTEST_MAIN can create a GUI application object, which Qt needs for
// drawing text with fonts.
QTEST_MAIN(DespesaReportExportTest::TestDespesaReportExport)
#include "tst_despesa_report_export.moc"
