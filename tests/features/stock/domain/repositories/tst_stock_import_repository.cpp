/*
 * Checks how a purchase invoice's XML is uploaded and how the resulting import is confirmed,
 * looking at the requests a back end double records and at the results the repository returns.
 * Before each test row a new harness is built with a short upload limit, and an invoice file is
 * written to disk. A test then scripts the answer it needs, makes the call and compares the value
 * or the error text, often with the number of requests as well. The upload has its own path beside
 * the REST client, while the confirmation goes through that client. The wording of network
 * failures is tested apart, without a server.
 */
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "api/api_client.h"
#include "api/direct_upload.h"
#include "features/stock/stock_entry_backend_double.h"
#include "features/stock/stock_test_support.h"
#include "support/task_runner.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace StockImportRepositoryTest {

using namespace StockTestSupport;

namespace {

const QString parsePath = QStringLiteral("/api/v1/vendor/stock/fiscal-import/parse");

// Returns the full path, or an empty string when the file cannot be opened, which init checks. The
// QFile closes and flushes as it leaves scope, so the bytes are on disk before the upload reads
// them.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(bytes);
    return path;
}

FiscalImportConfirmItem confirmItem(qint64 product, qint64 quantity, double price) {
    return FiscalImportConfirmItem{product, quantity, price};
}

}  // namespace

// The purchase invoice's two calls against the double: the upload that goes out once, beside the
// client's queue, with only its own two headers, every answer it can get, and the confirmation's
// body and answers.
class TestStockImportRepository : public QObject {
    Q_OBJECT

    std::unique_ptr<StockHarness> _h;
    std::shared_ptr<StockEntryBackendDouble::State> _entries;
    // One directory for the whole run: init writes the same file name again each time, and opening
    // it for writing cuts off the old content.
    QTemporaryDir _dir;
    // The path that parse() uploads. A test may point it elsewhere, since init sets it again
    // before the next one.
    QString _xml;

    // Uploads whatever _xml names at the moment of the call and waits for the result, which holds
    // either a value or an error.
    StockResult<FiscalPurchaseImportPreviewModel> parse() {
        return awaitTask(_h->repository->parseFiscalImportXml(_xml));
    }

private Q_SLOTS:
    void init() {
        StockRepositoryOptions options;
        // 400 ms keeps the test of a missing answer short, and is the limit its error text has to
        // name as 0.4 s.
        options.importStatusTimeoutMs = 400;
        _h = std::make_unique<StockHarness>(ApiFixture::fastOptions(), options);
        QVERIFY(_h->api.ready());
        // Added to the harness's own double and given the same state, so suppliers seeded there
        // are also known to the import's answers.
        _entries = StockEntryBackendDouble::install(_h->backend(), _h->state);
        // The spaces in the name are deliberate test data: the upload must pass the file name on
        // unchanged. The 3 gives the number of items expected in the preview.
        _xml = writeFile(_dir, QStringLiteral("NFe 3526 compra.xml"),
                         StockEntryBackendDouble::invoiceXml(3));
        QVERIFY(!_xml.isEmpty());
    }
    void cleanup() {
        // Needs requests that can end: a test that holds answers back has to release them before
        // it returns.
        QVERIFY(_h->settle());
        _h.reset();
    }

    void theInvoiceGoesOnceWithItsOwnHeadersPastTheQueue() {
        _h->signIn(QStringLiteral("tok-stock-80"));
        StockBackendDouble::seedSuppliers(*_h->state, 1);
        // The same digits as the emitter's CNPJ checked in the preview below.
        _h->state->suppliers[0]["document"] = "12345678000199";
        // Every place of the client's queue is taken by an answer that does not come.
        _h->backend().respond("GET", QStringLiteral("/api/v1/busy"),
                              ScriptedResponse::json(200, Json::object()).held());
        // Five requests are started and one is left waiting, so four hold the client's places.
        // QTRY_COMPARE is needed because they start only as the event loop runs.
        QList<StartedTask<Response>> busy;
        for (int i = 0; i < 5; ++i)
            busy.append(startTask(
                _h->api.client().getData(QStringLiteral("/api/v1/busy?n=") + QString::number(i))));
        QTRY_COMPARE(_h->api.client().requestsWaiting(), 1);

        // Completes while the client's queue is full; an upload sent through the queue would wait
        // behind the held answers.
        const StockResult<FiscalPurchaseImportPreviewModel> read = parse();
        QVERIFY2(read.value, qPrintable(read.error.value_or(QString())));
        // Still one waiting: the upload neither joined the queue nor freed a place in it.
        QCOMPARE(_h->api.client().requestsWaiting(), 1);

        const QList<RecordedRequest> sent = _h->backend().requestsTo(parsePath);
        QCOMPARE(sent.size(), 1);
        // A reference into sent, which has to outlive it.
        const RecordedRequest& r = sent.first();
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.header("Accept"), QByteArray("application/json"));
        QCOMPARE(r.header("Authorization"), QByteArray("Bearer tok-stock-80"));
        // Beside those two, only what the HTTP client writes of every request: no language of
        // the program, no JSON content type of the REST client.
        const QList<QByteArray> httpOwn = {"host",       "content-type",    "content-length",
                                           "connection", "accept-encoding", "accept-language",
                                           "user-agent", "accept",          "authorization"};
        // Header names have no fixed case in HTTP, so they are lowered before the lookup.
        for (const auto& [name, value] : r.headers)
            QVERIFY2(httpOwn.contains(name.toLower()), name.constData());
        QVERIFY(r.header("X-localization").isEmpty());
        // The boundary is generated for each request, so just the beginning can be compared.
        QVERIFY(r.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QCOMPARE(r.parts.size(), 1);
        QCOMPARE(r.parts[0].name, QStringLiteral("xml"));
        QVERIFY(r.parts[0].isFile);
        QCOMPARE(r.parts[0].fileName, QStringLiteral("NFe 3526 compra.xml"));
        // The file must arrive byte for byte as init wrote it.
        QCOMPARE(r.parts[0].bytes, StockEntryBackendDouble::invoiceXml(3));

        const FiscalPurchaseImportPreviewModel& preview = *read.value;
        QCOMPARE(preview.importId, 501);
        QCOMPARE(preview.emitter.cnpj, QStringLiteral("12345678000199"));
        QCOMPARE(preview.supplierName(), QStringLiteral("Distribuidora Central"));
        QCOMPARE(preview.items.size(), 3);
        QCOMPARE(preview.items[0].quantidade, 2.5);
        QCOMPARE(preview.items[1].unidade, QStringLiteral("UN"));

        // Neither the token nor the back end's address reaches the log.
        const QString base = _h->backend().baseUrl();
        // The token is looked for in every line, the address just in those that mention the
        // import.
        for (const LogEntry& entry : AppLogger::instance().memoryLogs()) {
            const QString line = entry.formatted();
            QVERIFY2(!line.contains(QStringLiteral("tok-stock-80")), qPrintable(line));
            if (line.contains(QStringLiteral("fiscal-import")))
                QVERIFY2(!line.contains(base), qPrintable(line));
        }
        // The routes go first: releasing the held answers frees places in the queue, and the fifth
        // request must not then meet the held script again. Without the release, cleanup would
        // wait on answers that do not come.
        _h->backend().clearRoutes();
        _h->backend().releaseHeld();
    }

    void refusalsSayWhy_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("first error's message")
            << 422
            << QByteArray(
                   R"({"errors":[{"code":"xml","message":"Nota já importada."},{"message":"x"}]})")
            << "Nota já importada.";
        // A body that is not JSON is no trouble for a failed status: the text names the status
        // instead.
        QTest::newRow("html of a server error")
            << 500 << QByteArray("<html><body>Erro</body></html>")
            << "Não foi possível ler o XML (HTTP 500).";
        // The message beside the errors list is not used, even when the first error has none.
        QTest::newRow("errors without a message")
            << 422 << QByteArray(R"({"errors":[{"code":"xml"}],"message":"ignored"})")
            << "Não foi possível ler o XML (HTTP 422).";
        QTest::newRow("a list, not an object") << 400 << QByteArray(R"([{"message":"no"}])")
                                               << "Não foi possível ler o XML (HTTP 400).";
        QTest::newRow("no import id")
            << 200 << QByteArray(R"({"emitter":{"cnpj":"1","name":"A"},"items":[]})")
            << "Resposta do servidor ilegível: import_id: expected integer, got nothing";
        // The import id is fine here; a single item that is not an object makes the whole answer
        // unreadable, rather than being skipped.
        QTest::newRow("a line of the wrong shape")
            << 200 << QByteArray(R"({"import_id":9,"items":["linha"]})")
            << "Resposta do servidor ilegível: items: expected list of objects, got array";
        // Text that cannot be parsed reads like an object with no keys, so the error is the same
        // as for a missing import_id.
        QTest::newRow("200 that is not JSON")
            << 200 << QByteArray("ok")
            << "Resposta do servidor ilegível: import_id: expected integer, got nothing";
    }
    void refusalsSayWhy() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        // The type is declared as JSON in each row, the HTML one included, so the outcome depends
        // on the body and the status.
        _h->backend().respond("POST", parsePath,
                              ScriptedResponse::text(status, body, "application/json"));
        const StockResult<FiscalPurchaseImportPreviewModel> read = parse();
        QVERIFY(!read.value);
        // A missing error becomes an empty string and fails the comparison, where dereferencing it
        // would be undefined.
        QCOMPARE(read.error.value_or(QString()), error);
        QCOMPARE(_h->backend().requestCount(parsePath), 1);
    }

    void aCreatedImportIsRead() {
        // 201 is read like 200. The body has no emitter, which the preview tolerates, unlike a
        // missing import_id.
        _h->backend().respond(
            "POST", parsePath,
            ScriptedResponse::json(201, Json{{"import_id", 77}, {"items", Json::array()}}));
        const StockResult<FiscalPurchaseImportPreviewModel> read = parse();
        QVERIFY(read.value);
        QCOMPARE(read.value->importId, 77);
        QVERIFY(read.value->items.isEmpty());
    }

    // No answer in time, a connection lost after the file went out, and a back end that is not
    // there: each is said, and the file is never sent a second time.
    void failuresOfTheWayAreSaidAndNotRetried_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("no answer in time") << 0;
        QTest::newRow("connection dropped") << 1;
        QTest::newRow("nobody listening") << 2;
    }
    void failuresOfTheWayAreSaidAndNotRetried() {
        QFETCH(int, kind);
        // The answer is put off by 3,600,000 ms, an hour, so the 400 ms limit is certain to end
        // the wait first.
        if (kind == 0)
            _h->backend().respond("POST", parsePath,
                                  ScriptedResponse::json(200, Json::object()).delayed(3'600'000));
        else if (kind == 1)
            _h->backend().respond("POST", parsePath, ScriptedResponse::dropped());
        else
            _h->backend().close();
        const StockResult<FiscalPurchaseImportPreviewModel> read = parse();
        QVERIFY(!read.value);
        QVERIFY2(read.error->startsWith(QStringLiteral("Falha ao enviar o XML: ")),
                 qPrintable(*read.error));
        if (kind == 0) QVERIFY(read.error->contains(QStringLiteral("0.4 s")));
        // With the double closed no request can arrive, so the count is checked for the first two
        // kinds.
        if (kind < 2) QCOMPARE(_h->backend().requestCount(parsePath), 1);
        // The authority is the host with its port, which tells this server apart in a text.
        const QUrl base(_h->backend().baseUrl());
        QVERIFY2(!read.error->contains(base.authority()), qPrintable(*read.error));
    }

    // The text of a request that got no answer is logged and shown: it never names the back
    // end's address.
    void theWayFailuresNeverNameTheServer_data() {
        // The network error's code goes as an int and is cast back to Qt's enum in the test.
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("said");
        // For this code and the next two the text is fixed and the platform's own wording is
        // dropped, along with any host in it.
        QTest::newRow("host not found")
            << int(QNetworkReply::HostNotFoundError) << "Host api.loja.example not found"
            << "servidor não encontrado";
        QTest::newRow("refused") << int(QNetworkReply::ConnectionRefusedError)
                                 << "Connection refused"
                                 << "conexão recusada pelo servidor";
        QTest::newRow("closed") << int(QNetworkReply::RemoteHostClosedError)
                                << "Remote host closed the connection"
                                << "conexão encerrada pelo servidor";
        // Other codes keep the platform's wording, but the whole address, from scheme to path, is
        // replaced by one word.
        QTest::newRow("another, naming the address")
            << int(QNetworkReply::ProtocolFailure)
            << "Error transferring https://api.loja.example:8443/api/v1/vendor/stock/"
               "fiscal-import/parse - protocol error"
            << "Error transferring servidor - protocol error";
        // The host is also found alone and in another case: API.loja.example matches the
        // api.loja.example of the URL.
        QTest::newRow("another, naming the host")
            << int(QNetworkReply::UnknownProxyError) << "Proxy for API.loja.example failed"
            << "Proxy for servidor failed";
    }
    void theWayFailuresNeverNameTheServer() {
        QFETCH(int, error);
        QFETCH(QString, platform);
        QFETCH(QString, said);
        const QUrl url(QStringLiteral(
            "https://api.loja.example:8443/api/v1/vendor/stock/fiscal-import/parse"));
        QCOMPARE(DirectUpload::failureText(QNetworkReply::NetworkError(error), platform, url),
                 said);
    }

    void anUnreadableFileSendsNothing() {
        // The file does not exist, so the upload fails before anything is sent: same opening words
        // as a network failure, but no request at the double.
        _xml = _dir.filePath(QStringLiteral("nao-existe.xml"));
        const StockResult<FiscalPurchaseImportPreviewModel> read = parse();
        QVERIFY(!read.value);
        QVERIFY(read.error->startsWith(QStringLiteral("Falha ao enviar o XML: ")));
        QCOMPARE(_h->backend().requestCount(parsePath), 0);
    }

    void theConfirmationSendsTheItemsInOrder_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // An empty text stands for success: the command returns no value then, and value_or turns
        // that into an empty QString.
        QTest::newRow("taken") << 200 << QByteArray("{}") << "";
        QTest::newRow("created counts as taken") << 201 << QByteArray("{}") << "";
        QTest::newRow("refused with a message")
            << 422 << QByteArray(R"({"errors":[{"message":"Produto 12 não existe."}]})")
            << "Produto 12 não existe.";
        QTest::newRow("server error") << 500 << QByteArray("<html/>")
                                      << "Não foi possível confirmar a importação (HTTP 500).";
    }
    void theConfirmationSendsTheItemsInOrder() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        const QString path = QStringLiteral("/api/v1/vendor/stock/fiscal-import/42/confirm");
        _h->backend().respond("POST", path,
                              ScriptedResponse::text(status, body, "application/json"));
        // Product 7 comes twice and around product 3, so the body shows that items are neither
        // merged nor sorted. The 42 goes in the path.
        const std::optional<QString> result = awaitTask(_h->repository->confirmFiscalImport(
            42, {confirmItem(7, 3, 12.5), confirmItem(3, 1, 0), confirmItem(7, 2, 4)}));
        QCOMPARE(result.value_or(QString()), error);
        const QList<RecordedRequest> sent = _h->backend().requestsTo(path);
        QCOMPARE(sent.size(), 1);
        // Compared byte by byte, number format included: quantities are whole, while prices are
        // doubles and keep a decimal, so 0 goes as 0.0 and 4 as 4.0.
        QCOMPARE(sent.first().body,
                 QByteArray(R"({"items":[{"product_id":7,"quantity":3,"unit_price":12.5},)"
                            R"({"product_id":3,"quantity":1,"unit_price":0.0},)"
                            R"({"product_id":7,"quantity":2,"unit_price":4.0}]})"));
        // The REST client's language header is present here, while the upload must go without it.
        QCOMPARE(sent.first().header("X-localization"), QByteArray("pt-BR"));
    }

    void anEmptyConfirmationIsSentAsItIs() {
        const QString path = QStringLiteral("/api/v1/vendor/stock/fiscal-import/5/confirm");
        _h->backend().respond("POST", path, ScriptedResponse::json(200, Json::object()));
        // An empty list is not refused or answered locally: the request goes out with an empty
        // items array, and no returned text means it was taken.
        QVERIFY(!awaitTask(_h->repository->confirmFiscalImport(5, {})));
        const Json empty{{"items", Json::array()}};
        QCOMPARE(_h->backend().requestsTo(path).first().json(), empty);
    }
};

}  // namespace StockImportRepositoryTest

using StockImportRepositoryTest::TestStockImportRepository;
// The using declaration above lets the macro take the plain class name. The tests run on a
// QCoreApplication, whose event loop the network calls need.
QTEST_GUILESS_MAIN(TestStockImportRepository)
#include "tst_stock_import_repository.moc"
