/*
 * Runs the address search against two local HTTP doubles and checks the results, which service was
 * asked, and the exact query and headers. Servers points the service at both doubles and gives the
 * second a default answer; a case scripts the first, awaits the search and reads the recorded
 * requests. The general search moves on to the second service when the first is of no use, while
 * the register's suggestions stay with the first whatever it answers.
 */
#include <QtTest>

#include "features/customer/domain/services/address_search_service.h"
#include "helper/web/my_http_overrides.h"
#include "support/backend_double.h"
#include "support/task_runner.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace AddressSearchServiceTest {

namespace {

// The second place has only "name". The general search shows it under "display_name" all the same,
// while the register's suggestions leave it without one, so this body serves to tell the two
// apart.
const QByteArray places =
    R"([{"display_name":"Rua Augusta, 500, São Paulo"},{"name":"Praça da Sé"}])";
// Three shapes in one answer: a full feature, one without properties, and one whose empty street
// has to be skipped so that "Olinda" gets no stray comma. The first one's country is left out of
// the joined text, which ends at "PE".
const QByteArray features = R"({"type":"FeatureCollection","features":[
    {"properties":{"name":"Padaria Bela","street":"Rua Voluntários","housenumber":12,
                   "district":"Centro","city":"Recife","state":"PE","country":"Brasil"}},
    {"geometry":{}},
    {"properties":{"street":"","city":"Olinda"}}]})";

// The service is declared last, so it is destroyed before the two doubles it sends requests to.
struct Servers {
    BackendDouble first;
    BackendDouble second;
    std::unique_ptr<AddressSearchService> service;

    explicit Servers(int timeoutMs = 30'000) {
        // A new Servers is built for every case and row, while the overrides belong to the whole
        // process, hence the check before installing them.
        if (!MyHttpOverrides::isInstalled()) MyHttpOverrides::install();
        first.listen();
        second.listen();
        AddressSearchOptions options;
        // This address ends in a slash and the second does not; the requests must still arrive at
        // "/search" and "/api/", so joining address and path must not double the slash.
        options.firstServiceAddress = first.baseUrl() + QLatin1Char('/');
        options.secondServiceAddress = second.baseUrl();
        options.contactEmail = QStringLiteral("suporte@restaurante.test");
        options.siteAddress = QStringLiteral("https://restaurante.test");
        // Long enough for an answer that does come on a loaded machine, whose double answers on
        // the test's own thread; only the case about the wait itself shortens it.
        options.timeoutMs = timeoutMs;
        service = std::make_unique<AddressSearchService>(options);
        // The default for every case; neitherServiceFinds replaces it by scripting the same path
        // again.
        second.respond("GET", QStringLiteral("/api/"),
                       ScriptedResponse::text(200, features, "application/json"));
    }
    // Reads "display_name" as text from every result, so it suits the outcome of the general
    // search only: the register's suggestions may lack that key.
    QStringList shown(const AddressSearchService::Outcome& outcome) const {
        QStringList out;
        for (const Json& r : outcome.results)
            out.append(QString::fromStdString(r["display_name"].get<std::string>()));
        return out;
    }
};

}  // namespace

// The free-text address search over two public services: the first one asked, the second when
// the first gives nothing usable, and the message when neither does.
class TestAddressSearchService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theFirstServiceAnswers() {
        Servers s;
        s.first.respond("GET", QStringLiteral("/search"),
                        ScriptedResponse::text(200, places, "application/json"));
        // The blanks around the text are dropped before it is sent and the one inside is encoded:
        // "  rua augusta " goes out as q=rua%20augusta.
        const auto outcome = awaitTask(s.service->search(QStringLiteral("  rua augusta ")));
        QVERIFY(!outcome.failed);
        QCOMPARE(s.shown(outcome), (QStringList{"Rua Augusta, 500, São Paulo", "Praça da Sé"}));
        QVERIFY(s.second.requests().isEmpty());
        const RecordedRequest sent = s.first.requests().first();
        QCOMPARE(sent.path, QStringLiteral("/search"));
        QCOMPARE(sent.query, QStringLiteral("q=rua%20augusta&format=jsonv2&addressdetails=1&"
                                            "limit=7&countrycodes=br"));
        QCOMPARE(sent.header("User-Agent"),
                 QByteArray("Quellix-Restaurant/1.0 (suporte@restaurante.test)"));
        QCOMPARE(sent.header("Accept-Language"), QByteArray("pt-BR,pt;q=0.9"));
        QCOMPARE(sent.header("Accept"), QByteArray("application/json"));
        QCOMPARE(sent.header("Referer"), QByteArray("https://restaurante.test"));
    }

    void theSecondServiceStandsIn_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("late");
        // A good status with nothing in the list is still a reason to ask the second service.
        QTest::newRow("an empty list") << 200 << QByteArray("[]") << false;
        // The body is the good list of places, so the status alone must cause the change of
        // service.
        QTest::newRow("another status") << 503 << places << false;
        QTest::newRow("text that is not JSON") << 200 << QByteArray("[{\"display_name\":") << false;
        // This is valid JSON and a list, yet one entry of the wrong kind is enough to drop the
        // answer.
        QTest::newRow("an entry that is not an object") << 200 << QByteArray("[\"Rua\"]") << false;
        // Status and body are both good here; only the delay makes the answer useless.
        QTest::newRow("no answer in time") << 200 << places << true;
    }
    void theSecondServiceStandsIn() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, late);
        // The late answer would come in an hour: the second service stands in once the wait,
        // ten seconds here, runs out, and within that wait the second one answers.
        Servers s(late ? 10'000 : 30'000);
        ScriptedResponse answer = ScriptedResponse::text(status, body, "application/json");
        if (late) answer.delayMs = 3'600'000;
        s.first.respond("GET", QStringLiteral("/search"), answer);
        const auto outcome = awaitTask(s.service->search(QStringLiteral("recife")));
        // The outcome does not count as failed when only the first service let the search down.
        QVERIFY(!outcome.failed);
        // The feature's values joined; one without properties, or with none kept, is empty.
        QCOMPARE(s.shown(outcome), (QStringList{"Padaria Bela, Rua Voluntários, 12, Centro, "
                                                "Recife, PE",
                                                "", "Olinda"}));
        const RecordedRequest sent = s.second.requests().first();
        QCOMPARE(sent.path, QStringLiteral("/api/"));
        QCOMPARE(sent.query, QStringLiteral("q=recife&limit=7&lang=pt"));
        QCOMPARE(sent.header("Referer"), QByteArray("https://restaurante.test"));
    }

    // Tries two ways for the second service to be of no use: a valid answer with no features, then
    // no server at all. The first service answers 500 throughout.
    void neitherServiceFinds() {
        Servers s;
        s.first.respond("GET", QStringLiteral("/search"), ScriptedResponse::empty(500));
        s.second.respond("GET", QStringLiteral("/api/"),
                         ScriptedResponse::text(200, R"({"features":[]})", "application/json"));
        const auto outcome = awaitTask(s.service->search(QStringLiteral("lugar nenhum")));
        QVERIFY(outcome.failed);
        QVERIFY(outcome.results.isEmpty());
        // From here on the connection itself fails, and the search must still finish with a failed
        // outcome.
        s.second.close();
        QVERIFY(awaitTask(s.service->search(QStringLiteral("lugar nenhum"))).failed);
    }

    // The customer register's suggestions: the first service alone, the text as typed, its own
    // agent and no referrer; nothing asked for under three characters.
    void theRegisterAsksTheFirstServiceAlone() {
        Servers s;
        s.first.respond("GET", QStringLiteral("/search"),
                        ScriptedResponse::text(200, places, "application/json"));
        const QList<Json> found =
            awaitTask(s.service->registerSuggestions(QStringLiteral(" rua augusta")));
        // Both places are kept, the one without "display_name" too.
        QCOMPARE(found.size(), 2);
        QCOMPARE(found.at(0)["display_name"], Json("Rua Augusta, 500, São Paulo"));
        // Taken as the service gave it: no name is made up for a place without one.
        QVERIFY(!found.at(1).contains("display_name"));
        QVERIFY(s.second.requests().isEmpty());
        const RecordedRequest sent = s.first.requests().first();
        QCOMPARE(sent.path, QStringLiteral("/search"));
        // The leading blank is sent as %20, where the general search would have trimmed it, and
        // the format is "json" instead of "jsonv2".
        QCOMPARE(sent.query, QStringLiteral("q=%20rua%20augusta&format=json&addressdetails=1&"
                                            "limit=7&countrycodes=br"));
        QCOMPARE(sent.header("User-Agent"), QByteArray("VadAvuvedavuza/1.0"));
        QCOMPARE(sent.header("Accept-Language"), QByteArray("pt-BR,pt;q=0.9"));
        QCOMPARE(sent.header("Accept"), QByteArray("application/json"));
        QVERIFY(!sent.hasHeader("Referer"));

        // The blanks around the text do not count towards the three characters: "  ru  " has six
        // in all but two of its own, so the number of requests stays at one. "rua" has exactly
        // three and brings it to two.
        QVERIFY(awaitTask(s.service->registerSuggestions(QStringLiteral("  ru  "))).isEmpty());
        QCOMPARE(s.first.requests().size(), 1);
        QVERIFY(!awaitTask(s.service->registerSuggestions(QStringLiteral("rua"))).isEmpty());
        QCOMPARE(s.first.requests().size(), 2);
    }

    void theRegisterGetsNothingFromAFailedAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The list itself is good, so it must be the status that empties the result.
        QTest::newRow("refused") << 503 << places;
        // An object is no list of places, even when it carries a "display_name" of its own.
        QTest::newRow("an object") << 200 << QByteArray(R"({"display_name":"Rua"})");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>");
    }
    void theRegisterGetsNothingFromAFailedAnswer() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        Servers s;
        s.first.respond("GET", QStringLiteral("/search"),
                        ScriptedResponse::text(status, body, "application/json"));
        QVERIFY(awaitTask(s.service->registerSuggestions(QStringLiteral("rua augusta"))).isEmpty());
        // A failed answer does not bring in the second service here, unlike in the general search,
        // although that service has a usable answer ready.
        QVERIFY(s.second.requests().isEmpty());
    }
};

}  // namespace AddressSearchServiceTest

QTEST_GUILESS_MAIN(AddressSearchServiceTest::TestAddressSearchService)
#include "tst_address_search_service.moc"
