/*
 * Checks how FiscalDocumentRepository turns the back end's answer for order 321 into a document.
 * Three results are kept apart: a document with its fields, an empty optional when the answer
 * holds no document, and a JsonReadError when a field has the wrong type. Each test scripts the
 * answer first and then awaits getByOrderId(). The last test takes the repository from the
 * registry instead of building it, and cleanup() empties that registry after every test.
 */
#include <QtTest>

#include "api/api_client.h"
#include "features/fiscal/domain/repositories/fiscal_document_repository.h"
#include "features/fiscal/fiscal_registration.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace FiscalDocumentRepositoryTest {

namespace {

// Ends in the id that the tests pass to getByOrderId(), so a request for another order would not
// meet the scripted answer.
const QString path = AppConstants::fiscalDocumentsByOrderUri + QStringLiteral("/321");

// The bare document; callers put it under "data", where the repository looks for it.
Json authorised() {
    return Json{{"status", "authorized"},
                {"chaveAcesso", "35250312345678000199650010000001231000001234"},
                {"protocolo", "135250000012345"},
                {"serie", 1},
                {"qrCodeUrl", "https://nfce.fazenda.sp.gov.br/qrcode?p=3525"},
                {"urlConsultaChave", "https://www.nfce.fazenda.sp.gov.br/consulta"},
                {"errorMessage", nullptr}};
}

}  // namespace

class TestFiscalDocumentRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and data row, including one that failed early,
    // so registrations never reach the next test.
    void cleanup() { Get::reset(); }

    void anAuthorisedDocumentIsReadWithEveryField() {
        ApiFixture api;
        QVERIFY(api.ready());
        FiscalDocumentRepository repository(api.client());
        api.backend().respond("GET", path, ScriptedResponse::json(200, {{"data", authorised()}}));

        const std::optional<FiscalDocumentStatus> document =
            awaitTask(repository.getByOrderId(321));

        QVERIFY(document);
        // Shows that the order id went into the path of the request.
        QCOMPARE(api.backend().requests().last().path, path);
        QVERIFY(document->isAutorizada());
        QVERIFY(!document->isBeingIssued());
        using Text = std::optional<QString>;
        QCOMPARE(document->chaveAcesso, Text("35250312345678000199650010000001231000001234"));
        QCOMPARE(document->protocolo, Text("135250000012345"));
        QCOMPARE(document->serie, std::optional<qint64>(1));
        QCOMPARE(document->qrCodeUrl, Text("https://nfce.fazenda.sp.gov.br/qrcode?p=3525"));
        QCOMPARE(document->urlConsultaChave, Text("https://www.nfce.fazenda.sp.gov.br/consulta"));
        // A JSON null reads as an empty optional, not as an empty text and not as an error.
        QCOMPARE(document->errorMessage, Text());
    }

    // The states the waits tell apart, compared exactly.
    void theStateDecidesWaitingAndAuthorisation_data() {
        // The status text is kept as it came, even when neither flag recognises it. An empty
        // object still counts as a document, with an empty status. Matching is exact: "autorizada"
        // counts as authorised, like "authorized" in the test above, but "AUTHORIZED" does not.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("beingIssued");
        QTest::addColumn<bool>("authorised");
        QTest::newRow("no status at all") << QByteArray("{}") << QString() << false << false;
        QTest::newRow("created") << QByteArray(R"({"status":"created"})") << "created" << true
                                 << false;
        QTest::newRow("requested")
            << QByteArray(R"({"status":"requested"})") << "requested" << true << false;
        QTest::newRow("autorizada")
            << QByteArray(R"({"status":"autorizada"})") << "autorizada" << false << true;
        QTest::newRow("capitals are not authorised")
            << QByteArray(R"({"status":"AUTHORIZED"})") << "AUTHORIZED" << false << false;
        QTest::newRow("a refusal with its reason")
            << QByteArray(R"({"status":"rejeitada","errorMessage":"Rejeição 778"})") << "rejeitada"
            << false << false;
    }
    void theStateDecidesWaitingAndAuthorisation() {
        QFETCH(QByteArray, data);
        QFETCH(QString, status);
        QFETCH(bool, beingIssued);
        QFETCH(bool, authorised);
        ApiFixture api;
        QVERIFY(api.ready());
        FiscalDocumentRepository repository(api.client());
        api.backend().respond(
            "GET", path, ScriptedResponse::json(200, {{"data", Json::parse(data.toStdString())}}));

        const std::optional<FiscalDocumentStatus> document =
            awaitTask(repository.getByOrderId(321));

        QVERIFY(document);
        QCOMPARE(document->status, status);
        QCOMPARE(document->isBeingIssued(), beingIssued);
        QCOMPARE(document->isAutorizada(), authorised);
    }

    void answersThatHoldNoDocumentGiveNone_data() {
        // Only a 200 whose "data" is an object holds a document. A status at the top level is not
        // looked at, a list is not opened to find its first element, and a 201 gives none even
        // though its body would be readable.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a list") << 200 << QByteArray(R"([{"status":"authorized"}])");
        QTest::newRow("data null") << 200 << QByteArray(R"({"data":null})");
        QTest::newRow("no data") << 200 << QByteArray(R"({"status":"authorized"})");
        QTest::newRow("data a list") << 200 << QByteArray(R"({"data":[]})");
        QTest::newRow("not found")
            << 404 << QByteArray(R"({"errors":[{"code":"x","message":"Sem nota"}]})");
        QTest::newRow("created is not the answer of a read")
            << 201 << QByteArray(R"({"data":{"status":"authorized"}})");
    }
    void answersThatHoldNoDocumentGiveNone() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ApiFixture api;
        QVERIFY(api.ready());
        RecordingSnackbarSink snackbars;
        FiscalDocumentRepository repository(api.client());
        api.backend().respond("GET", path,
                              ScriptedResponse::json(status, Json::parse(body.toStdString())));

        // None of these answers may throw: the caller gets an empty optional, whether the request
        // failed or the body had another shape.
        QVERIFY(!awaitTask(repository.getByOrderId(321)).has_value());
    }

    void aValueOfTheWrongTypeFailsTheCall_data() {
        // A null field is accepted as absent, but a value of another type is not converted: a
        // series written as "1" fails instead of becoming 1.
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("a numeric key")
            << QByteArray(R"({"status":"authorized","chaveAcesso":3525})");
        QTest::newRow("a series as text") << QByteArray(R"({"status":"authorized","serie":"1"})");
        QTest::newRow("a status as a number") << QByteArray(R"({"status":100})");
    }
    void aValueOfTheWrongTypeFailsTheCall() {
        QFETCH(QByteArray, data);
        ApiFixture api;
        QVERIFY(api.ready());
        FiscalDocumentRepository repository(api.client());
        api.backend().respond(
            "GET", path, ScriptedResponse::json(200, {{"data", Json::parse(data.toStdString())}}));

        // The exception is thrown inside the coroutine and comes out where the task is awaited, so
        // callers have to catch it there.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, awaitTask(repository.getByOrderId(321)));
    }

    // The fiscal feature registers one repository over the program's client, and printing's
    // lookup for the fiscal block is that same one.
    void theFiscalRegistrationPutsOneRepositoryThatPrintingAsksToo() {
        ApiFixture api;
        QVERIFY(api.ready());
        // Starts from an empty registry, so what is found below comes from the lent client and
        // registerFiscal() alone.
        Get::reset();
        const Get::Lease lease = Get::lend<ApiClient>(api.client());
        registerFiscal();

        FiscalDocumentRepositoryInterface* first =
            Get::tryFind<FiscalDocumentRepositoryInterface>();
        QVERIFY(first);
        // A second lookup must give the same address, which rules out a new repository for each
        // lookup.
        QCOMPARE(Get::tryFind<FiscalDocumentRepositoryInterface>(), first);
        // The cast comes before the comparison because a base class part can lie at a different
        // address than the interface pointer it is reached from.
        QCOMPARE(Get::tryFind<FiscalDocumentLookup>(), static_cast<FiscalDocumentLookup*>(first));
        api.backend().respond("GET", path, ScriptedResponse::json(200, {{"data", authorised()}}));
        const std::optional<FiscalDocumentStatus> read =
            awaitTask(Get::find<FiscalDocumentLookup>().getByOrderId(321));
        QVERIFY(read);
        // One request shows that the read through the printing lookup went out over the lent
        // client, and only once.
        QCOMPARE(api.backend().requestsTo(path).size(), 1);
        // Drops the registered repository while the client it uses is still alive. Waiting for
        // cleanup() would be too late, since the fixture's locals are destroyed before it runs.
        Get::reset();
    }
};

}  // namespace FiscalDocumentRepositoryTest

// Needs only a core application without a GUI, so it can run where no display is present.
QTEST_GUILESS_MAIN(FiscalDocumentRepositoryTest::TestFiscalDocumentRepository)
#include "tst_fiscal_document_repository.moc"
