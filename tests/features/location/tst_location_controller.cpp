/*
 * Runs the location controller against a scripted backend and checks what each answer leaves in
 * its state: zone list, picked position, zone ids, selected index and address. Each test starts
 * with a new fixture and a controller taken from the registry. It scripts the answers first, runs
 * the controller's coroutine to its end, then reads the getters and the requests the backend
 * recorded. Where a zone index is checked, the zones are loaded beforehand, because the index
 * counts places in that list.
 */
#include <QtTest>

#include "features/location/controllers/location_controller.h"
#include "features/location/domain/repositories/location_repository.h"
#include "features/location/location_registration.h"
#include "helper/get_di.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/json.h"

namespace LocationControllerTest {

namespace {

// Each path serves both to script an answer and to look up the requests made, so the two sides of
// a test cannot name different endpoints.
const QString zoneList = QStringLiteral("/api/v1/zone/list");
const QString zoneCheck = QStringLiteral("/api/v1/config/get-zone-id");
const QString geocode = QStringLiteral("/api/v1/config/geocode-api");
const QString autocomplete = QStringLiteral("/api/v1/config/place-api-autocomplete");
const QString details = QStringLiteral("/api/v1/config/place-api-details");

// The short decimals let the zone check's query be compared as exact text.
const MapPosition somewhere{-23.5, -46.6};

// The order matters: tests expect an index into this array, not an id, so id 2 is index 1 and id 3
// is index 2.
Json zones() {
    return Json::array({{{"id", 1}, {"name", "Centro"}},
                        {{"id", 2}, {"name", "Zona Sul"}},
                        {{"id", 3}, {"name", "Zona Norte"}}});
}

// zone_id goes out as a JSON string that itself holds an array, so "[1]" has to be parsed a second
// time by the receiver.
ScriptedResponse inZones(const char* idsText) {
    return ScriptedResponse::json(200, {{"zone_id", idsText}, {"zone_data", Json::array()}});
}

// The smallest answer that yields an address: status OK and one result. The rows of
// failedAddressLookup each lack one of the two.
ScriptedResponse address(const char* text) {
    return ScriptedResponse::json(
        200, {{"status", "OK"}, {"results", Json::array({{{"formatted_address", text}}})}});
}

// Records where the controller moved it.
class RecordingCamera final : public MapCamera {
public:
    void moveCamera(const CameraPosition& position) override { moved.append(position); }
    void animateCamera(const CameraPosition& position) override { animated.append(position); }
    // Kept apart so that a test can tell an animated move from a jump.
    QList<CameraPosition> moved;
    QList<CameraPosition> animated;
};

}  // namespace

class TestLocationController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Borrowed from the registry between init and cleanup, not owned here.
    LocationController* _location = nullptr;

    BackendDouble& backend() { return _wiring->backend(); }
    LocationController& location() { return *_location; }

    // For tasks that end without further help from the test. A timeout stops the whole program,
    // because QVERIFY returns without a value and cannot be used in a function that must give back
    // a T.
    template <class T>
    T run(QCoro::Task<T> task) {
        StartedTask<T> started(std::move(task));
        if (!started.wait()) qFatal("the task did not end");
        return started.result();
    }
    // Task<> fits the template as well, but the non-template overload wins, so no result is asked
    // of a task that has none.
    void run(QCoro::Task<> task) {
        StartedTask<void> started(std::move(task));
        if (!started.wait()) qFatal("the task did not end");
    }

    // Comes before a pick in tests that check the index: the ids [3, 2] can become index 1 once
    // the controller knows where those zones stand.
    void loadZones() {
        backend().respond("GET", zoneList, ScriptedResponse::json(200, zones()));
        run(location().getZoneList());
        QVERIFY(location().zoneList());
    }

private Q_SLOTS:
    // The order is fixed: the fixture has to stand before the registration, and the controller can
    // be found once it is registered.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        registerLocation();
        _location = &Get::find<LocationController>();
    }

    // The wiring settles while controller and fixture still exist, and the pointer is dropped
    // before the fixture it was looked up under.
    void cleanup() {
        QVERIFY(_wiring->settle());
        _location = nullptr;
        _wiring.reset();
    }

    // What a zone check's answer makes of the picked position and the zone chosen before it.
    void zoneCheckDecidesThePick_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("zoneIds");
        QTest::addColumn<bool>("located");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::addColumn<int>("index");

        // An expected index of 2 means that the choice made before the check was kept.
        QTest::newRow("no zone") << 200 << "[]" << false << QList<qint64>() << 2;
        // Texts and numbers give the same ids; the first zone of the list among them is chosen.
        QTest::newRow("numbers and numeric texts")
            << 200 << R"([3, "2"])" << true << QList<qint64>{3, 2} << 1;
        QTest::newRow("zones the list does not hold keep the choice")
            << 200 << "[9, 10]" << true << QList<qint64>{9, 10} << 2;
        // Of the five entries, 9 and a single 10 remain: 10.0 and " 10 " do not make two of them,
        // and "x" and true give nothing.
        QTest::newRow("entries that are no whole number are left out")
            << 200 << R"([9, "x", 10.0, " 10 ", true])" << true << QList<qint64>{9, 10} << 2;
        QTest::newRow("refused check") << 500 << "[1]" << false << QList<qint64>() << 2;
    }
    void zoneCheckDecidesThePick() {
        QFETCH(int, status);
        QFETCH(QString, zoneIds);
        QFETCH(bool, located);
        QFETCH(QList<qint64>, ids);
        QFETCH(int, index);
        loadZones();
        // Starting at 2 tells the outcomes apart: a kept choice stays 2, a match gives 1, and a
        // reset would give 0.
        location().setZoneIndex(2);
        const std::string idsText = zoneIds.toStdString();
        // The row's id text is sent with status 200 alone; a refused check answers with an empty
        // object.
        backend().respond("GET", zoneCheck,
                          status == 200 ? inZones(idsText.c_str())
                                        : ScriptedResponse::json(status, Json::object()));
        backend().respond("GET", geocode, address("Rua A, 10"));

        run(location().setLocation(somewhere));

        QCOMPARE(location().restaurantLocation().has_value(), located);
        if (located) QCOMPARE(*location().restaurantLocation(), somewhere);
        // value_or makes a missing list look like an empty one, so the next check tells the two
        // apart.
        QCOMPARE(location().zoneIds().value_or(QList<qint64>()), ids);
        QCOMPARE(location().zoneIds().has_value(), located);
        // For ids {3, 2} the index is 1: the zone list's order decides, and id 2 stands before id
        // 3 there, although 3 came first in the answer.
        QCOMPARE(location().selectedZoneIndex(), index);
        // Expected in every row: the address is looked up even when the check is refused or finds
        // no zone.
        QCOMPARE(location().pickedAddress(), std::optional<QString>(QStringLiteral("Rua A, 10")));
        const RecordedRequest check = backend().requestsTo(zoneCheck).last();
        QCOMPARE(check.query, QStringLiteral("lat=-23.5&lng=-46.6"));
    }

    // The address of a position the relayed service cannot place, and what is shown for it.
    void failedAddressLookup_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("shown");

        // All rows answer with HTTP 200, so the failure has to be read from the body's status and
        // results.
        QTest::newRow("not OK, with the service's message")
            << 200 << QByteArray(R"({"status":"ZERO_RESULTS","error_message":"Sem endereço"})")
            << QStringList{"Sem endereço"};
        QTest::newRow("not OK, no message: the raw answer")
            << 200 << QByteArray(R"({"status":"ZERO_RESULTS","results":[]})")
            << QStringList{R"({"status":"ZERO_RESULTS","results":[]})"};
        QTest::newRow("OK without results") << 200 << QByteArray(R"({"status":"OK","results":[]})")
                                            << QStringList{R"({"status":"OK","results":[]})"};
    }
    void failedAddressLookup() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, shown);
        loadZones();
        backend().respond("GET", zoneCheck, inZones("[1]"));
        backend().respond("GET", geocode, ScriptedResponse::text(status, body, "application/json"));
        // Drops whatever loading the zones may have shown, so that the list below holds the
        // messages of this pick alone.
        _wiring->snackbars().clear();

        run(location().setLocation(somewhere));

        QCOMPARE(location().pickedAddress(),
                 std::optional<QString>(LocationRepository::unknownLocation));
        QStringList messages;
        for (const auto& s : _wiring->snackbars().custom) messages.append(s.message);
        // Comparing whole lists also proves that the message is shown once.
        QCOMPARE(messages, shown);
        // The zone check stands, whatever became of the address.
        QVERIFY(location().restaurantLocation());
    }

    // The map rests twice in quick succession and the first position's zone check answers last:
    // it must not overwrite the second position, nor ask for its address.
    void olderPositionAnswerIsDropped() {
        loadZones();
        // The first check's answer, [1], is held back while the second's, [2], goes out at once.
        backend().respondSequence("GET", zoneCheck, {inZones("[1]").held(), inZones("[2]")});
        backend().respond("GET", geocode, address("Rua Nova, 2"));
        const MapPosition first{-23.51, -46.61};
        const MapPosition second{-23.62, -46.70};

        // Started without waiting: run() would block on the held answer and end the program.
        StartedTask<void> older(location().setLocation(first));
        // The first check must have reached the backend before the second starts, or the two could
        // take each other's answers.
        QVERIFY(backend().waitForHeld(1));
        run(location().setLocation(second));
        // Released after the second pick has ended, which makes the first answer the late one.
        backend().releaseHeld();
        QVERIFY(older.wait());

        QCOMPARE(location().restaurantLocation(), std::optional<MapPosition>(second));
        QCOMPARE(location().zoneIds(), std::optional<QList<qint64>>(QList<qint64>{2}));
        // Id 2 stands at index 1; had the late answer won, the ids would be {1} and the index 0.
        QCOMPARE(location().selectedZoneIndex(), 1);
        QCOMPARE(backend().requestCount(geocode), 1);
        QVERIFY(backend().requestsTo(geocode).first().query.contains(QStringLiteral("-23.62")));
    }

    // A reload forgets the pick but not its address; a failed reload keeps the list it had.
    void reloadingZones() {
        loadZones();
        backend().respond("GET", zoneCheck, inZones("[2]"));
        backend().respond("GET", geocode, address("Rua B, 5"));
        run(location().setLocation(somewhere));
        QCOMPARE(location().selectedZoneIndex(), 1);

        // Replaces the good zone list, so the reload fails. The index is 1 at this point, which
        // makes the 0 expected below a real reset.
        backend().respond("GET", zoneList, ScriptedResponse::json(500, Json::object()));
        run(location().getZoneList());

        QVERIFY(!location().restaurantLocation());
        QVERIFY(!location().zoneIds());
        QCOMPARE(location().selectedZoneIndex(), 0);
        QCOMPARE(location().pickedAddress(), std::optional<QString>(QStringLiteral("Rua B, 5")));
        QCOMPARE(location().zoneList()->size(), 3);
    }

    // The suggestions outlast both an empty search text and a search that finds nothing.
    void searchKeepsTheLastSuggestions() {
        backend().respondSequence(
            "GET", autocomplete,
            {ScriptedResponse::json(
                 200, {{"status", "OK"},
                       {"predictions",
                        Json::array({{{"description", "Praça da Sé"}, {"place_id", "p1"}}})}}),
             ScriptedResponse::json(200,
                                    {{"status", "ZERO_RESULTS"}, {"predictions", Json::array()}})});

        const QList<PredictionModel> found = run(location().searchLocation(QStringLiteral("sé")));
        QCOMPARE(found.size(), 1);
        // The letter é is the two bytes C3 A9 in UTF-8, each percent-encoded.
        QCOMPARE(backend().requestsTo(autocomplete).first().query,
                 QStringLiteral("search_text=s%C3%A9"));

        // An empty text returns the earlier suggestion without a request, which leaves the second
        // scripted answer for "xyz".
        QCOMPARE(run(location().searchLocation(QString())).size(), 1);
        QCOMPARE(backend().requestCount(autocomplete), 1);

        const QList<PredictionModel> none = run(location().searchLocation(QStringLiteral("xyz")));
        QCOMPARE(none.size(), 1);
        QCOMPARE(none.first().placeId, std::optional<QString>(QStringLiteral("p1")));
    }

    void suggestedPlaceMovesTheMap_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");

        QTest::newRow("found")
            << QByteArray(
                   R"({"status":"OK","result":{"geometry":{"location":{"lat":-23.56,"lng":-46.65}}}})")
            << -23.56 << -46.65;
        // Without a position the result is 0, 0, and the camera checks hold for these rows too: it
        // is animated there just the same.
        QTest::newRow("not found") << QByteArray(R"({"status":"NOT_FOUND"})") << 0.0 << 0.0;
        QTest::newRow("OK without a position")
            << QByteArray(R"({"status":"OK","result":{"name":"x"}})") << 0.0 << 0.0;
    }
    void suggestedPlaceMovesTheMap() {
        QFETCH(QByteArray, body);
        QFETCH(double, lat);
        QFETCH(double, lng);
        backend().respond("GET", details, ScriptedResponse::text(200, body, "application/json"));
        RecordingCamera camera;

        // The space in the id shows that it is encoded in the query, as p%201. The camera outlives
        // the task because run() waits for its end.
        const MapPosition at = run(
            location().setSuggestedLocation(QStringLiteral("p 1"), QPointer<MapCamera>(&camera)));

        // The extra parentheses keep the comma within the braces from splitting the macro's
        // arguments.
        QCOMPARE(at, (MapPosition{lat, lng}));
        QCOMPARE(location().pickPosition(), at);
        QCOMPARE(camera.animated.size(), 1);
        QCOMPARE(camera.animated.first().target, at);
        QCOMPARE(camera.animated.first().zoom, 16.0);
        QCOMPARE(backend().requestsTo(details).first().query, QStringLiteral("placeid=p%201"));
    }
};

}  // namespace LocationControllerTest

// Runs on a QCoreApplication, so nothing in these tests may create a widget.
QTEST_GUILESS_MAIN(LocationControllerTest::TestLocationController)
#include "tst_location_controller.moc"
