/*
 * Tests AuthController as registerAuth() wires it, with the preferences store, secret store and
 * back end all supplied by one WiringFixture. A test writes raw values into the stores or scripts
 * a back-end answer, calls the controller, then checks its answers, the remaining keys, the
 * requests sent and the log entries. QtTest runs init() and cleanup() around each test function
 * and each data row, so no stored value carries over to the next. The application log does outlive
 * a test, which is why the tests that read it pin Clock to a moment of their own and filter by it.
 */
#include <QtTest>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "api/api_client.h"
#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/repositories/auth_repository.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "helper/get_di.h"
#include "interface/repository_interface.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/preferences_store.h"

namespace AuthControllerTest {

namespace {

// Literal key texts, so signOut() checks the names as they are stored. The list serves twice
// there: each key missing from the store is filled in before the sign-out, and each must be gone
// after it.
const QStringList removedAtSignOut{
    "user_address",       "user_type",          "employee_modules",
    "employee_image",     "employee_role_name", "employee_first_name",
    "employee_last_name", "employee_email",     "employee_phone"};

// Reads the process-wide memory log, which still holds entries of earlier tests. The exact match
// on time separates them only because the caller set Clock to this moment before the action it
// checks.
QList<LogEntry> authLogsAt(const QDateTime& moment) {
    QList<LogEntry> out;
    for (const LogEntry& e : AppLogger::instance().memoryLogs())
        if (e.time == moment && e.category == LogCategory::auth) out.append(e);
    return out;
}

// The counter is static and init() leaves it alone, so it goes on counting through data rows and
// test functions. The first call gives 1 June 2031 01:00, the second 02:00, and so on; two tests
// therefore do not find each other's entries through authLogsAt().
QDateTime uniqueMoment() {
    static qint64 n = 0;
    return QDateTime(QDate(2031, 6, 1), QTime(0, 0)).addSecs(3600 * ++n);
}

}  // namespace

// One instance serves the whole run; the state of a single test sits in _wiring and is rebuilt by
// init().
class TestAuthController : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // This pointer and the four below own nothing. The first three point into _wiring, the other
    // two at objects looked up through Get, and they are set only between init() and cleanup().
    PreferencesStore* _store = nullptr;
    FakeSecretStore* _secrets = nullptr;
    BackendDouble* _backend = nullptr;
    AuthRepository* _repository = nullptr;
    AuthController* _auth = nullptr;

    // Dereferences without a check, so it may be called only after init() has run through.
    AuthController& auth() { return *_auth; }

    // Puts an employee session in place without a login request: the token goes to the secret
    // store, the type and module list to the preferences. The list is stored as the text given, so
    // a caller decides whether it is valid JSON.
    void signInAsEmployee(const QString& modulesJson) {
        _secrets->values.insert(AppConstants::tokenKey, "employee-token");
        _store->setString(AppConstants::userTypeKey, "vendor_employee");
        _store->setString(AppConstants::employeeModulesKey, modulesJson);
    }

private Q_SLOTS:
    // The order matters: the fixture must stand before its stores are borrowed, and registerAuth()
    // must run before Get can find the repository and the controller. If the ready() check fails,
    // init() returns there and QtTest skips the test body, so the unset pointers are not used.
    void init() {
        Clock::reset();
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _store = &_wiring->store();
        _secrets = &_wiring->secrets();
        _backend = &_wiring->backend();
        registerAuth();
        // Get knows the repository by its interface; the cast recovers the concrete class, which
        // theGenericOperationsAreNotServed() then views as a RepositoryInterface.
        _repository = dynamic_cast<AuthRepository*>(&Get::find<AuthRepositoryInterface>());
        _auth = &Get::find<AuthController>();
    }

    // The borrowed pointers are cleared before the fixture goes, so none is left pointing at a
    // destroyed object. Resetting Clock ends a moment pinned by signOut() or
    // storeStatusCommands(), which would otherwise reach into the next test.
    void cleanup() {
        _auth = nullptr;
        _repository = nullptr;
        _store = nullptr;
        _secrets = nullptr;
        _backend = nullptr;
        _wiring.reset();
        Clock::reset();
    }

    // With no type stored the account counts as the owner, and an owner may open "order" although
    // the module list is empty. The empty list alone therefore says nothing about access; the type
    // has to be read first.
    void anEmptyStoreAnswersItsDefaults() {
        QVERIFY(!auth().isLoggedIn());
        QVERIFY(auth().getUserType() == AccountType::owner);
        QVERIFY(!auth().isEmployee());
        QVERIFY(auth().canAccess("order"));
        QVERIFY(auth().employeeModules().isEmpty());
        // Missing texts answer as empty. QCOMPARE treats a null and an empty QString as equal, so
        // this does not tell the two apart.
        for (const QString& text :
             {auth().getEmployeeFirstName(), auth().getEmployeeLastName(),
              auth().getEmployeeEmail(), auth().getEmployeePhone(), auth().getEmployeeImage(),
              auth().getEmployeeRoleName(), auth().employeeFullName(), auth().getLinkedVendorName(),
              auth().getUserNumber(), auth().getUserPassword(), auth().getUserToken()})
            QCOMPARE(text, QString(""));
        // A missing number answers as no value rather than 0, so callers can tell "not stored"
        // from a real id.
        QCOMPARE(auth().getEmployeeRestaurantId(), std::optional<qint64>());
        QCOMPARE(auth().getLinkedVendorId(), std::optional<qint64>());
        // An owner is not a restricted viewer even with an empty module list;
        // moduleListAndReportViewer() shows the same empty list restricting an employee.
        QVERIFY(!auth().isRestrictedReportViewer());
        QVERIFY(!auth().rememberMe());
        QVERIFY(!auth().isLoading());
    }

    // Being signed in depends on whether a token entry exists, not on its text: an empty token
    // still counts. The second insert replaces the first under the same key, and the getter
    // returns the new text at once.
    void aStoredTokenSignsInWhateverItsText() {
        _secrets->values.insert(AppConstants::tokenKey, "");
        QVERIFY(auth().isLoggedIn());
        QCOMPARE(auth().getUserToken(), QString(""));
        _secrets->values.insert(AppConstants::tokenKey, "abc");
        QCOMPARE(auth().getUserToken(), QString("abc"));
        // The token never lives in the plain settings file.
        QVERIFY(!_store->contains(AppConstants::tokenKey));
    }

    // Each row gives a stored type, a stored module list, the key asked for and the expected
    // answer. The "-" mark keeps "nothing written" apart from a written "[]", as both occur in the
    // field.
    void permissionTest_data() {
        QTest::addColumn<QString>("userType");  // "-" for none stored
        QTest::addColumn<QString>("modules");   // "-" for none stored
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("owner, any key") << "-"
                                        << "-"
                                        << "anything" << true;
        // An owner passes with an empty key too, while the employee row with an empty key below is
        // refused: for an owner the key is not what decides.
        QTest::newRow("owner, empty key") << "vendor"
                                          << "[]"
                                          << "" << true;
        // The type is compared exactly. "Vendor_Employee" is not "vendor_employee", so the account
        // counts as the owner and the stored "[]" does not restrict it.
        QTest::newRow("type differing in case is the owner") << "Vendor_Employee"
                                                             << "[]"
                                                             << "report" << true;
        QTest::newRow("type employee is the owner") << "employee"
                                                    << "[]"
                                                    << "report" << true;
        QTest::newRow("employee, listed") << "vendor_employee"
                                          << R"(["order","pos"])"
                                          << "order" << true;
        QTest::newRow("employee, second listed") << "vendor_employee"
                                                 << R"(["order","pos"])"
                                                 << "pos" << true;
        QTest::newRow("employee, not listed") << "vendor_employee"
                                              << R"(["order","pos"])"
                                              << "report" << false;
        // Module keys are compared with case as well: "order" in the list does not open "Order".
        QTest::newRow("employee, other case") << "vendor_employee"
                                              << R"(["order","pos"])"
                                              << "Order" << false;
        QTest::newRow("employee, empty key") << "vendor_employee"
                                             << R"(["order","pos"])"
                                             << "" << false;
        // The whole key must be in the list. Looking for the key by its beginning would let
        // "print" open "print_points".
        QTest::newRow("employee, no prefix match") << "vendor_employee"
                                                   << R"(["print"])"
                                                   << "print_points" << false;
        QTest::newRow("employee, empty list") << "vendor_employee"
                                              << "[]"
                                              << "order" << false;
        // For an employee a missing list means no access, the same as an empty one.
        QTest::newRow("employee, nothing stored") << "vendor_employee"
                                                  << "-"
                                                  << "order" << false;
        // Valid JSON, but an object: its "order" member is not taken for a list entry.
        QTest::newRow("employee, not a list") << "vendor_employee"
                                              << R"({"order":true})"
                                              << "order" << false;
        // The closing bracket is missing, so the text is no JSON at all. Nothing is salvaged from
        // it, and "order" stays refused.
        QTest::newRow("employee, broken text") << "vendor_employee"
                                               << "[\"order\""
                                               << "order" << false;
        // A damaged settings file: read as no list, without a crash.
        QTest::newRow("employee, nested far beyond the limit")
            << "vendor_employee" << QString(100'000, '[') + "\"order\"" + QString(100'000, ']')
            << "order" << false;
    }

    // The token is the same in all rows, so a different answer can come only from the type, the
    // list or the key. Values marked "-" are left unwritten.
    void permissionTest() {
        QFETCH(QString, userType);
        QFETCH(QString, modules);
        QFETCH(QString, key);
        QFETCH(bool, allowed);
        _secrets->values.insert(AppConstants::tokenKey, "t");
        if (userType != "-") _store->setString(AppConstants::userTypeKey, userType);
        if (modules != "-") _store->setString(AppConstants::employeeModulesKey, modules);
        QCOMPARE(auth().canAccess(key), allowed);
        // The expectation is derived from the row's type alone, so the rows with "employee" and
        // "Vendor_Employee" also check that isEmployee() is false for them.
        QCOMPARE(auth().isEmployee(), userType == "vendor_employee");
    }

    // An employee is a restricted report viewer as long as "report" is not in the module list. The
    // test changes the stored list under the same controller to move in and out of that state.
    void moduleListAndReportViewer() {
        signInAsEmployee(R"(["order","pos",3])");
        // The number 3 in the stored list is not dropped but comes back as the text "3".
        QCOMPARE(auth().employeeModules(), (QStringList{"order", "pos", "3"}));
        QVERIFY(auth().isRestrictedReportViewer());
        _store->setString(AppConstants::employeeModulesKey, R"(["report"])");
        QVERIFY(!auth().isRestrictedReportViewer());
        // Every read goes to the store: a value written elsewhere is seen at once.
        _store->setString(AppConstants::employeeModulesKey, "");
        QVERIFY(auth().employeeModules().isEmpty());
        // An empty text yields no modules, so "report" is missing again and the restriction
        // returns.
        QVERIFY(auth().isRestrictedReportViewer());
    }

    // The rows separate two things: employeeFullName() joins the stored names and keeps their
    // inner blanks, while matchesEmployee() ignores case, blanks at the ends and the number or
    // kind of blanks between words. So "Ana  Maria" and "Souza" match "  ANA   MARIA\tSOUZA ".
    void nameMatch_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<std::optional<QString>>("name");
        QTest::addColumn<QString>("fullName");
        QTest::addColumn<bool>("matches");
        QTest::newRow("same words, other case and blanks")
            << "Ana  Maria"
            << "Souza" << std::optional<QString>("  ANA   MARIA\tSOUZA ") << "Ana  Maria Souza"
            << true;
        // A part of the full name is not enough; the last name must be there too.
        QTest::newRow("first name alone")
            << "Ana  Maria"
            << "Souza" << std::optional<QString>("Ana Maria") << "Ana  Maria Souza" << false;
        // Without a last name the full name is "Ana" with no trailing blank.
        QTest::newRow("no last name") << "Ana"
                                      << "" << std::optional<QString>("ana") << "Ana" << true;
        // Two empty names do not count as a match, otherwise an unnamed record would belong to an
        // employee without stored names.
        QTest::newRow("no names stored") << ""
                                         << "" << std::optional<QString>("") << "" << false;
        QTest::newRow("null name") << "Ana"
                                   << "Souza" << std::optional<QString>() << "Ana Souza" << false;
    }

    // Empty names are left unwritten, so those rows test missing keys rather than stored empty
    // texts.
    void nameMatch() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(std::optional<QString>, name);
        QFETCH(QString, fullName);
        QFETCH(bool, matches);
        if (!first.isEmpty()) _store->setString(AppConstants::employeeFirstNameKey, first);
        if (!last.isEmpty()) _store->setString(AppConstants::employeeLastNameKey, last);
        QCOMPARE(auth().employeeFullName(), fullName);
        QCOMPARE(auth().matchesEmployee(name), matches);
    }

    // The values are written under their keys and read through the getters, which ties each getter
    // to its key. The id is stored with setInt and comes back as an optional qint64.
    void employeeValuesAndLinkedVendor() {
        _store->setString(AppConstants::employeeEmailKey, "ana@example.com");
        _store->setString(AppConstants::employeePhoneKey, "+5511999990000");
        _store->setString(AppConstants::employeeImageKey, "ana.png");
        _store->setString(AppConstants::employeeRoleNameKey, "Caixa");
        _store->setInt(AppConstants::employeeRestaurantIdKey, 12);
        QCOMPARE(auth().getEmployeeEmail(), QString("ana@example.com"));
        QCOMPARE(auth().getEmployeePhone(), QString("+5511999990000"));
        QCOMPARE(auth().getEmployeeImage(), QString("ana.png"));
        QCOMPARE(auth().getEmployeeRoleName(), QString("Caixa"));
        QCOMPARE(auth().getEmployeeRestaurantId(), std::optional<qint64>(12));

        // Saving and clearing can be read back on the next line. After clearing, the id has no
        // value, as before the first save, and the name is empty.
        auth().saveLinkedVendor(77, "Cantina");
        QCOMPARE(auth().getLinkedVendorId(), std::optional<qint64>(77));
        QCOMPARE(auth().getLinkedVendorName(), QString("Cantina"));
        auth().clearLinkedVendor();
        QCOMPARE(auth().getLinkedVendorId(), std::optional<qint64>());
        QCOMPARE(auth().getLinkedVendorName(), QString(""));
    }

    // The user name and the password go to different places: only the password may reach the
    // secret store, and it must not appear in the settings file.
    void rememberedCredentialsKeepThePasswordSecret() {
        auth().saveUserCredentials("dono@example.com", "s3nha-forte");
        QCOMPARE(auth().getUserNumber(), QString("dono@example.com"));
        QCOMPARE(auth().getUserPassword(), QString("s3nha-forte"));
        // Exactly one operation is expected: the user name causes no secret write, and reading the
        // password back just before adds no entry to this list.
        QCOMPARE(_secrets->operations, QStringList{"write user_password"});
        // Writes pending settings out first; without it the file might not hold them yet and the
        // search for the password would prove little.
        _store->sync();
        QFile file(_store->filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("s3nha-forte"));
        QVERIFY(awaitTask(auth().clearUserCredentials()));
        QCOMPARE(auth().getUserNumber(), QString(""));
        QCOMPARE(auth().getUserPassword(), QString(""));
    }

    // The flag flips at once, while the notification waits. Two toggles end on the starting value,
    // and one change is still announced for them.
    void rememberMeTogglesAndNotifiesOnce() {
        QSignalSpy changed(&auth(), &Controller::changed);
        auth().toggleRememberMe();
        QVERIFY(auth().rememberMe());
        auth().toggleRememberMe();
        QVERIFY(!auth().rememberMe());
        // Announced after the current turn of the event loop, once.
        QCOMPARE(changed.size(), 0);
        QTRY_COMPARE(changed.size(), 1);
    }

    void signOut_data() {
        QTest::addColumn<bool>("remembered");
        QTest::newRow("with remembered credentials") << true;
        QTest::newRow("without") << false;
    }

    // Seeds a full employee session, signs out through clearSharedData(), then checks what goes
    // and what stays. Token, type, modules and employee texts go; device, zone and linked-vendor
    // values stay, and so do remembered credentials.
    void signOut() {
        QFETCH(bool, remembered);
        signInAsEmployee(R"(["order"])");
        // Only missing keys get the "x", so the type and modules written by signInAsEmployee()
        // keep their real values.
        for (const QString& key : removedAtSignOut)
            if (!_store->contains(key)) _store->setString(key, "x");
        // These four keys are not in removedAtSignOut; they are here to show that the sign-out
        // does not simply empty the store.
        _store->setString(AppConstants::zoneTopicKey, "zone_1");
        _store->setInt(AppConstants::employeeRestaurantIdKey, 5);
        _store->setString(AppConstants::languageCodeKey, "pt-BR");
        _store->setString(AppConstants::deviceSessionUuidKey, "uuid-1");
        auth().saveLinkedVendor(3, "Cantina");
        if (remembered) auth().saveUserCredentials("ana@example.com", "pw");
        // Gives the client the employee's token and language, so that the header checks at the end
        // have something to lose or keep.
        _wiring->client().updateHeader(QString("employee-token"), QString("pt-BR"));
        // Forgets the "write user_password" of the remembered row, so the later comparison sees
        // the sign-out's own operations only.
        _secrets->operations.clear();

        // Pinned just before the sign-out, so its log entry carries this moment.
        const QDateTime moment = uniqueMoment();
        Clock::set(moment);
        QVERIFY(awaitTask(auth().clearSharedData()));

        const auto logs = authLogsAt(moment);
        QCOMPARE(logs.size(), 1);
        QCOMPARE(logs.first().message, QString("Logout realizado"));
        // The entry names the remembered user, or "desconhecido" if there is none. The stored
        // employee_email is not used in its place, although it is present in both rows.
        QCOMPARE(logs.first().detail,
                 std::optional<QString>(remembered ? "ana@example.com" : "desconhecido"));
        QCOMPARE(logs.first().level, LogLevel::info);
        // The token is the only secret touched. A remembered password is neither removed nor
        // written again.
        QCOMPARE(_secrets->operations, QStringList{"remove rozezarerar_restaurant_token"});
        QVERIFY(!auth().isLoggedIn());
        for (const QString& key : removedAtSignOut)
            QVERIFY2(!_store->contains(key), qPrintable(key));
        QVERIFY(!auth().isEmployee());
        // Values that must survive the sign-out, including the linked vendor saved through the
        // controller. QVERIFY2 prints the key, as the loop would otherwise not tell which one
        // failed.
        for (const QString& key :
             {AppConstants::zoneTopicKey, AppConstants::employeeRestaurantIdKey,
              AppConstants::linkedVendorIdKey, AppConstants::linkedVendorNameKey,
              AppConstants::deviceSessionUuidKey})
            QVERIFY2(_store->contains(key), qPrintable(key));
        // A null QString stands for "nothing stored"; it compares equal to the empty text of the
        // getters.
        QCOMPARE(auth().getUserNumber(), remembered ? QString("ana@example.com") : QString());
        QCOMPARE(auth().getUserPassword(), remembered ? QString("pw") : QString());
        // No later request carries the former user's token.
        QCOMPARE(_wiring->client().mainHeaders().last().second, QString("Bearer null"));
        // Headers are looked up by position: the third one holds the language, which outlives the
        // token.
        QCOMPARE(_wiring->client().mainHeaders().at(2).second, QString("pt-BR"));
    }

    // Both commands appear with a success and a refusal; 201 counts as success just like 200.
    void storeStatusCommands_data() {
        QTest::addColumn<bool>("restaurant");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("logged");
        QTest::newRow("restaurant 200") << true << 200 << true;
        QTest::newRow("restaurant 201") << true << 201 << true;
        QTest::newRow("restaurant 403") << true << 403 << false;
        QTest::newRow("catalogue 200") << false << 200 << true;
        QTest::newRow("catalogue 500") << false << 500 << false;
    }

    // Both commands follow one path: a POST, then on success a log entry and a profile reload, on
    // refusal the server's message in a snackbar. Listeners are told once in either case.
    void storeStatusCommands() {
        QFETCH(bool, restaurant);
        QFETCH(int, status);
        QFETCH(bool, logged);
        RecordingSnackbarSink snackbar;
        // The real profile controller, as the store screens have it open.
        registerProfile();
        Get::find<ProfileController>();
        const QString path = restaurant ? AppConstants::updateActiveStatusUri
                                        : AppConstants::toggleCatalogOnlineStatusUri;
        // The same message is scripted for all statuses, so the status alone decides whether
        // "Feito" is shown.
        _backend->respond("POST", path, ScriptedResponse::json(status, {{"message", "Feito"}}));
        // Answers the reload that a success sets off; it is scripted for refusals too, where it
        // must stay unused.
        _backend->respond("GET", AppConstants::profileUri,
                          ScriptedResponse::json(200, Json::object()));
        QSignalSpy changed(&auth(), &Controller::changed);
        const QDateTime moment = uniqueMoment();
        Clock::set(moment);
        if (restaurant)
            awaitTask(auth().toggleRestaurantClosedStatus());
        else
            awaitTask(auth().toggleCatalogOnlineStatus());
        const auto requests = _backend->requestsTo(path);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().method, QByteArray("POST"));
        // The body is an empty object: the request does not name a wanted state.
        QCOMPARE(requests.first().body, QByteArray("{}"));
        const auto logs = authLogsAt(moment);
        QCOMPARE(logs.size(), logged ? 1 : 0);
        if (logged) {
            QCOMPARE(logs.first().message, restaurant
                                               ? QString("Status do restaurante alternado")
                                               : QString("Status do catálogo online alternado"));
        } else {
            QCOMPARE(snackbar.custom.size(), 1);
            QCOMPARE(snackbar.custom.first().message, QString("Feito"));
        }
        QTRY_COMPARE(changed.size(), 1);
        // A success reloads the profile so the store screens show the new state.
        if (logged) QVERIFY(_backend->waitForRequestsTo(AppConstants::profileUri, 1));
        // Lets outstanding work finish before counting. Only then does 0 mean "no reload" rather
        // than "not yet", and 1 that no second one followed.
        QVERIFY(_wiring->settle());
        QCOMPARE(_backend->requestCount(AppConstants::profileUri), logged ? 1 : 0);
    }

    // Each of the five calls must end in UnimplementedError. They go through the
    // RepositoryInterface reference, so the repository's overrides are reached the way generic
    // code would reach them.
    void theGenericOperationsAreNotServed() {
        RepositoryInterface& generic = *_repository;
        QVERIFY_THROWS_EXCEPTION(UnimplementedError, awaitTask(generic.add(Json::object())));
        QVERIFY_THROWS_EXCEPTION(UnimplementedError, awaitTask(generic.deleteItem(1)));
        QVERIFY_THROWS_EXCEPTION(UnimplementedError, awaitTask(generic.get("1")));
        QVERIFY_THROWS_EXCEPTION(UnimplementedError, awaitTask(generic.getList()));
        QVERIFY_THROWS_EXCEPTION(UnimplementedError, awaitTask(generic.update(Json::object())));
    }
};

}  // namespace AuthControllerTest

// Runs on a QCoreApplication without a GUI, which still provides the event loop that QTRY_COMPARE
// and the tasks need. The .moc include after it is required because a Q_OBJECT class is declared
// in a .cpp file.
QTEST_GUILESS_MAIN(AuthControllerTest::TestAuthController)
#include "tst_auth_controller.moc"
