/*
 * Checks how fiscal rows leave the program: as cell texts, a PDF page, a spreadsheet and a file
 * offered for saving. A case that needs rows has the controller load four scripted ones by setting
 * a date range, and must await that load before it builds an export. The export functions take the
 * controller itself, so the rows and the search text set on it decide what comes out. Two cases
 * lend a fake save dialog and then inspect what it was asked.
 */
#include <QtTest>

#include "features/fiscal/controllers/fiscal_report_controller.h"
#include "features/fiscal/domain/repositories/fiscal_report_repository.h"
#include "features/fiscal/domain/services/fiscal_report_service.h"
#include "features/fiscal/helpers/fiscal_report_export.h"
#include "features/fiscal/helpers/fiscal_report_texts.h"
#include "helper/export/spreadsheet_workbook.h"
#include "helper/export/spreadsheet_writer.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/fake_save_file_dialog.h"
#include "support/pdf_text.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/xlsx_sheet.h"
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"

namespace FiscalReportExportTest {

namespace {

// A sale through the counter, a failed delivery, a purchase without a supplier and a voided range.
const char* const rows = R"([
    {"id":1,"order_id":12,"status":"authorized","order_type":"pos","valor":12.5,
     "order_amount":12.5,"chave_acesso":"35260312345678000199650010000000121000000121",
     "protocolo":"135260000000012","serie":1,"created_at":"2026-03-02 10:11:12"},
    {"id":2,"order_id":40,"status":"failed","order_type":"delivery","valor":"30",
     "order_amount":30,"error_message":"Rejeição 778: NCM inexistente"},
    {"id":3,"tipo":"entrada","status":"completed","valor":99.9},
    {"id":4,"tipo":"inutilizacao","status":"inutilizada","modelo":"nfce","numero_inicial":10,
     "numero_final":20,"justificativa":"Falha de sequência no sistema"}
])";

// Members are built in the order they are declared: the repository takes its client from api, the
// service takes the repository and the controller takes the service. Moving api below them would
// use it before it exists.
struct Fixture {
    Fixture() : repository(api.client()), service(repository), controller(service) {}

    // The answer is scripted before the range is set, because setting the range is what sends the
    // request. The cases dereference controller.items(), so the task has to be awaited here first.
    void load() {
        api.backend().respond("GET", AppConstants::fiscalReportUri,
                              ScriptedResponse::json(200, {{"data", Json::parse(rows)}}));
        awaitTask(ended(controller.setDateRange(QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                                QDateTime(QDate(2026, 3, 15), QTime(10, 0)))));
    }

    ApiFixture api;
    RecordingSnackbarSink snackbars;
    FiscalReportRepository repository;
    FiscalReportService service;
    FiscalReportController controller;
};

}  // namespace

class TestFiscalReportExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theCellsFollowTheRowKind() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.load();
        const QList<FiscalReportItemModel>& items = *f.controller.items();
        using FiscalReportTexts::rowToCells;
        // The sale shows its order number 12, not its row id 1. The amount 12.5 is padded to
        // 12.50, and the missing error message still takes up the ninth cell as an empty text.
        QCOMPARE(rowToCells(items[0]),
                 (QStringList{"12", "2026-03-02 10:11:12", "Mesa/Balcão", "12.50", "Autorizada",
                              "35260312345678000199650010000000121000000121", "135260000000012",
                              "1", ""}));
        QCOMPARE(rowToCells(items[1]).at(2), QStringLiteral("Entrega"));
        QCOMPARE(rowToCells(items[1]).at(8), QStringLiteral("Rejeição 778: NCM inexistente"));
        // A purchase has no order number, so the first cell falls back to its kind and id. Without
        // a supplier name the third cell holds the general word.
        QCOMPARE(rowToCells(items[2]).mid(0, 4),
                 (QStringList{"Entrada #3", "", "Fornecedor", "99.90"}));
        // The model in capitals and the range 10-20 stand where a sale has its order type. No
        // amount was sent, hence 0.00, and the justification uses the cell that holds the error
        // message of a failed sale.
        QCOMPARE(rowToCells(items[3]),
                 (QStringList{"Inutilização #4", "", "NFCE nº 10-20", "0.00", "Inutilizada", "", "",
                              "", "Falha de sequência no sistema"}));
    }

    // The table holds every loaded row; the footer counts only what the search keeps.
    void thePdfListsEveryRowAndFootsTheSearch() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.load();
        // The search keeps the sale of order 12 and drops the failed order 40, which is why the
        // footer below expects one authorised, no failures and 12,50.
        f.controller.setSearchText(QStringLiteral("12"));
        const QByteArray pdf = awaitTask(FiscalReportExport::buildPdf(&f.controller));
        QVERIFY(pdf.startsWith("%PDF"));
        // The page as a picture, for a person to look at.
        QVERIFY(PdfText::savePicture(pdf, QStringLiteral("fiscal_report_pdf")));
        const QString shown = PdfText::read(pdf);
        // The text layer keeps the words of the footer, not its double blanks.
        QVERIFY(shown.simplified().contains(
            QStringLiteral("Autorizadas: 1 | Falhas: 0 | Total autorizado: R$ 12,50")));
        QVERIFY(shown.contains(QStringLiteral("Página 1 de 1")));
    }

    void theSheetHasStyledHeadersWidthsAndNumberCells() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.load();
        // The workbook is encoded and read back from its bytes, so the checks cover what the
        // writer produced and not just the workbook in memory.
        const XlsxSheet sheet = XlsxSheet::read(
            SpreadsheetWriter::encode(FiscalReportExport::buildWorkbook(f.controller)));
        const QList<double>& widths = sheet.widths;
        const auto& cells = sheet.cells;
        const auto& styles = sheet.styles;
        const QStringList headers = sheet.row(1, 9);
        QCOMPARE(headers, FiscalReportTexts::exportHeaders());
        QCOMPARE(widths.size(), 9);
        const QList<double> expected{10, 16, 12, 12, 16, 40, 20, 8, 30};
        // Widths may differ by less than one unit: 10.7 passes for 10, 11 does not. The index is
        // printed to tell which column failed.
        for (int i = 0; i < 9; ++i)
            QVERIFY2(qAbs(widths[i] - expected[i]) < 1, qPrintable(QString::number(i)));
        // The amount is a number cell; its neighbours are text.
        QCOMPARE(cells.value(QStringLiteral("D2")).first, QString());
        QCOMPARE(cells.value(QStringLiteral("D2")).second.toDouble(), 12.5);
        // This amount was sent as the text "30" and still reads as the number 30.
        QCOMPARE(cells.value(QStringLiteral("D3")).second.toDouble(), 30.0);
        QCOMPARE(cells.value(QStringLiteral("C2")),
                 qMakePair(QStringLiteral("s"), QStringLiteral("Mesa/Balcão")));
        QVERIFY(styles.value(QStringLiteral("A1")) != styles.value(QStringLiteral("A2")));
        QVERIFY(sheet.stylesXml.contains("FF283593"));
        QVERIFY(sheet.stylesXml.contains("<b/>"));
    }

    void nothingLoadedExportsNothing() {
        Fixture f;
        QVERIFY(f.api.ready());
        FakeSaveFileDialog dialog;
        // The lease needs a name: a temporary would be destroyed at the end of this statement,
        // before the export runs.
        const Get::Lease lease = Get::lend<SaveFileDialog>(dialog);
        // With nothing loaded the export reports false, shows one message and never gets as far as
        // asking for a file name.
        QVERIFY(!awaitTask(FiscalReportExport::exportExcel(&f.controller)));
        QCOMPARE(f.snackbars.app.size(), 1);
        QCOMPARE(f.snackbars.app.first().title, QStringLiteral("Sem dados"));
        QCOMPARE(f.snackbars.app.first().message,
                 QStringLiteral("Não há notas fiscais pra exportar com esse filtro."));
        QVERIFY(dialog.asked.isEmpty());
    }

    void theFileIsOfferedUnderItsTimedName() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.load();
        // A fixed moment makes the name predictable: 18:07:30 becomes 1807, without the seconds.
        Clock::set(QDateTime(QDate(2026, 3, 15), QTime(18, 7, 30)));
        FakeSaveFileDialog dialog;
        const Get::Lease lease = Get::lend<SaveFileDialog>(dialog);
        QVERIFY(awaitTask(FiscalReportExport::exportPdf(&f.controller)));
        Clock::reset();
        QCOMPARE(dialog.asked.size(), 1);
        QCOMPARE(dialog.asked.first().suggestedName,
                 QStringLiteral("relatorio_fiscal_20260315_1807.pdf"));
    }
};

}  // namespace FiscalReportExportTest

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the meta-object code is missing at link time.
QTEST_MAIN(FiscalReportExportTest::TestFiscalReportExport)
#include "tst_fiscal_report_export.moc"
