/*
 * Checks how orders become the rows of an exported sheet or PDF, from the wording of a single cell
 * to the saved file. Four sample orders in one JSON text feed everything: the text, sheet and PDF
 * tests parse them directly, while the last test serves them from a scripted back end. There the
 * export fetches its own rows through the controller, so no load comes first. It then asks a fake
 * dialog for the path, or leaves a message with the recording sink when no rows came.
 */
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "features/reports/controllers/order_report_controller.h"
#include "features/reports/domain/repositories/order_report_repository.h"
#include "features/reports/helpers/order_report_export.h"
#include "features/reports/helpers/order_report_texts.h"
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
#include "util/app_constants.h"
#include "util/clock.h"
#include "util/json.h"

namespace OrderReportExportTest {

namespace {

// A table order, a guest delivery, an order of the restaurant's app that is also a guest's, and a
// row with nothing but its number.
const char* const exportRows = R"({"orders":[
    {"order_id":901,"created_at":"2026-03-10 12:31","order_type":"pos","table_number":12,
     "customer_name":"Ana Souza","employee_name":"João","items":"2x Pizza Calabresa",
     "order_status":"delivered","payment_status":"paid","payment_method":"dinheiro",
     "payment_bucket_label":"Dinheiro","order_amount":89.9,"commission_amount":0,
     "commission_status":"pendente","service_fee_amount":8.99,"service_fee_status":"pago"},
    {"order_id":902,"order_type":"delivery","is_guest":true,"order_status":"canceled",
     "payment_status":"unpaid","payment_method":"pix","order_amount":"35.5"},
    {"order_id":903,"order_type":"delivery","is_guest":true,"created_via":"vendor_app",
     "order_status":"pending","order_amount":20},
    {"order_id":904,"order_type":"pos"}]})";

QList<OrderExportRow> rows() {
    // The parsed document is kept in a variable because the loop walks a reference into it;
    // looping over a temporary could leave that reference dangling.
    const Json answer = Json::parse(exportRows);
    QList<OrderExportRow> out;
    for (const Json& row : answer.at("orders")) out.append(OrderExportRow::fromJson(row));
    return out;
}

struct Fixture {
    // The answer is scripted here, before any export runs. The controller is opened at 9:00, while
    // the export test sets the clock to 14:05, so the time in the file name can be told apart from
    // the opening time.
    Fixture()
        : repository(api.client()),
          controller(repository, QDateTime(QDate(2026, 3, 18), QTime(9, 0))) {
        api.backend().respond("GET", AppConstants::orderReportExportUri,
                              ScriptedResponse::json(200, Json::parse(exportRows)));
    }
    // The repository is built from this client and the controller from the repository, so the api
    // has to be declared first; it is also destroyed last.
    ApiFixture api;
    RecordingSnackbarSink snackbars;
    OrderReportRepository repository;
    OrderReportController controller;
    FakeSaveFileDialog dialog;
    Get::Lease lease = Get::lend<SaveFileDialog>(dialog);
};

}  // namespace

class TestOrderReportExport final : public QObject {
    Q_OBJECT

    // The exports write their files to the temporary folder before they are saved.
    TemporaryFolder _temporary;

private Q_SLOTS:
    void initTestCase() { ProgramAssets::installTexts(); }
    // Also runs after a failed check, so a clock set by one test does not leak into the next.
    void cleanup() { Clock::reset(); }

    void eachColumnIsWrittenByItsRule() {
        const QList<OrderExportRow> all = rows();
        // The complete order. The payment column takes the label "Dinheiro" rather than the raw
        // method "dinheiro", amounts get two decimals (89.9 becomes "89.90"), and a commission of
        // 0 is written "0.00", not left empty.
        QCOMPARE(OrderReportTexts::exportCells(all[0]),
                 (QStringList{"901", "2026-03-10 12:31", "Mesa", "Mesa 12", "Ana Souza", "João",
                              "2x Pizza Calabresa", "Entregue", "Pago", "Dinheiro", "89.90",
                              "0.00", "pendente", "8.99", "pago"}));
        // Columns 3 to 10 of the guest delivery. Without a label the raw method "pix" is shown,
        // and a guest with no name or table reads "Sem login".
        QCOMPARE(OrderReportTexts::exportCells(all[1]).mid(2, 8),
                 (QStringList{"Delivery", "Sem login", "", "", "", "Cancelado", "Não pago", "pix"}));
        // Order 903 is both a guest's and made in the app; the app wins.
        QCOMPARE(OrderReportTexts::exportCells(all[2]).at(3), QStringLiteral("Feito pelo app"));
        // With only a number and a type, the missing payment status still reads "Não pago", while
        // the missing order status and amounts stay empty.
        QCOMPARE(OrderReportTexts::exportCells(all[3]),
                 (QStringList{"904", "", "Mesa", "Mesa ", "", "", "", "", "Não pago", "", "", "",
                              "", "", ""}));
    }

    void theStatusColours_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<quint32>("colour");
        // The U suffix makes the literal unsigned, as the quint32 column requires. A refund that
        // is only requested is still green; it turns red once refunded.
        QTest::newRow("refund requested is green") << "refund_requested" << 0xFF43A047U;
        QTest::newRow("finalized is green") << "finalized" << 0xFF43A047U;
        QTest::newRow("refunded is red") << "refunded" << 0xFFD32F2FU;
        QTest::newRow("failed is red") << "failed" << 0xFFD32F2FU;
        QTest::newRow("pending is orange") << "pending" << 0xFFEF6C00U;
        QTest::newRow("no status is orange") << "" << 0xFFEF6C00U;
    }
    void theStatusColours() {
        QFETCH(QString, status);
        QFETCH(quint32, colour);
        // An empty status in the table stands for an order without one. The explicit optional
        // gives both branches of the choice a common type.
        QCOMPARE(OrderReportTexts::statusColor(status.isEmpty() ? std::nullopt
                                                                : std::optional<QString>(status)),
                 colour);
    }

    void theSheetHasItsHeadersWidthsAndNumbers() {
        const XlsxSheet sheet =
            XlsxSheet::read(SpreadsheetWriter::encode(OrderReportExport::buildWorkbook(rows())));
        QCOMPARE(sheet.row(1, 15), OrderReportTexts::exportHeaders());
        // One width for each of the fifteen headers, in the same order. The check below allows a
        // difference of less than 1, so 40 accepts anything between 39 and 41.
        const QList<double> widths{10, 18, 10, 16, 20, 18, 40, 16, 16, 16, 12, 12, 14, 14, 14};
        QCOMPARE(sheet.widths.size(), 15);
        for (int i = 0; i < 15; ++i)
            QVERIFY2(qAbs(sheet.widths[i] - widths[i]) < 1, qPrintable(QString::number(i)));
        // The colour is sought in the workbook's styles as a whole, not cell by cell.
        QVERIFY(sheet.stylesXml.contains("FF283593"));
        // The number, the amount, the commission and the fee are numbers; 0 stays a number, an
        // absent one an empty text.
        QCOMPARE(sheet.cells.value("A2"), qMakePair(QString(), QStringLiteral("901")));
        QCOMPARE(sheet.cells.value("K2").second.toDouble(), 89.9);
        QCOMPARE(sheet.cells.value("L2"), qMakePair(QString(), QStringLiteral("0")));
        QCOMPARE(sheet.cells.value("N2").second.toDouble(), 8.99);
        // The answer gave this amount as the text "35.5".
        QCOMPARE(sheet.cells.value("K3").second.toDouble(), 35.5);
        QVERIFY(sheet.cells.value("L3").second.isEmpty());
        // The order amount follows another rule than the commission: order 904 has none, yet its
        // cell is the number 0, although exportCells leaves the same column empty.
        QCOMPARE(sheet.cells.value("K5"), qMakePair(QString(), QStringLiteral("0")));
        QCOMPARE(sheet.row(2, 4), (QStringList{"901", "2026-03-10 12:31", "Mesa", "Mesa 12"}));
        // The header shifts the orders down by one, so order 903, the third, is on row 4.
        QCOMPARE(sheet.cells.value("D4").second, QStringLiteral("Feito pelo app"));
    }

    void thePdfIsTitledWithThePeriod() {
        const QByteArray pdf = awaitTask(
            OrderReportExport::buildPdf(rows(), QStringLiteral("01/03/2026 a 18/03/2026")));
        QVERIFY(PdfText::savePicture(pdf, QStringLiteral("order_report_pdf")));
        const QString text = PdfText::read(pdf);
        QVERIFY(text.contains(QStringLiteral("Relatório de Pedidos")));
        QVERIFY(text.contains(QStringLiteral("01/03/2026 a 18/03/2026")));
        // A single word is sought, so the check also holds if the cell breaks the full name over
        // two lines.
        QVERIFY(text.contains(QStringLiteral("Souza")));
        QVERIFY(text.contains(QStringLiteral("Cancelado")));
        // The four orders fit on one page; more sample rows could change this count.
        QVERIFY(text.contains(QStringLiteral("Página 1 de 1")));
    }

    // The export reads its rows, builds the file and offers it under its timed name; with
    // nothing to export it says so and offers nothing.
    void theExportOffersItsFileOrSaysThereIsNone() {
        Fixture f;
        QVERIFY(f.api.ready());
        Clock::set(QDateTime(QDate(2026, 3, 18), QTime(14, 5)));
        QTemporaryDir dir;
        // The chosen path differs from the suggested name, so reading this file shows that the
        // export follows the dialog's answer and not its own suggestion.
        f.dialog.nextPath = dir.filePath(QStringLiteral("pedidos.xlsx"));
        QVERIFY(awaitTask(OrderReportExport::exportExcel(&f.controller)));
        QCOMPARE(f.dialog.asked.size(), 1);
        QCOMPARE(f.dialog.asked.first().suggestedName, QStringLiteral("pedidos_20260318_1405.xlsx"));
        QFile saved(*f.dialog.nextPath);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Row 5 holds the last of the four orders, so finding 904 there shows that the rows
        // arrived complete and in order.
        QCOMPARE(XlsxSheet::read(saved.readAll()).row(5, 1), QStringList{"904"});

        // The same address now answers with no orders. The next export asks the back end again, so
        // it sees the empty list and not the earlier rows.
        f.api.backend().respond("GET", AppConstants::orderReportExportUri,
                                ScriptedResponse::json(200, Json::parse(R"({"orders":[]})")));
        QVERIFY(!awaitTask(OrderReportExport::exportPdf(&f.controller)));
        // One message in all, so the successful export before it showed none.
        QCOMPARE(f.snackbars.app.size(), 1);
        QCOMPARE(f.snackbars.app.first().title, QStringLiteral("Sem dados"));
        QCOMPARE(f.snackbars.app.first().message,
                 QStringLiteral("Não há pedidos pra exportar com esse filtro/seleção."));
        // Still the one request from the first export: the refused one did not open the dialog.
        QCOMPARE(f.dialog.asked.size(), 1);
        QVERIFY(f.api.settle());
    }
};

}  // namespace OrderReportExportTest

QTEST_MAIN(OrderReportExportTest::TestOrderReportExport)
#include "tst_order_report_export.moc"
