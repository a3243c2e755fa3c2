/*
 * Checks the texts a finished sale hands to the share sheet, using replies fetched once at the
 * start of the run. The setup starts the double, reads order 123 with its lines, two fiscal
 * documents and the XML, keeps them in members and stops the double again. The receipt test
 * replays the order through a scripted backend and the registered features. The fiscal test skips
 * that wiring and passes the kept document and XML straight to the share object. Both then read
 * what a fake sheet recorded.
 */
#include <QtTest>

#include "api/api_client.h"
#include "features/fiscal/domain/repositories/fiscal_document_repository.h"
#include "features/fiscal/domain/repositories/fiscal_report_repository.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/domain/services/order_service_interface.h"
#include "features/order/order_registration.h"
#include "features/print_job/controllers/sale_finishing_flow.h"
#include "features/print_job/print_job_registration.h"
#include "features/printer/controllers/finalizacao_venda_share.h"
#include "features/printer/controllers/printer_controller.h"
#include "features/printer/printer_registration.h"
#include "helper/get_di.h"
#include "support/double_program_client.h"
#include "support/fake_print_queue.h"
#include "support/fake_secret_store.h"
#include "support/fake_share_sheet.h"
#include "support/fake_usb_ports.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"

namespace SaleFinishingShareTest {

namespace {

const QString orderPath = QStringLiteral("/api/v1/vendor/order");
const QString linesPath = QStringLiteral("/api/v1/vendor/order-details");

}  // namespace

// What the customer receives of the double's order 123: its receipt as text and its NFC-e's
// summary and XML, as the double's fixture serves them.
class TestSaleFinishingShare : public QObject {
    Q_OBJECT

    Json _order;
    // Filled once by initTestCase and only read afterwards, so the tests do not depend on each
    // other's order.
    Json _lines;
    std::optional<FiscalDocumentStatus> _document;
    std::optional<QString> _xml;
    std::optional<FiscalDocumentStatus> _requested;

private Q_SLOTS:
    // Qt runs no test function when this one fails, so the tests can count on the order and its
    // lines having been fetched. Everything has to be read before stop(), because the client and
    // both repositories talk to the running double.
    void initTestCase() {
        DoubleProgramClient program;
        QVERIFY2(program.start(), qPrintable(program.error()));
        ApiClient& client = program.client();
        const Response order = awaitTask(client.getData(orderPath + "?order_id=123"));
        QVERIFY(order.hasStatus(200));
        _order = order.body;
        const Response lines = awaitTask(client.getData(linesPath + "?order_id=123"));
        QVERIFY(lines.hasStatus(200));
        _lines = lines.body;
        FiscalDocumentRepository documents(client);
        _document = awaitTask(documents.getByOrderId(123));
        _requested = awaitTask(documents.getByOrderId(124));
        FiscalReportRepository report(client);
        _xml = awaitTask(report.getXml(123));
        program.stop();
    }

    // Runs after each test function and empties the registry, so fakes put there by one test do
    // not reach the next.
    void cleanup() { Get::reset(); }

    // Order 123 supplies the document that the fiscal test compares against; order 124 is fetched
    // only for the state of a document still being issued.
    void theDoublesDocumentsAreAuthorisedOrStillIssued() {
        QVERIFY(_document && _document->isAutorizada());
        QVERIFY(_requested && _requested->isBeingIssued());
    }

    void theReceiptIsSharedAtFortyTwoColumns() {
        WiringFixture wiring;
        QVERIFY(wiring.ready());
        wiring.signIn(QStringLiteral("token-do-teste"));
        // The fakes, the scripted replies and the share sheet below are all in place before
        // createStartObjects() and the lookup of SaleFinishing.
        Get::put<PrintQueue>(std::make_shared<FakePrintQueue>());
        Get::put<UsbPrinterPorts>(std::make_shared<FakeUsbPorts>());
        wiring.backend().respond("GET", orderPath, ScriptedResponse::json(200, _order));
        wiring.backend().respond("GET", linesPath, ScriptedResponse::json(200, _lines));
        registerPrinter();
        registerPrintJob();
        registerOrder();
        auto share = std::make_shared<FakeShareSheet>();
        Get::put<ShareSheet>(share);
        Get::createStartObjects();

        awaitTask(Get::find<SaleFinishing>().shareOrderReceipt(123));

        QCOMPARE(share->shared.size(), 1);
        const ShareRequest shared = share->shared[0];
        QCOMPARE(shared.subject, QStringLiteral("Pedido #123"));
        QCOMPARE(shared.fileName, QStringLiteral("pedido_123.txt"));
        const QStringList rows = shared.text.split(QLatin1Char('\n'));
        // The longest row must be exactly 42, not merely at most 42: a receipt laid out for a
        // narrower paper would also stay below the limit, and only equality shows that the full
        // width was used.
        qsizetype widest = 0;
        for (const QString& row : rows) widest = qMax(widest, row.size());
        QCOMPARE(widest, 42);
        QVERIFY2(shared.text.contains(QStringLiteral("Pizza Margherita")), qPrintable(shared.text));
        QVERIFY(shared.text.contains(QStringLiteral("Borda de catupiry")));
        QVERIFY(shared.text.contains(QStringLiteral("123")));
        QVERIFY(!shared.text.contains(QStringLiteral("CANCELADO")));
        QVERIFY(wiring.settle());
    }

    void theFiscalSummaryAndXmlAreSharedAsTheBackEndKeepsThem() {
        FakeShareSheet sheet;
        const std::optional<QString> xml = _xml;
        // The XML source is a coroutine lambda, which reads its capture through the closure
        // object. Both shares are awaited while the share object is still in scope, so nothing is
        // left running when the test returns.
        FinalizacaoVendaShare share(
            {[&sheet] { return &sheet; },
             [xml](qint64) -> QCoro::Task<std::optional<QString>> { co_return xml; }});
        awaitTask(share.compartilharResumo(_document, 123, 26));
        awaitTask(share.compartilharXml(123));

        QCOMPARE(sheet.shared.size(), 2);
        // The sheet records in call order, so index 0 is the summary and index 1 the XML.
        const QStringList summary = sheet.shared[0].text.split(QLatin1Char('\n'));
        QCOMPARE(summary.size(), 5);
        QCOMPARE(summary[0], QStringLiteral("Nota Fiscal - Pedido #123"));
        QCOMPARE(summary[2], QStringLiteral("Chave de Acesso: ") + *_document->chaveAcesso);
        QCOMPARE(summary[3], QStringLiteral("Protocolo: ") + *_document->protocolo);
        QCOMPARE(summary[4], QStringLiteral("Consulte em: ") + *_document->qrCodeUrl);
        QVERIFY(xml);
        QCOMPARE(sheet.shared[1].text, *xml);
        QVERIFY(xml->startsWith(QStringLiteral("<?xml")));
        // Ties the XML to the same document as the summary: its chNFe element has to begin with
        // the access key printed there.
        QVERIFY(xml->contains(QStringLiteral("<chNFe>") + *_document->chaveAcesso));
        QCOMPARE(sheet.shared[1].subject, QStringLiteral("XML - Pedido #123"));
        QCOMPARE(sheet.shared[1].fileName, QStringLiteral("nfce_pedido_123.xml"));
    }
};

}  // namespace SaleFinishingShareTest

QTEST_GUILESS_MAIN(SaleFinishingShareTest::TestSaleFinishingShare)
#include "tst_sale_finishing_share.moc"
