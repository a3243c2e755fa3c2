/*
 * Exercises the export of transactions to Excel and PDF, from the label and cells of a single row
 * up to the saved file. A test builds a Fixture, books movements in the backend double, sets
 * filter or selection on the report controller, awaits the export and then reads the file at the
 * path the fake dialog handed out. The rows are asked of the backend during the export, so
 * movements must be booked before it. Clock and lent dialog are shared by the whole program, so
 * each Fixture sets them up and gives them back.
 */
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "features/caixa/caixa_backend_double.h"
#include "features/caixa/controllers/caixa_report_controller.h"
#include "features/caixa/domain/repositories/caixa_report_repository.h"
#include "features/reports/helpers/transaction_report_export.h"
#include "helper/get_di.h"
#include "helper/text/price_converter.h"
#include "support/api_fixture.h"
#include "support/fake_save_file_dialog.h"
#include "support/pdf_text.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/temporary_folder.h"
#include "support/test_metatypes.h"
#include "support/xlsx_sheet.h"
#include "util/clock.h"
#include "util/json.h"

namespace TransactionReportExportTest {

using namespace TransactionReportExport;

namespace {

const QString exportPath = QStringLiteral("/api/v1/vendor/caixa/transacoes-periodo-export");
// Serves both as the controller's date and as the set clock, and shows up in the suggested file
// name: 2024-05-31 14:05 becomes transacoes_20240531_1405.
const QDateTime exportedAt(QDate(2024, 5, 31), QTime(14, 5));

// The writer adds the spreadsheet program's padding to each width it is given.
bool widthsNear(const QList<double>& got, const QList<double>& wanted) {
    // Lists of different length are rejected first, which keeps the index below in range. A width
    // passes when it is less than 1 away: for a wanted 22, 22.7 passes and 23 does not.
    if (got.size() != wanted.size()) return false;
    for (qsizetype i = 0; i < got.size(); ++i)
        if (qAbs(got[i] - wanted[i]) >= 1) return false;
    return true;
}

// A file that cannot be opened gives empty bytes, the same as an empty file, so a missing export
// shows up in the checks of the content.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The report against the double, its movements booked in May 2024.
struct Fixture {
    // Members are built in the order of their declaration, not of this list: api has to stay above
    // repository, and repository above report, because each is handed to the next.
    Fixture() : repository(api.client()), report(repository, exportedAt) {
        Clock::set(exportedAt);
        state = CaixaBackendDouble::install(api.backend());
        // All of May, which the export request must repeat as from=2024-05-01&to=2024-05-31.
        report.setDateRange(QDateTime(QDate(2024, 5, 1), QTime(0, 0)),
                            QDateTime(QDate(2024, 5, 31), QTime(0, 0)));
        // All exports of one test get this same path. A test that exports twice has to read the
        // first file before starting the second export.
        dialog.nextPath = folder.filePath(QStringLiteral("saved"));
    }
    // The clock is static and outlives the fixture; without the reset the next test would start at
    // the fixed time.
    ~Fixture() { Clock::reset(); }

    // Returns a reference to the booked movement, so that callers can add fields such as order_id
    // to it.
    Json& add(const char* tipo, const char* metodo, double valor, const QString& descricao) {
        return CaixaBackendDouble::addMovement(*state, 1, tipo, metodo, valor, descricao);
    }
    // A counter sale of 45,00 paid 30,00 in cash and 20,00 by PIX, 5,00 handed back.
    QList<qint64> addCounterSale() {
        const QString sale = QStringLiteral("Venda PDV 1717");
        Json& cash = add("venda", "dinheiro", 30, sale);
        cash["employee_name"] = "Maria";
        cash["order_id"] = 57;
        cash["itens"] = Json::parse(R"([{"nome":"Coxinha","quantidade":2,"subtotal":17},
                                        {"nome":"Suco"}])");
        // The id is copied out before the next add, so nothing relies on the reference still being
        // good after it.
        const qint64 first = cash["id"].get<qint64>();
        // These two carry neither order nor employee; the workbook test uses the PIX share to
        // check a blank order cell.
        add("venda", "pix", 20, sale);
        add("sangria", "dinheiro", 5, QStringLiteral("Troco de ") + sale);
        // Relies on the double numbering movements one after another, in the order cash, PIX,
        // change.
        return {first, first + 1, first + 2};
    }

    ApiFixture api;
    RecordingSnackbarSink snackbars;
    std::shared_ptr<CaixaBackendDouble::State> state;
    CaixaReportRepository repository;
    CaixaReportController report;
    FakeSaveFileDialog dialog;
    // Declared after dialog and therefore destroyed before it, so the lease never outlasts the
    // object it lends.
    Get::Lease lease = Get::lend<SaveFileDialog>(dialog);
    QTemporaryDir folder;
};

}  // namespace

class TestTransactionReportExport final : public QObject {
    Q_OBJECT

    // The exports write their files to the temporary folder before they are saved.
    TemporaryFolder _temporary;

private Q_SLOTS:
    // The PDF reads its fonts from the assets beside the test program, as the program does.
    void initTestCase() { ProgramAssets::installTexts(); }

    void theKindLabel_data() {
        QTest::addColumn<std::optional<QString>>("tipo");
        QTest::addColumn<std::optional<QString>>("descricao");
        QTest::addColumn<QString>("label");
        using T = std::optional<QString>;
        QTest::newRow("table sale") << T("venda") << T("Mesa 4 #12") << "Mesa";
        QTest::newRow("delivery") << T("venda") << T("Delivery #700") << "Delivery";
        QTest::newRow("take-away") << T("venda") << T("Retirada #804") << "Retirada";
        QTest::newRow("counter sale") << T("venda") << T("Venda PDV 1717") << "PDV avulso";
        // Sales are matched with their exact letters, so "mesa 4" falls back to "Venda", whereas
        // "TROCO DE" below is recognised in capitals.
        QTest::newRow("a sale's case is its own") << T("venda") << T("mesa 4") << "Venda";
        QTest::newRow("sale without text") << T("venda") << T() << "Venda";
        QTest::newRow("top-up") << T("suprimento") << T("Fundo") << "Suprimento";
        QTest::newRow("change") << T("sangria") << T("TROCO DE Venda PDV 1") << "Troco";
        QTest::newRow("a refund is a withdrawal") << T("sangria") << T("Devolução de Mesa 5")
                                                  << "Sangria";
        // An unknown kind is returned as it came. Without a kind the label is empty, even though
        // there is a description.
        QTest::newRow("another kind") << T("ajuste") << T("x") << "ajuste";
        QTest::newRow("no kind") << T() << T("x") << "";
    }
    void theKindLabel() {
        QFETCH(std::optional<QString>, tipo);
        QFETCH(std::optional<QString>, descricao);
        QFETCH(QString, label);
        QCOMPARE(_tipoLabelTx(tipo, descricao), label);
    }

    void theMethodLabel_data() {
        QTest::addColumn<std::optional<QString>>("key");
        QTest::addColumn<QString>("label");
        using T = std::optional<QString>;
        // The last pair is a key without a label of its own: "cheque" comes back unchanged instead
        // of as an empty text.
        const QList<QPair<const char*, const char*>> known{
            {"dinheiro", "Dinheiro"},   {"debito", "Débito"},
            {"credito", "Crédito"},     {"pix", "PIX"},
            {"crediario", "Crediário"}, {"vale_alimentacao", "Vale Alimentação"},
            {"vale_refeicao", "Vale Refeição"}, {"voucher", "Voucher"},
            {"cheque", "cheque"}};
        for (const auto& [key, label] : known) QTest::newRow(key) << T(key) << QString(label);
        QTest::newRow("none") << T() << "";
    }
    void theMethodLabel() {
        QFETCH(std::optional<QString>, key);
        QFETCH(QString, label);
        QCOMPARE(_metodoLabel(key), label);
    }

    void aRowsCells() {
        const CaixaTransacaoModel sale = CaixaTransacaoModel::fromJson(Json::parse(R"({
            "tipo":"venda","descricao":"Mesa 4","created_at":"2024-05-02T10:00:00.000000Z",
            "metodo_pagamento":"vale_refeicao","valor":"12.50","employee_name":"João",
            "order_id":"88","itens":[{"nome":"Pudim","quantidade":2},{"nome":"Café"},{}]})"));
        // The date is passed on as the raw text received, without formatting. In the items a
        // missing quantity counts as 1 and a missing name is left empty, so {} gives "1x ".
        QCOMPARE(cells(sale), (QStringList{"Mesa 4", "Mesa", "2024-05-02T10:00:00.000000Z",
                                           "Vale Refeição", PriceConverter::convertPrice(12.5),
                                           "João", "88", "2x Pudim, 1x Café, 1x "}));
        // An empty movement still fills all eight places, with a formatted zero as its price; a
        // shorter list would shift the cells against headers().
        QCOMPARE(cells(CaixaTransacaoModel{}),
                 (QStringList{"", "", "", "", PriceConverter::convertPrice(0), "", "", ""}));
        QCOMPARE(headers().size(), 8);
    }

    // Without a selection every row of the filter goes, loaded on screen or not: the sales under
    // "Pedidos", the rest under "Caixa", each sheet with its header, widths and number cells.
    void theWorkbookHoldsBothSheets() {
        Fixture f;
        QVERIFY(f.api.ready());
        f.addCounterSale();
        // Together with the counter sale's two shares this makes 32 sales, so with the header the
        // last filled row is 33.
        for (int i = 0; i < 30; ++i) f.add("venda", "credito", 10 + i, QStringLiteral("Mesa 2"));
        f.add("suprimento", "dinheiro", 100, QStringLiteral("Fundo"));
        // The refund gets an order number to show that it still lands on the "Caixa" sheet, where
        // that number has no column.
        f.add("sangria", "dinheiro", 38, QStringLiteral("Devolução de Mesa 5"))["order_id"] = 123;
        QVERIFY(awaitTask(exportExcel(&f.report)));
        const RecordedRequest asked = f.api.backend().requestsTo(exportPath).last();
        QVERIFY(asked.query.startsWith("from=2024-05-01&to=2024-05-31&tipos[]=mesa"));
        // The request must set no limit, or the export would hold just a part of the filter's
        // rows.
        QVERIFY(!asked.query.contains("limit="));
        QCOMPARE(f.dialog.asked.size(), 1);
        QCOMPARE(f.dialog.asked.first().suggestedName,
                 QStringLiteral("transacoes_20240531_1405.xlsx"));
        const QByteArray xlsx = fileBytes(*f.dialog.nextPath);
        QCOMPARE(XlsxSheet::sheetNames(xlsx), (QStringList{"Pedidos", "Caixa"}));

        // Sheets are counted from 1, in the order of the names above: 1 is "Pedidos", 2 is
        // "Caixa".
        const XlsxSheet sales = XlsxSheet::read(xlsx, 1);
        QCOMPARE(sales.row(1, 8), headers());
        QVERIFY(widthsNear(sales.widths, {22, 12, 18, 16, 12, 18, 10, 45}));
        // A workbook has one styles part for all its sheets, so this finds a colour somewhere in
        // the file, not on a particular cell.
        QVERIFY(sales.stylesXml.contains("FF00838F"));
        QVERIFY(sales.stylesXml.contains("FFFFFFFF"));
        // The double lists the newest first: the tables' 30 sales, then the counter sale's two.
        QVERIFY(sales.cells.contains("A33") && !sales.cells.contains("A34"));
        QCOMPARE(sales.row(32, 2), (QStringList{"Venda PDV 1717", "PDV avulso"}));
        // Amount and order go in as the bare numbers 30 and 57, not as the price text that cells()
        // returns, so a spreadsheet can add them up.
        QCOMPARE(sales.cells.value("E33"), qMakePair(QString(), QStringLiteral("30")));
        QCOMPARE(sales.cells.value("G33"), qMakePair(QString(), QStringLiteral("57")));
        // Skips the description, kind and date columns and compares the remaining five.
        QCOMPARE(sales.row(33, 8).mid(3), (QStringList{"Dinheiro", "30", "Maria", "57",
                                                       "2x Coxinha, 1x Suco"}));
        // A sale of no order leaves its order cell blank.
        QCOMPARE(sales.row(32, 8).at(6), QString());

        const XlsxSheet cash = XlsxSheet::read(xlsx, 2);
        // This sheet has just the first six headers, without order and items; the missing G2 below
        // confirms it for the refund, which does have an order.
        QCOMPARE(cash.row(1, 6), headers().mid(0, 6));
        QVERIFY(widthsNear(cash.widths, {26, 12, 18, 16, 12, 18}));
        QVERIFY(cash.stylesXml.contains("FFC62828"));
        // Newest first again: refund, top-up, and last the change, which was booked along with the
        // counter sale at the start.
        QCOMPARE(cash.row(2, 2), (QStringList{"Devolução de Mesa 5", "Sangria"}));
        QCOMPARE(cash.row(3, 2), (QStringList{"Fundo", "Suprimento"}));
        QCOMPARE(cash.row(4, 2), (QStringList{"Troco de Venda PDV 1717", "Troco"}));
        QVERIFY(!cash.cells.contains("G2"));
        QVERIFY(f.api.settle());
    }

    // Picked movements limit the export, also once the filter has changed: only the picked ones
    // the new filter still matches go, and none matching says so.
    void aSelectionLimitsTheExport() {
        Fixture f;
        QVERIFY(f.api.ready());
        const QList<qint64> sale = f.addCounterSale();
        // Matches the filter but is never picked, so finding it in the PDF would mean that the
        // selection was ignored.
        f.add("venda", "credito", 70, QStringLiteral("Mesa 9"));
        f.report.toggleSelectionMode();
        // Picks all three movements: the two shares belong under "Pedidos" and the change under
        // "Caixa".
        f.report.toggleIdsSelected(sale);
        QVERIFY(awaitTask(exportPdf(&f.report)));
        QCOMPARE(f.dialog.asked.last().suggestedName, QStringLiteral("transacoes_20240531_1405.pdf"));
        const QByteArray pdf = fileBytes(*f.dialog.nextPath);
        QVERIFY(PdfText::savePicture(pdf, QStringLiteral("transaction_report_pdf")));
        const QString text = PdfText::read(pdf);
        QVERIFY(text.contains(QStringLiteral("Relatório de Transações")));
        QVERIFY(text.contains(QStringLiteral("01/05/2024 a 31/05/2024")));
        const qsizetype pedidos = text.indexOf(QStringLiteral("Pedidos"));
        // The search starts at "Pedidos", so an earlier "Caixa" in the text is passed over. The
        // part between the two headings is then the sales table and the rest the cash table; the
        // check below makes sure both were found before they are used for slicing.
        const qsizetype caixa = text.indexOf(QStringLiteral("Caixa"), pedidos);
        QVERIFY(pedidos >= 0 && caixa > pedidos);
        QCOMPARE(text.mid(pedidos, caixa - pedidos).count(QStringLiteral("PDV avulso")), 2);
        QVERIFY(!text.contains(QStringLiteral("Mesa 9")));
        QVERIFY(text.mid(caixa).contains(QStringLiteral("Troco de Venda PDV 1717")));
        QVERIFY(text.mid(caixa).contains(QStringLiteral("Troco")));
        QVERIFY(text.contains(QStringLiteral("Página 1 de 1")));

        // Cash left out of the filter: the PIX share alone remains of the picked ones.
        f.report.togglePaymentMethod(QStringLiteral("dinheiro"));
        QVERIFY(f.api.settle());
        QVERIFY(awaitTask(exportExcel(&f.report)));
        const QByteArray xlsx = fileBytes(*f.dialog.nextPath);
        // No cell A3 means that one row follows the header.
        QVERIFY(!XlsxSheet::read(xlsx, 1).cells.contains("A3"));
        QCOMPARE(XlsxSheet::read(xlsx, 1).row(2, 4).at(3), QStringLiteral("PIX"));
        // Six cells are the header alone: the change was cash and is filtered out, but its sheet
        // is still written.
        QCOMPARE(XlsxSheet::read(xlsx, 2).cells.size(), 6);

        // The sale of "Mesa 9" on credit still matches the filter, so the export comes out empty
        // because none of the picked movements do.
        f.report.togglePaymentMethod(QStringLiteral("pix"));
        QVERIFY(f.api.settle());
        // Counted beforehand to prove that the refused export does not open the save dialog again.
        const qsizetype offered = f.dialog.asked.size();
        QVERIFY(!awaitTask(exportPdf(&f.report)));
        QCOMPARE(f.dialog.asked.size(), offered);
        QCOMPARE(f.snackbars.app.last().title, QStringLiteral("Sem dados"));
        QCOMPARE(f.snackbars.app.last().message,
                 QStringLiteral("Não há transações pra exportar com esse filtro/seleção."));
        QVERIFY(f.api.settle());
    }

    void aFailedOrUnreadableAnswerOffersNoFile_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("title");
        // A refused request ends like an empty list, with "Sem dados". "Erro" is kept for an
        // answer that arrives but cannot be turned into movements: the third row is valid JSON,
        // with a text as id and an object as valor.
        QTest::newRow("refused") << 500 << R"({"message":"erro"})" << "Sem dados";
        QTest::newRow("an empty list") << 200 << R"({"transacoes":[]})" << "Sem dados";
        QTest::newRow("rows that are no movements")
            << 200 << R"({"transacoes":[{"id":"um","valor":{}}]})" << "Erro";
    }
    void aFailedOrUnreadableAnswerOffersNoFile() {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, title);
        Fixture f;
        QVERIFY(f.api.ready());
        // Replaces the answer for the export path after the fixture has installed the double, so
        // the other requests are still served by it.
        f.api.backend().respond("GET", exportPath,
                                ScriptedResponse::json(status, Json::parse(body.toStdString())));
        QVERIFY(!awaitTask(exportExcel(&f.report)));
        QVERIFY(f.dialog.asked.isEmpty());
        // The flag has to be cleared on failure as well, or the controller would go on reporting a
        // running export.
        QVERIFY(!f.report.isExporting());
        QCOMPARE(f.snackbars.app.size(), 1);
        QCOMPARE(f.snackbars.app.first().title, title);
        // Just the fixed beginning is compared; what follows the colon describes the failure and
        // is left open.
        if (title == QLatin1String("Erro"))
            QVERIFY(f.snackbars.app.first().message.startsWith(
                QStringLiteral("Não foi possível exportar: ")));
        QVERIFY(f.api.settle());
    }
};

}  // namespace TransactionReportExportTest

QTEST_MAIN(TransactionReportExportTest::TestTransactionReportExport)
#include "tst_transaction_report_export.moc"
