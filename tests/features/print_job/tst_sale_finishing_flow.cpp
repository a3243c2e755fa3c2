/*
 * Runs the end of a sale from the order's fetch to the dialog, the fiscal document and the printed
 * paper. Fixture wires the program's own order, printer and print job registrations to a scripted
 * back end, a fake print queue and a sink that records dialogs, then builds the SaleFinishingFlow
 * under test on top. A test scripts the order, its lines and the fiscal answers, awaits the flow,
 * and reads the outcome from the recorded controller, the queued bytes and the snackbars. The
 * registry behind Get is shared by all tests, so cleanup() empties it after each one.
 */
#include <QtTest>

#include <algorithm>

#include "features/fiscal/domain/repositories/fiscal_document_repository.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/domain/services/order_service_interface.h"
#include "features/order/order_registration.h"
#include "features/print_job/controllers/sale_finishing_flow.h"
#include "features/print_job/print_job_registration.h"
#include "features/printer/controllers/finalizacao_venda_controller.h"
#include "features/printer/controllers/finalizacao_venda_sink.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/domain/models/saved_printer.h"
#include "features/printer/printer_registration.h"
#include "helper/get_di.h"
#include "interface/fiscal_settings_source.h"
#include "support/fake_fiscal.h"
#include "support/fake_print_queue.h"
#include "support/fake_share_sheet.h"
#include "support/fake_usb_ports.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace SaleFinishingFlowTest {

namespace {

const QString orderPath = QStringLiteral("/api/v1/vendor/order");
const QString linesPath = QStringLiteral("/api/v1/vendor/order-details");
const QString queueName = QStringLiteral("Caixa");
const QString documentKey = QStringLiteral("35250312345678000199650010000003211000003210");

// Each order has its own path, ending in "/321" for order 321, so asked() can count the fiscal
// requests made for one order.
QString byOrderPath(qint64 orderId) {
    return AppConstants::fiscalDocumentsByOrderUri + QLatin1Char('/') + QString::number(orderId);
}

// The amount matches what lines() adds up to, 2 x 26.15 = 52.3. The type, "pos" or "delivery",
// decides whether kitchen tickets print.
Json order(qint64 id, const char* type) {
    return Json{{"id", id},
                {"order_type", type},
                {"order_status", "delivered"},
                {"order_amount", 52.3},
                {"payment_method", "cash_on_delivery"},
                {"created_at", "2024-05-10 19:30:00"}};
}

// One line of product 501, the id that the kitchen print point in the comandas test asks for.
Json lines(qint64 orderId) {
    return Json::array({{{"id", orderId * 10},
                         {"order_id", orderId},
                         {"food_id", 501},
                         {"price", 26.15},
                         {"quantity", 2},
                         {"total_add_on_price", 0},
                         {"food_details", {{"id", 501}, {"name", "Pizza Calabresa"}}}}});
}

// Key, protocol and addresses are there whatever the status, even for "requested" or "rejeitada".
// A receipt without the key therefore shows that the status decided, not a missing field.
Json document(const char* status) {
    return Json{{"data",
                 {{"status", status},
                  {"chaveAcesso", documentKey.toStdString()},
                  {"protocolo", "135250000032100"},
                  {"qrCodeUrl", "https://nfce.fazenda.sp.gov.br/qrcode?p=3525"},
                  {"urlConsultaChave", "https://www.nfce.fazenda.sp.gov.br/consulta"}}}};
}

// The dialog the window would open, as the flow hands it over.
class RecordingSink final : public FinalizacaoVendaSink {
public:
    // Holds a share of the controller, so a test can still read its results after the flow has
    // ended, and the reprint action, which a test can call as the dialog would.
    struct Shown {
        std::shared_ptr<FinalizacaoVendaController> controller;
        Reimpressao reimprimir;
        qint64 orderId = 0;
        double total = 0;
    };
    // The last parameter has no name because the recording leaves it out.
    void showFinalizacaoVendaDialog(std::shared_ptr<FinalizacaoVendaController> controller,
                                    Reimpressao reimprimir, qint64 orderId, double total,
                                    XmlDoPedido) override {
        shown.append({std::move(controller), std::move(reimprimir), orderId, total});
    }
    void showPrintErrorLog() override { ++logsShown; }

    QList<Shown> shown;
    int logsShown = 0;
};

// The program's wiring of orders, printers and print routing against the double, the user's
// printer a spooler queue, and a flow whose fiscal wait runs in milliseconds.
struct Fixture {
    // The doubles and the saved printer go in before the registrations and createStartObjects(),
    // so that what is created there finds them. The flow is built last, once the traffic of the
    // start has settled.
    explicit Fixture(bool autoPrintFiscal = true) {
        wiring.signIn(QStringLiteral("token-do-teste"));
        queue = std::make_shared<FakePrintQueue>();
        queue->addQueue(queueName);
        Get::put<PrintQueue>(queue);
        Get::put<UsbPrinterPorts>(std::make_shared<FakeUsbPorts>());
        // The only saved printer, and the default one. Its address is the name of the fake queue,
        // which is how receipts end up in queue->documents.
        SavedPrinter printer{.id = QStringLiteral("p1"),
                             .name = QStringLiteral("Balcão"),
                             .connectionType = PrinterConnectionType::windows,
                             .address = queueName,
                             .paperSize = QStringLiteral("80mm"),
                             .isDefault = true};
        printer.autoPrintFiscal = autoPrintFiscal;
        wiring.store().setString(AppConstants::savedPrintersKey,
                                 json::toText(json::list(QList<SavedPrinter>{printer})));
        // Empty answers for the polling of print jobs and targets, so that it finds nothing to
        // print or show during a test.
        for (const char* path : {"/api/v1/vendor/print-jobs/pending",
                                 "/api/v1/vendor/print-targets/connected-to-device",
                                 "/api/v1/vendor/print-targets/pending-for-device"})
            wiring.backend().respond("GET", QString::fromLatin1(path),
                                     ScriptedResponse::json(200, Json{{"data", Json::array()}}));
        registerPrinter();
        registerPrintJob();
        registerOrder();
        Get::createStartObjects();
        // Registered at the first lookup, also as printing's lookup for the fiscal block.
        resolveFiscalDocumentRepository();
        Get::put<FiscalSettingsSource>(fiscal);
        wiring.settle();

        SaleFinishingFlow::Deps deps;
        // The lookups are functions, so the flow resolves the order service and controller when it
        // needs them and not while it is being built.
        deps.orderService = [] { return Get::tryFind<OrderServiceInterface>(); };
        deps.orders = [] { return Get::tryFind<OrderController>(); };
        deps.fiscalSettings = [this] { return fiscal.get(); };
        deps.fiscalDocuments = []() -> FiscalDocumentLookup* {
            return resolveFiscalDocumentRepository();
        };
        deps.sink = [this] { return &sink; };
        deps.shareSheet = [this] { return &share; };
        SaleFinishingFlow::Options options;
        // One millisecond between two looks keeps the tests that use up all 40 polls short.
        options.fiscalPollWaitMs = 1;
        flow = std::make_unique<SaleFinishingFlow>(Get::find<PrinterController>(), std::move(deps),
                                                   options);
    }
    // Lets open requests end while the flow, the sink and the queue still exist.
    ~Fixture() { wiring.settle(); }

    // Neither path contains the order's id, so one order is served at a time: serving 321 after
    // 322 replaces both answers.
    void serve(qint64 id, const char* type) {
        wiring.backend().respond("GET", orderPath, ScriptedResponse::json(200, order(id, type)));
        wiring.backend().respond("GET", linesPath, ScriptedResponse::json(200, lines(id)));
    }
    int asked(const QString& path) {
        int n = 0;
        // Adds the comparison itself, 1 for a match and 0 otherwise.
        for (const RecordedRequest& r : wiring.backend().requests()) n += r.path == path;
        return n;
    }
    // Holds the documents of every queue, not just the receipt printer's. Latin-1 turns each byte
    // into one character, so printer commands do no harm and plain ASCII text can be searched for.
    QStringList printed() const {
        QStringList out;
        for (const FakePrintQueue::Document& d : queue->documents)
            out.append(QString::fromLatin1(d.bytes));
        return out;
    }
    // Needs at least one recorded dialog, and gives the controller of the latest.
    const FinalizacaoVendaController& run() const { return *sink.shown.last().controller; }

    // The flow comes last and is destroyed first, because its lookups point at the sink, the share
    // sheet and the fiscal settings above it.
    WiringFixture wiring;
    std::shared_ptr<FakePrintQueue> queue;
    std::shared_ptr<FakeFiscalSettingsSource> fiscal = std::make_shared<FakeFiscalSettingsSource>();
    RecordingSink sink;
    FakeShareSheet share;
    std::unique_ptr<SaleFinishingFlow> flow;
};

}  // namespace

class TestSaleFinishingFlow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test and every data row, when the test's own Fixture is already gone.
    // Without it the next Fixture would meet objects registered by this one.
    void cleanup() { Get::reset(); }

    // The four ways the back end's issuing can end, from the dialog to the paper.
    void everyFiscalOutcomeReachesTheDialogAndTheReceipt_data() {
        QTest::addColumn<QList<QByteArray>>("answers");
        // The requests made by the flow's own wait; those made for the receipt come on top and are
        // worked out in the test.
        QTest::addColumn<int>("waitPolls");
        QTest::addColumn<bool>("authorised");
        QTest::addColumn<QString>("outcome");
        const QByteArray requested = json::toText(document("requested")).toUtf8();
        QTest::newRow("issued on the third answer")
            << QList<QByteArray>{requested, requested,
                                 json::toText(document("authorized")).toUtf8()}
            << 3 << true << "Documento fiscal gerado e impresso com sucesso.";
        // The single scripted answer has to serve all the requests, so the double goes on giving
        // the last answer of a sequence.
        QTest::newRow("still with the authority after every answer")
            << QList<QByteArray>{requested} << 40 << false
            << "O documento foi impresso, mas a nota fiscal não foi gerada — confira no "
               "Relatório Fiscal.";
        // A refusal is final and ends the wait at the first answer, unlike "requested", which uses
        // up all 40.
        QTest::newRow("refused")
            << QList<QByteArray>{json::toText(document("rejeitada")).toUtf8()} << 1 << false
            << "O documento foi impresso, mas a nota fiscal não foi gerada — confira no "
               "Relatório Fiscal.";
        // The numeric status makes the answer unreadable. The flow treats that like a document
        // still on its way and keeps asking, so neither the sale nor the receipt fails.
        QTest::newRow("an answer that cannot be read is no document yet")
            << QList<QByteArray>{QByteArray(R"({"data":{"status":100}})")} << 40 << false
            << "O documento foi impresso, mas a nota fiscal não foi gerada — confira no "
               "Relatório Fiscal.";
    }
    void everyFiscalOutcomeReachesTheDialogAndTheReceipt() {
        QFETCH(QList<QByteArray>, answers);
        QFETCH(int, waitPolls);
        QFETCH(bool, authorised);
        QFETCH(QString, outcome);
        Fixture f;
        QVERIFY(f.wiring.ready());
        f.serve(321, "pos");
        QList<ScriptedResponse> scripted;
        for (const QByteArray& answer : answers)
            scripted.append(ScriptedResponse::json(200, Json::parse(answer.toStdString())));
        f.wiring.backend().respondSequence("GET", byOrderPath(321), scripted);

        awaitTask(f.flow->finalizeSaleWithFeedback(321, true));

        QCOMPARE(f.sink.shown.size(), 1);
        QCOMPARE(f.sink.shown[0].orderId, 321);
        QCOMPARE(f.sink.shown[0].total, 52.3);
        const FinalizacaoVendaController& run = f.run();
        QVERIFY(run.concluido());
        // The result has three states: true when issued, false when awaited without success, and
        // empty when no document was expected, as whetherADocumentIsAwaited() checks.
        QCOMPARE(run.fiscalResultado(), std::optional<bool>(authorised));
        // The receipt prints in all four cases; a missing fiscal document changes the closing
        // message, not the printing.
        QCOMPARE(run.impressaoResultado(), std::optional<bool>(true));
        QCOMPARE(run.resultado().texto, outcome);
        QCOMPARE(run.podeCompartilhar(), authorised);
        // The flow's wait, then the receipt's own look for its fiscal block (which ends at once
        // when the document has arrived).
        const int receiptPolls = authorised || waitPolls == 1 ? 1 : 5;
        // In the order of the rows: 3 + 1 = 4 requests, 40 + 5 = 45, 1 + 1 = 2, and 40 + 5 = 45
        // again.
        QCOMPARE(f.asked(byOrderPath(321)), waitPolls + receiptPolls);
        QCOMPARE(f.printed().size(), 1);
        // The first four characters of the key, "3525", stand for the fiscal block. They must be
        // missing from a refused sale's paper although that answer carried the key too.
        QCOMPARE(f.printed()[0].contains(documentKey.left(4)), authorised);
        QVERIFY(f.printed()[0].contains(QStringLiteral("Pizza Calabresa")));
    }

    // A document is awaited when emission is on and either the printer prints the fiscal block or
    // the call ignores the printer's switches. With emission off, nothing else matters.
    void whetherADocumentIsAwaited_data() {
        QTest::addColumn<bool>("emission");
        QTest::addColumn<bool>("printerFiscal");
        QTest::addColumn<bool>("respect");
        QTest::addColumn<bool>("expected");
        QTest::newRow("emission off") << false << true << true << false;
        QTest::newRow("the printer prints no fiscal block") << true << false << true << false;
        QTest::newRow("a reprint ignores the printer's switch") << true << false << false << true;
        QTest::newRow("emission on, the printer prints it") << true << true << true << true;
    }
    void whetherADocumentIsAwaited() {
        QFETCH(bool, emission);
        QFETCH(bool, printerFiscal);
        QFETCH(bool, respect);
        QFETCH(bool, expected);
        Fixture f(printerFiscal);
        QVERIFY(f.wiring.ready());
        f.fiscal->settings = FiscalSettingsView{emission, false};
        f.serve(321, "pos");
        f.wiring.backend().respond("GET", byOrderPath(321),
                                   ScriptedResponse::json(200, document("authorized")));

        awaitTask(f.flow->finalizeSaleWithFeedback(321, respect));

        const FinalizacaoVendaController& run = f.run();
        QCOMPARE(run.fiscalEsperado(), expected);
        QCOMPARE(run.fiscalResultado().has_value(), expected);
        // In the two rows where no document is expected there must be no request at all, neither
        // from the flow's wait nor from the receipt's own look.
        QCOMPARE(f.asked(byOrderPath(321)) > 0, expected || (emission && !respect));
        // With no document expected, the message speaks of the printing alone and does not report
        // a missing fiscal document.
        if (!expected)
            QCOMPARE(run.resultado().texto, QStringLiteral("Documento impresso com sucesso."));
    }

    void onlyCounterOrdersPrintTheirComandasHere() {
        Fixture f;
        QVERIFY(f.wiring.ready());
        // With emission off no fiscal document is awaited, so these two sales need no scripted
        // fiscal answer.
        f.fiscal->settings = FiscalSettingsView{false, false};
        f.queue->addQueue(QStringLiteral("Cozinha"));
        // Takes product 501, which both orders contain, so the type of the order is the only
        // difference between the two sales.
        const PrintPointModel kitchen{.id = QStringLiteral("k1"),
                                      .printerName = QStringLiteral("Cozinha"),
                                      .connectionType = PrinterConnectionType::windows,
                                      .address = QStringLiteral("Cozinha"),
                                      .productIds = {501}};
        awaitTask(Get::find<PrinterController>().addPrintPoint(kitchen));
        // Counts by queue name, because the receipts of both sales land in the same list under the
        // other queue.
        const auto kitchenTickets = [&f] {
            int n = 0;
            for (const FakePrintQueue::Document& d : f.queue->documents)
                n += d.queue == QLatin1String("Cozinha");
            return n;
        };
        // The delivery goes first and must leave the count at 0, so the single ticket counted
        // later can only come from the counter order.
        f.serve(322, "delivery");
        awaitTask(f.flow->finalizeSaleWithFeedback(322, true));
        QCOMPARE(kitchenTickets(), 0);
        f.serve(321, "pos");
        awaitTask(f.flow->finalizeSaleWithFeedback(321, true));
        QCOMPARE(kitchenTickets(), 1);
    }

    // A sale whose order or lines do not come back opens no dialog and prints nothing, but says
    // once that its receipt did not print, with the way to try again.
    void anOrderThatIsNotThereSaysItsReceiptDidNotPrint_data() {
        QTest::addColumn<bool>("orderThere");
        QTest::newRow("no order") << false;
        QTest::newRow("no lines") << true;
    }
    void anOrderThatIsNotThereSaysItsReceiptDidNotPrint() {
        QFETCH(bool, orderThere);
        Fixture f;
        QVERIFY(f.wiring.ready());
        if (orderThere) {
            f.serve(321, "pos");
            // Replaces the lines that serve() has just scripted: the order is found, but it has no
            // items.
            f.wiring.backend().respond("GET", linesPath,
                                       ScriptedResponse::json(200, Json::array()));
        } else {
            f.wiring.backend().respond("GET", orderPath,
                                       ScriptedResponse::json(404, Json::object()));
        }
        awaitTask(f.flow->finalizeSaleWithFeedback(321, true));
        QVERIFY(f.sink.shown.isEmpty());
        QVERIFY(f.printed().isEmpty());
        QStringList failures;
        // Picked by title, so that an unrelated message would not disturb the count. Comparing the
        // whole list below then proves that the failure was reported exactly once.
        for (const AppSnackbarRequest& shown : f.wiring.snackbars().app)
            if (shown.title == QStringLiteral("Falha na impressão")) failures.append(shown.message);
        QCOMPARE(
            failures,
            QStringList{QStringLiteral("Não foi possível concluir a impressão do pedido #321.")});
        QCOMPARE(f.wiring.snackbars().app.last().effectiveActions().size(), 2);
    }

    void anOrderThatCannotBeReadOffersToTryAgain() {
        Fixture f;
        QVERIFY(f.wiring.ready());
        Json unreadable = order(321, "pos");
        // A word where a number belongs: the order arrives with status 200 but cannot be read,
        // which is a different failure from an order that is missing.
        unreadable["order_amount"] = "cinquenta";
        f.wiring.backend().respond("GET", orderPath, ScriptedResponse::json(200, unreadable));

        // The false asks to ignore the printer's switches; trying again further down has to repeat
        // the sale with the same value.
        awaitTask(f.flow->finalizeSaleWithFeedback(321, false));

        QVERIFY(f.sink.shown.isEmpty());
        QCOMPARE(f.wiring.snackbars().app.size(), 1);
        const AppSnackbarRequest failure = f.wiring.snackbars().app[0];
        QCOMPARE(failure.title, QStringLiteral("Falha na impressão"));
        QCOMPARE(failure.message,
                 QStringLiteral("Não foi possível concluir a impressão do pedido #321."));
        QCOMPARE(failure.durationMs, 5000);
        QVERIFY(failure.showCloseButton);
        QCOMPARE(failure.backgroundColor, std::optional<QColor>(QColor(0xFFF44336)));
        const QList<AppSnackAction> actions = failure.effectiveActions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0].actionLabel, QStringLiteral("Ver mais"));
        QCOMPARE(actions[1].actionLabel, QStringLiteral("Tentar novamente"));
        // Among the latest entries: the print queue's poll may log its request after the failure.
        const auto logs = AppLogger::instance().memoryLogs();
        // Searches from the end of the log, so the latest entry with this message is the one whose
        // level is checked.
        const auto logged = std::find_if(logs.rbegin(), logs.rend(), [](const LogEntry& entry) {
            return entry.message == QStringLiteral("Falha no retorno visual de finalização");
        });
        QVERIFY(logged != logs.rend());
        QCOMPARE(logged->level, LogLevel::error);

        actions[0].onAction();
        QCOMPARE(f.sink.logsShown, 1);
        // Tried again once the order can be read: the dialog opens and the receipt prints,
        // ignoring the automatic switches as the first try asked.
        f.fiscal->settings = FiscalSettingsView{false, false};
        f.serve(321, "pos");
        // The action returns without a task to await, so the checks below keep the event loop
        // turning until the dialog appears and its run is complete.
        actions[1].onAction();
        QTRY_COMPARE(f.sink.shown.size(), 1);
        QTRY_VERIFY(f.run().concluido());
        // One document in all: the failed first try left nothing in the queue.
        QCOMPARE(f.printed().size(), 1);
    }

    // A table's bill is made from the data passed in, so neither an order nor its lines are
    // scripted. The id 900 serves to look up the fiscal document.
    void aTableClosingShowsTheFeesInItsTotalAndPrintsTheBill() {
        Fixture f;
        QVERIFY(f.wiring.ready());
        f.wiring.backend().respond("GET", byOrderPath(900),
                                   ScriptedResponse::json(200, document("authorized")));
        TableOrderData table;
        table.tableNumber = 4;
        // Subtotal and total both go in without the fee; adding it is left to the flow.
        table.subtotal = 100;
        table.total = 100;
        auto item = std::make_shared<TableOrderItem>();
        item->productId = 501;
        item->productName = QStringLiteral("Pizza Calabresa");
        item->price = item->discountedPrice = 100;
        table.items = {item};
        TableFee service;
        service.name = QStringLiteral("Serviço");
        service.type = TableFeeType::percent;
        service.amount = 10;
        const QList<TableFee> fees{service};

        awaitTask(f.flow->finalizeTableSaleWithFeedback(table, 900, fees));

        QCOMPARE(f.sink.shown.size(), 1);
        // The 10 percent service fee on 100 adds 10, which gives 110.
        QCOMPARE(f.sink.shown[0].total, 110.0);
        QCOMPARE(f.run().fiscalResultado(), std::optional<bool>(true));
        QCOMPARE(f.run().impressaoResultado(), std::optional<bool>(true));
        QCOMPARE(f.printed().size(), 1);
        QVERIFY(f.printed()[0].contains(documentKey.left(4)));

        // The reprint goes to the default printer again, whatever the switches say.
        QVERIFY(awaitTask(f.sink.shown[0].reimprimir()));
        QCOMPARE(f.printed().size(), 2);
    }

    void aRawTextGoesOnceToTheDefaultPrinterOrSaysThereIsNone() {
        Fixture f;
        QVERIFY(f.wiring.ready());
        QVERIFY(awaitTask(f.flow->sendRawText(QStringLiteral("BLOCO FISCAL"))));
        QCOMPARE(f.printed().size(), 1);
        QVERIFY(f.printed()[0].contains(QStringLiteral("BLOCO FISCAL")));

        // Deletes the only saved printer, so no default is left for the second try.
        awaitTask(Get::find<PrinterController>().deletePrinter(QStringLiteral("p1")));
        // Without a default printer the task answers false and explains itself in a snackbar. The
        // count of documents stays at the 1 from the first try.
        QVERIFY(!awaitTask(f.flow->sendRawText(QStringLiteral("BLOCO FISCAL"))));
        QCOMPARE(f.printed().size(), 1);
        QCOMPARE(f.wiring.snackbars().app.last().title, QStringLiteral("Impressora"));
        QCOMPARE(f.wiring.snackbars().app.last().message,
                 QStringLiteral("Nenhuma impressora padrão configurada."));
    }

    // The two causes have messages of their own, unlike the failed printing of a sale, which gives
    // the same text for both.
    void aSharedReceiptThatCannotBeMadeSaysWhy_data() {
        QTest::addColumn<bool>("orderThere");
        QTest::addColumn<QString>("message");
        QTest::newRow("no order") << false << "Pedido não encontrado.";
        QTest::newRow("no lines") << true << "Pedido sem itens.";
    }
    void aSharedReceiptThatCannotBeMadeSaysWhy() {
        QFETCH(bool, orderThere);
        QFETCH(QString, message);
        Fixture f;
        QVERIFY(f.wiring.ready());
        f.wiring.backend().respond(
            "GET", orderPath,
            ScriptedResponse::json(orderThere ? 200 : 404,
                                   orderThere ? order(321, "pos") : Json::object()));
        // The lines are empty in both rows, so a missing order has to be reported ahead of missing
        // items.
        f.wiring.backend().respond("GET", linesPath, ScriptedResponse::json(200, Json::array()));

        awaitTask(f.flow->shareOrderReceipt(321));

        // The share sheet must not open when there is no receipt to hand over.
        QVERIFY(f.share.shared.isEmpty());
        const AppSnackbarRequest said = f.wiring.snackbars().app.last();
        QCOMPARE(said.title, QStringLiteral("Compartilhar"));
        QCOMPARE(said.message, message);
        QCOMPARE(said.colorText, std::optional<QColor>(QColor(Qt::white)));
    }
};

}  // namespace SaleFinishingFlowTest

QTEST_GUILESS_MAIN(SaleFinishingFlowTest::TestSaleFinishingFlow)
#include "tst_sale_finishing_flow.moc"
