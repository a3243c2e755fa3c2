/*
 * Exercises this PC's device session from the installation id up to the requests sent, with the
 * real controller and repository on a scripted back end. The id is kept in the preferences store
 * and appears in the registration body and in the heartbeat path; a heartbeat that is not accepted
 * leads to a registration on the same owner or employee path. Listing and removal then work on the
 * records the controller holds. init() stores a known id and wires the features before each test
 * function and data row, so bodies and paths can be compared as exact text and requests counted
 * from zero.
 */
#include <QtTest>

#include <QRegularExpression>
#include <QSignalSpy>

#include "api/api_client.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/dashboard/dashboard_registration.h"
#include "features/device_session/device_session_controller.h"
#include "features/device_session/device_session_registration.h"
#include "features/device_session/device_session_repository.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "interface/device_session_registry.h"
#include "interface/server_config.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace DeviceSessionControllerTest {

namespace {

// A valid version 4 id: the third group starts with 4 and the fourth with 8. Tests that need an id
// to be drawn must first remove it from the store.
const QString deviceId = QStringLiteral("0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9");
const QString ownerBase = QStringLiteral("/api/v1/vendor/device-sessions");
// Owner and employee differ only in this base path; the heartbeat path is built on either one in
// the same way.
const QString employeeBase = QStringLiteral("/api/v1/vendor/employee/device-sessions");

// Accepts lower-case hexadecimal only, with the version digit 4 at the start of the third group
// and 8, 9, a or b at the start of the fourth.
const QRegularExpression uuidPattern(
    QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));

// The smallest record the list tests use: an integer id and the device's id, with the other fields
// left out.
Json sessionRecord(qint64 id, const char* uuid) {
    return {{"id", id}, {"device_uuid", uuid}};
}

// Keeps order and duplicates, so comparisons also notice a reordered list or a record removed
// twice or not at all.
QStringList uuidsOf(const QList<DeviceSessionModel>& sessions) {
    QStringList out;
    for (const DeviceSessionModel& s : sessions) out.append(s.deviceUuid);
    return out;
}

}  // namespace

// This PC's device session against the double through the real wiring: the installation id, the
// payload, the registration, the heartbeat that registers again, the list and the removal.
class TestDeviceSessionController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Both pointers borrow from the fixture and are valid only between init() and cleanup().
    BackendDouble* _backend = nullptr;
    PreferencesStore* _store = nullptr;

    DeviceSessionController& sessions() { return Get::find<DeviceSessionController>(); }
    NavCustomizationController& nav() { return Get::find<NavCustomizationController>(); }

private Q_SLOTS:
    // The stored id and the splash object come before the registrations, and the start objects are
    // created last. Several tests expect an exact number of requests, so nothing in this setup may
    // send one that is recorded.
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _backend = &_wiring->backend();
        _store = &_wiring->store();
        _store->setString(AppConstants::deviceSessionUuidKey, deviceId);
        // The splash as it stands after reading the program's version at start.
        auto& splash = Get::put<SplashController>(std::make_shared<SplashController>(nullptr));
        // Lets code that asks the container for ServerConfig receive this same splash object. The
        // version is then loaded and awaited before the device session feature is registered, so
        // it is ready for the payload.
        Get::alias<ServerConfig, SplashController>();
        awaitTask(splash.getConfigData());
        registerDashboard();
        registerDeviceSession();
        Get::createStartObjects();
    }

    // Work still under way is finished first, while the back end and the store exist. The borrowed
    // pointers are cleared before their owner is destroyed.
    void cleanup() {
        QVERIFY(_wiring->settle());
        _backend = nullptr;
        _store = nullptr;
        _wiring.reset();
    }

    // Two bytes are altered and the other fourteen pass through. Byte 6 keeps its low four bits
    // and gets 4 as its high digit; byte 8 keeps its low six bits and gets 10 as its top two.
    void idFromRandomBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("uuid");
        QTest::newRow("zeros") << QByteArray(16, '\0') << "00000000-0000-4000-8000-000000000000";
        // With all bits set, byte 6 goes from ff to 4f and byte 8 from ff to bf, which shows both
        // masks clearing bits as well as setting them.
        QTest::newRow("all bits") << QByteArray(16, '\xff')
                                  << "ffffffff-ffff-4fff-bfff-ffffffffffff";
        QTest::newRow("counting") << QByteArray::fromHex("000102030405060708090a0b0c0d0e0f")
                                  << "00010203-0405-4607-8809-0a0b0c0d0e0f";
        // Here byte 6 turns from a7 into 47 and byte 8 from c9 into 89, since c9 without its top
        // two bits is 09 and 80 is added.
        QTest::newRow("version and variant bits replaced")
            << QByteArray::fromHex("a1b2c3d4e5f6a7b8c9d0e1f2a3b4c5d6")
            << "a1b2c3d4-e5f6-47b8-89d0-e1f2a3b4c5d6";
    }

    void idFromRandomBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, uuid);
        QCOMPARE(DeviceSessionRepository::uuidFromBytes(bytes), uuid);
        QVERIFY(uuidPattern.match(uuid).hasMatch());
    }

    // A missing entry and an empty text must be treated alike. Taking the empty text for an id
    // would send requests without one.
    void anIdIsMadeOnceAndKept_data() {
        QTest::addColumn<bool>("storeEmpty");
        QTest::newRow("nothing stored") << false;
        QTest::newRow("an empty text stored") << true;
    }

    void anIdIsMadeOnceAndKept() {
        QFETCH(bool, storeEmpty);
        if (storeEmpty)
            _store->setString(AppConstants::deviceSessionUuidKey, QString());
        else
            _store->remove(AppConstants::deviceSessionUuidKey);
        // The injected source records how many bytes are asked for each time and returns fixed
        // ones, which makes both the drawn id and the number of draws predictable.
        QList<int> asked;
        DeviceSessionRepository first(_wiring->client(), *_store, nullptr, [&asked](int count) {
            asked.append(count);
            return QByteArray::fromHex("ffeeddccbbaa99887766554433221100");
        });
        const QString made = first.deviceUuid();
        // From the bytes 99 88 the third group becomes 4988, and from 77 66 the fourth becomes
        // b766, because 77 without its top two bits is 37 and 80 is added.
        QCOMPARE(made, QString("ffeeddcc-bbaa-4988-b766-554433221100"));
        QCOMPARE(asked, QList<int>{16});
        // The id must be in the store as soon as it has been returned, since the next start of the
        // program finds it only there.
        QCOMPARE(_store->getString(AppConstants::deviceSessionUuidKey),
                 std::optional<QString>(made));
        QCOMPARE(first.deviceUuid(), made);
        // A later start of the program finds it and draws nothing.
        DeviceSessionRepository later(_wiring->client(), *_store, nullptr,
                                      [](int) -> QByteArray { throw std::logic_error("drawn"); });
        // The source given to this second repository throws when called, so returning the id at
        // all proves that it came from the store.
        QCOMPARE(later.deviceUuid(), made);
        QCOMPARE(asked.size(), 1);
    }

    void theSystemSourceMakesVersion4Ids() {
        // With the stored id gone, the controller has to draw one from its own random source. The
        // value cannot be known, so only its form is checked.
        _store->remove(AppConstants::deviceSessionUuidKey);
        const QString a = sessions().deviceUuid();
        QVERIFY2(uuidPattern.match(a).hasMatch(), qPrintable(a));
        // The same controller is used again and must give a different id, so the store decides on
        // each call and not a copy kept in memory.
        _store->remove(AppConstants::deviceSessionUuidKey);
        const QString b = sessions().deviceUuid();
        QVERIFY2(uuidPattern.match(b).hasMatch(), qPrintable(b));
        QVERIFY(a != b);
        // The container's registry is the same controller.
        QCOMPARE(Get::find<DeviceSessionRegistry>().deviceUuid(), b);
    }

    // Each row gives the body from the character after device_uuid to its end, as raw text. The
    // test puts the opening brace and the id in front, so key order and spacing are part of what
    // is checked.
    void registrationPayload_data() {
        QTest::addColumn<QString>("deviceName");
        QTest::addColumn<bool>("infoReadable");
        QTest::addColumn<QString>("displayVersion");
        QTest::addColumn<bool>("isEmployee");
        QTest::addColumn<QByteArray>("rest");  // the body after device_uuid
        // The app version is taken from the build's own version definition, so the expected body
        // follows a version change without an edit here.
        QTest::newRow("owner, named, device information")
            << "Caixa 1" << true << "23H2" << false
            << QByteArray(R"(,"device_name":"Caixa 1","platform":"windows","app_version":")" +
                          QByteArray(QUELLIX_VERSION) +
                          R"(","os_version":"Windows 23H2","model":"CAIXA-01"})");
        // An empty name leaves the key out; it is not sent as an empty text. The employee flag
        // changes only the path, not the fields.
        QTest::newRow("employee, no name")
            << "" << true << "23H2" << true
            << QByteArray(R"(,"platform":"windows","app_version":")" + QByteArray(QUELLIX_VERSION) +
                          R"(","os_version":"Windows 23H2","model":"CAIXA-01"})");
        // The system version is the word Windows, a space and the display version. With an empty
        // display version the space remains, and the expected text includes it.
        QTest::newRow("no display version")
            << "" << true << "" << false
            << QByteArray(R"(,"platform":"windows","app_version":")" + QByteArray(QUELLIX_VERSION) +
                          R"(","os_version":"Windows ","model":"CAIXA-01"})");
        // When the device cannot be queried, os_version and model are both left out, while the
        // platform and the app version are still sent. The accent in the name must travel as plain
        // UTF-8, not as an escape.
        QTest::newRow("device information unreadable")
            << "Balcão" << false << "" << false
            << QByteArray(R"(,"device_name":"Balcão","platform":"windows","app_version":")" +
                          QByteArray(QUELLIX_VERSION) + R"("})");
    }

    void registrationPayload() {
        QFETCH(QString, deviceName);
        QFETCH(bool, infoReadable);
        QFETCH(QString, displayVersion);
        QFETCH(bool, isEmployee);
        QFETCH(QByteArray, rest);
        // The name is saved through the customization controller, where the payload takes it from.
        // Saving must be awaited, and it sends no request of its own, as the count of one below
        // requires.
        awaitTask(nav().setDeviceName(deviceName));
        if (infoReadable)
            _wiring->deviceInfo().info = DeviceInformation{displayVersion, "CAIXA-01"};
        else
            _wiring->deviceInfo().info.reset();
        // Only the path of the row's user kind has an answer scripted, and the recorded path is
        // compared as well.
        _backend->respond("POST", isEmployee ? employeeBase : ownerBase,
                          ScriptedResponse::json(201, {{"data", Json::object()}}));
        awaitTask(sessions().registerSession(isEmployee));
        const QList<RecordedRequest> sent = _backend->requests();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, QByteArray("POST"));
        QCOMPARE(sent.first().path, isEmployee ? employeeBase : ownerBase);
        QCOMPARE(sent.first().body, R"({"device_uuid":")" + deviceId.toUtf8() + R"(")" + rest);
    }

    // Both the usual success and a created record count as accepted. Other statuses do not, and
    // that includes 204 although it is a success code in HTTP.
    void upsertAcceptsCreated_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("201") << 201 << true;
        QTest::newRow("204") << 204 << false;
        QTest::newRow("422") << 422 << false;
    }

    void upsertAcceptsCreated() {
        QFETCH(int, status);
        QFETCH(bool, accepted);
        // The id stored by init() serves here, so the source of random bytes can be left empty.
        DeviceSessionRepository repository(_wiring->client(), *_store, nullptr, {});
        _backend->respond("POST", ownerBase, ScriptedResponse::json(status, {{"message", "x"}}));
        QCOMPARE(awaitTask(repository.upsert(false, repository.buildPayload(std::nullopt))),
                 accepted);
        // The registration reports nothing to the user.
        QVERIFY(_wiring->snackbars().custom.isEmpty());
    }

    // The heartbeat is stricter than the registration: only 200 is accepted. A 201, a refusal, an
    // unknown device and a dropped connection all lead to a new registration.
    void heartbeat_data() {
        QTest::addColumn<bool>("isEmployee");
        QTest::addColumn<QString>("deviceName");
        QTest::addColumn<int>("status");  // 0: the connection is dropped
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("registersAgain");
        QTest::newRow("owner accepted, named")
            << false << "Caixa 1" << 200 << QByteArray(R"({"device_name":"Caixa 1"})") << false;
        // With no name set the heartbeat still has a body, an empty object.
        QTest::newRow("owner accepted, no name") << false << "" << 200 << QByteArray("{}") << false;
        QTest::newRow("owner unknown to the back end")
            << false << "" << 404 << QByteArray("{}") << true;
        QTest::newRow("employee accepted")
            << true << "Tablet" << 200 << QByteArray(R"({"device_name":"Tablet"})") << false;
        QTest::newRow("employee refused") << true << "" << 401 << QByteArray("{}") << true;
        QTest::newRow("employee, 201 is not accepted")
            << true << "" << 201 << QByteArray("{}") << true;
        QTest::newRow("unreachable") << false << "" << 0 << QByteArray("{}") << true;
    }

    void heartbeat() {
        QFETCH(bool, isEmployee);
        QFETCH(QString, deviceName);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, registersAgain);
        awaitTask(nav().setDeviceName(deviceName));
        const QString base = isEmployee ? employeeBase : ownerBase;
        const QString heartbeatPath = base + "/" + deviceId + "/heartbeat";
        // The id is part of the path, so the back end knows the device even when the body is
        // empty. Status 0 is no HTTP status; it selects the dropped connection.
        _backend->respond("PATCH", heartbeatPath,
                          status ? ScriptedResponse::json(status, {{"message", "x"}})
                                 : ScriptedResponse::dropped());
        // Scripted in every row, also where no registration is expected, so that a needless one
        // would be answered normally and then show up in the count.
        _backend->respond("POST", base, ScriptedResponse::json(201, {{"data", Json::object()}}));
        // The awaited task covers the heartbeat and the registration that may follow it, so the
        // requests can be read right after without another wait.
        awaitTask(sessions().sendHeartbeat(isEmployee));

        const QList<RecordedRequest> sent = _backend->requests();
        QCOMPARE(sent.first().method, QByteArray("PATCH"));
        QCOMPARE(sent.first().path, heartbeatPath);
        QCOMPARE(sent.first().body, body);
        // One request means the heartbeat was enough; two mean it was followed by exactly one
        // registration, which is not repeated.
        QCOMPARE(sent.size(), registersAgain ? 2 : 1);
        if (registersAgain) {
            // Again on the same kind's path, with the full payload.
            QCOMPARE(sent.last().method, QByteArray("POST"));
            QCOMPARE(sent.last().path, base);
            const Json payload = sent.last().json();
            QCOMPARE(payload.at("device_uuid"), Json(deviceId.toStdString()));
            // This test sets no device information, so the model comes from the fixture's default.
            // It shows that the full payload was sent and not only the heartbeat's name.
            QCOMPARE(payload.at("model"), Json("CAIXA-01"));
        }
        QVERIFY(_wiring->snackbars().custom.isEmpty());
    }

    // The difference from the regular heartbeat is what happens on a refusal: after a 404 this
    // call stops, where sendHeartbeat() would register the device.
    void aNameChangeSendsOneHeartbeatAndNeverRegisters_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("accepted") << 200;
        QTest::newRow("refused") << 404;
    }

    void aNameChangeSendsOneHeartbeatAndNeverRegisters() {
        QFETCH(int, status);
        // The spaces around the name are dropped before it is sent, so the body below holds "Caixa
        // 2" alone.
        awaitTask(nav().setDeviceName("  Caixa 2  "));
        const QString path = employeeBase + "/" + deviceId + "/heartbeat";
        _backend->respond("PATCH", path, ScriptedResponse::json(status, {{"message", "x"}}));
        awaitTask(sessions().onDeviceNameChanged(true));
        // A registration started in the background would arrive after the awaited call, so pending
        // work is finished before the requests are counted.
        QVERIFY(_wiring->settle());
        QCOMPARE(_backend->requestCount(), 1);
        QCOMPARE(_backend->requests().first().path, path);
        QCOMPARE(_backend->requests().first().body, QByteArray(R"({"device_name":"Caixa 2"})"));
    }

    // One bad record empties the whole list, including the good records before it. The user is
    // told only of a refusal by the back end; a 200 with unusable content gives an empty list and
    // no message.
    void listOfDevices_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("uuids");
        QTest::addColumn<QString>("snackbar");
        QTest::newRow("in the answer's order")
            << 200
            << QByteArray(R"({"data":[{"id":2,"device_uuid":"b"},{"id":1,"device_uuid":"a"}]})")
            << QStringList{"b", "a"} << "";
        // Null data and missing data both mean no devices and are not treated as errors.
        QTest::newRow("data null") << 200 << QByteArray(R"({"data":null})") << QStringList{} << "";
        QTest::newRow("no data") << 200 << QByteArray(R"({})") << QStringList{} << "";
        QTest::newRow("refused")
            << 500 << QByteArray(R"({"errors":[{"code":"x","message":"Falha no servidor"}]})")
            << QStringList{} << "Falha no servidor";
        QTest::newRow("an id that is not an integer spoils the list")
            << 200
            << QByteArray(R"({"data":[{"id":2,"device_uuid":"b"},{"id":"1","device_uuid":"a"}]})")
            << QStringList{} << "";
        QTest::newRow("a record that is not an object")
            << 200 << QByteArray(R"({"data":[{"id":2,"device_uuid":"b"},"a"]})") << QStringList{}
            << "";
        QTest::newRow("data not a list")
            << 200 << QByteArray(R"({"data":{"id":2}})") << QStringList{} << "";
        QTest::newRow("a name that is not a text")
            << 200 << QByteArray(R"({"data":[{"id":2,"device_uuid":"b","device_name":7}]})")
            << QStringList{} << "";
    }

    void listOfDevices() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, uuids);
        QFETCH(QString, snackbar);
        // Something shown before: every failure empties the list.
        _backend->respond("GET", ownerBase,
                          ScriptedResponse::json(200, {{"data", {sessionRecord(9, "velho")}}}));
        // The first load fills the list with one record, so an empty list at the end means it was
        // cleared, not that it had never been filled.
        awaitTask(sessions().loadSessions());
        QCOMPARE(sessions().sessions().size(), 1);

        // The held answer stays back until releaseHeld(), which gives the test a definite moment
        // in the middle of the load to look at isLoading().
        _backend->respond("GET", ownerBase,
                          ScriptedResponse::text(status, answer, "application/json").held());
        // The spy is attached after the first load has finished and therefore counts changes from
        // the second load.
        QSignalSpy changed(&sessions(), &Controller::changed);
        // Started without waiting, unlike the awaited calls elsewhere, because the test has to act
        // while the load is still open.
        auto pending = startTask(sessions().loadSessions());
        QVERIFY(_backend->waitForHeld(1));
        QVERIFY(sessions().isLoading());
        _backend->releaseHeld();
        QVERIFY(pending.wait());
        QVERIFY(!sessions().isLoading());
        QCOMPARE(uuidsOf(sessions().sessions()), uuids);
        // The signal may come from a later turn of the event loop, so the check keeps trying for a
        // while.
        QTRY_VERIFY(!changed.isEmpty());
        const auto& shown = _wiring->snackbars().custom;
        QCOMPARE(shown.size(), snackbar.isEmpty() ? 0 : 1);
        if (!snackbar.isEmpty()) QCOMPARE(shown.first().message, snackbar);
        // The list is always the owner's.
        QCOMPARE(_backend->requestsTo(employeeBase).size(), 0);
    }

    // Three records cover a full one, one without most fields, and one with a null device id. None
    // of these gaps spoils the list, in contrast to a field of the wrong type.
    void recordsAreRead() {
        const Json body = Json::parse(R"({"data":[{
            "id": 4, "device_uuid": "u-4", "device_name": "Caixa", "user_type": "vendor_employee",
            "user_name": "Ana Costa", "user_email": "ana@example.com", "platform": "windows",
            "app_version": "1.0.0", "os_version": "Windows 23H2", "model": "CAIXA-01",
            "login_at": "não é data", "last_seen_at": "2024-05-12T21:05:00Z"},
            {"id": 5, "user_type": "Vendor_Employee"}, {"id": 6, "device_uuid": null}]})");
        _backend->respond("GET", ownerBase, ScriptedResponse::json(200, body));
        awaitTask(sessions().loadSessions());
        const QList<DeviceSessionModel>& list = sessions().sessions();
        QCOMPARE(list.size(), 3);
        // A reference into the controller's own list, so no further load or removal may happen
        // while it is in use.
        const DeviceSessionModel& first = list[0];
        QCOMPARE(first.id, 4);
        QCOMPARE(first.deviceName, std::optional<QString>("Caixa"));
        QVERIFY(first.isEmployee());
        QCOMPARE(first.userName, std::optional<QString>("Ana Costa"));
        QCOMPARE(first.userEmail, std::optional<QString>("ana@example.com"));
        QCOMPARE(first.platform, std::optional<QString>("windows"));
        QCOMPARE(first.osVersion, std::optional<QString>("Windows 23H2"));
        QCOMPARE(first.model, std::optional<QString>("CAIXA-01"));
        // A date that cannot be read drops only that date.
        QCOMPARE(first.loginAt, std::optional<QDateTime>());
        QCOMPARE(first.lastSeenAt,
                 std::optional<QDateTime>(QDateTime(QDate(2024, 5, 12), QTime(21, 5), Qt::UTC)));
        // A missing device id reads as an empty text, so such a record stays in the list.
        QCOMPARE(list[1].deviceUuid, QString(""));
        // The type is kept as received and compared with its exact case, so the capitals keep this
        // record from counting as an employee.
        QCOMPARE(list[1].userType, QString("Vendor_Employee"));
        QVERIFY(!list[1].isEmployee());
        QCOMPARE(list[1].deviceName, std::optional<QString>());
        // Without a type the record falls back to the owner's.
        QCOMPARE(list[2].userType, QString("vendor"));
        QVERIFY(!list[2].isEmployee());
    }

    // Covers the text forms a moment may arrive in. A text with a zone names a fixed instant, and
    // one without is taken as local time; an invalid expected value means that nothing may be
    // read.
    void moments_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("moment");  // invalid: none
        QTest::newRow("UTC") << "2024-05-12T21:05:00Z"
                             << QDateTime(QDate(2024, 5, 12), QTime(21, 5), Qt::UTC);
        QTest::newRow("with a fraction") << "2024-05-12T21:05:00.000000Z"
                                         << QDateTime(QDate(2024, 5, 12), QTime(21, 5), Qt::UTC);
        // The fraction .25 is a quarter of a second and must become 250 ms, not 25.
        QTest::newRow("milliseconds kept")
            << "2024-05-12T21:05:00.25Z"
            << QDateTime(QDate(2024, 5, 12), QTime(21, 5, 0, 250), Qt::UTC);
        // 18:05 at three hours behind UTC is 21:05 UTC, the same instant as in the first row.
        QTest::newRow("offset") << "2024-05-12T18:05:00-03:00"
                                << QDateTime(QDate(2024, 5, 12), QTime(21, 5), Qt::UTC);
        QTest::newRow("no zone is local time")
            << "2024-05-12 18:05:00" << QDateTime(QDate(2024, 5, 12), QTime(18, 5), Qt::LocalTime);
        QTest::newRow("date alone")
            << "2024-05-12" << QDateTime(QDate(2024, 5, 12), QTime(0, 0), Qt::LocalTime);
        QTest::newRow("not a date") << "ontem" << QDateTime();
        // A day or hour outside the calendar is rejected, not carried over into the next month or
        // day.
        QTest::newRow("no such day") << "2024-02-30T10:00:00Z" << QDateTime();
        QTest::newRow("no such hour") << "2024-05-12T25:00:00Z" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
    }

    void moments() {
        QFETCH(QString, text);
        QFETCH(QDateTime, moment);
        const std::optional<QDateTime> read = DeviceSessionModel::parseMoment(text);
        QCOMPARE(read.has_value(), moment.isValid());
        // The comparison runs only when something was read; the check above has already failed if
        // that disagrees with the row.
        if (read) {
            QCOMPARE(*read, moment);
            // Two QDateTime values are equal when they name the same instant, whatever their zone.
            // On a machine set to UTC a wrong zone would go unnoticed, so local or not local is
            // compared separately.
            QCOMPARE(read->timeSpec() == Qt::LocalTime, moment.timeSpec() == Qt::LocalTime);
        }
    }

    // The list starts as a, b, a. A 200 takes out both records of a with one request; a 404 leaves
    // all three and shows one message; a 201 also leaves them but shows none.
    void removal_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("snackbars");
        QTest::newRow("removed, every record of that id") << 200 << QStringList{"b"} << 0;
        QTest::newRow("refused leaves the card") << 404 << QStringList{"a", "b", "a"} << 1;
        QTest::newRow("201 is no removal") << 201 << QStringList{"a", "b", "a"} << 0;
    }

    void removal() {
        QFETCH(int, status);
        QFETCH(QStringList, left);
        QFETCH(int, snackbars);
        _backend->respond(
            "GET", ownerBase,
            ScriptedResponse::json(
                200,
                {{"data", {sessionRecord(1, "a"), sessionRecord(2, "b"), sessionRecord(3, "a")}}}));
        awaitTask(sessions().loadSessions());
        _backend->respond("DELETE", ownerBase + "/a",
                          ScriptedResponse::json(status, {{"message", "Não removido"}}));
        // Removal goes by the device's id, not the record's number, which is why records 1 and 3
        // are affected together.
        awaitTask(sessions().deleteSession("a"));
        QCOMPARE(uuidsOf(sessions().sessions()), left);
        QCOMPARE(_backend->requestsTo(ownerBase + "/a").size(), 1);
        QCOMPARE(_wiring->snackbars().custom.size(), snackbars);
    }

    // The id comes from the back end's list and ends up in a path, so it must not change which
    // resource is addressed. Slash, question mark and hash are escaped as %2F, %3F and %23.
    void removalKeepsAnOutsideIdToOneSegment_data() {
        QTest::addColumn<QString>("uuid");
        QTest::addColumn<QString>("path");  // empty: nothing is sent
        QTest::newRow("slash and query") << "a/b?c#d" << ownerBase + "/a%2Fb%3Fc%23d";
        QTest::newRow("dots inside") << "a..b" << ownerBase + "/a..b";
        QTest::newRow("empty") << ""
                               << "";
        // A segment of one or two dots is resolved away in a URL, and an empty one leaves just the
        // list's path. Escaping does not help there, so no request is made.
        QTest::newRow("the list itself") << "."
                                         << "";
        QTest::newRow("the folder above") << ".."
                                          << "";
    }

    void removalKeepsAnOutsideIdToOneSegment() {
        QFETCH(QString, uuid);
        QFETCH(QString, path);
        // Answers a DELETE to any path that starts with the base, so a request sent to the wrong
        // place is still recorded with the path it used.
        _backend->onPrefix("DELETE", ownerBase, [](const RecordedRequest&) {
            return ScriptedResponse::json(200, {{"message", "ok"}});
        });
        awaitTask(sessions().deleteSession(uuid));
        // Gives a request that should not exist the time to arrive before the count of zero is
        // checked.
        QVERIFY(_wiring->settle());
        if (path.isEmpty()) {
            QCOMPARE(_backend->requestCount(), 0);
        } else {
            QCOMPARE(_backend->requestCount(), 1);
            // The path is compared in its escaped form, as it was sent.
            QCOMPARE(_backend->requests().first().path, path);
        }
    }
};

}  // namespace DeviceSessionControllerTest

// Controllers, signals and requests need only a core application with an event loop, so this test
// runs without a display.
QTEST_GUILESS_MAIN(DeviceSessionControllerTest::TestDeviceSessionController)
#include "tst_device_session_controller.moc"
