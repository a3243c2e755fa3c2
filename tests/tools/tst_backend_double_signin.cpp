/*
 * Drives sign-in, device registration, account choice and password recovery through the program's
 * controllers, with a local double answering in place of the back end. initTestCase fills the Get
 * container once, and the slots share that container and whatever the double has been told. Qt
 * Test runs the slots in declaration order and the cases need it: the first signs the owner in,
 * the second removes the session this left behind, and the last changes the password of the owner
 * whom the recovery case signed in. Between cases only the two recorders are emptied.
 */
#include <QtTest>

#include <QFile>
#include <QTemporaryDir>

#include "api/api_client.h"
#include "api/auth_token_store.h"
#include "features/auth/auth_registration.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/domain/models/authorized_account_option.h"
#include "features/dashboard/controllers/nav_customization_controller.h"
#include "features/dashboard/dashboard_registration.h"
#include "features/device_session/device_session_controller.h"
#include "features/device_session/device_session_registration.h"
#include "features/forgot_password/controllers/forgot_password_controller.h"
#include "features/forgot_password/forgot_password_registration.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/profile/profile_registration.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/get_di.h"
#include "support/api_fixture.h"
#include "support/double_program_client.h"
#include "support/event_loop.h"
#include "support/fake_device_info.h"
#include "support/fake_navigator.h"
#include "support/fake_secret_store.h"
#include "support/recording_snackbar_sink.h"
#include "support/task_runner.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace BackendDoubleSigninTest {

namespace {

// The aliasing constructor pairs the address with an empty owner, so the pointer has no control
// block and never deletes the object. The object must therefore outlive every copy; here they
// belong to the test or to its double, and cleanupTestCase empties the container before stopping
// the double.
template <class T>
std::shared_ptr<T> unowned(T& object) {
    return std::shared_ptr<T>(std::shared_ptr<T>(), &object);
}

QStringList namesOf(const QList<DeviceSessionModel>& sessions) {
    QStringList out;
    for (const DeviceSessionModel& s : sessions)
        out.append(s.userName.value_or(QString()) + " " + s.platform.value_or(QString()));
    return out;
}

}  // namespace

// The standalone double's sign-in, device-session and recovery fixtures, spoken to by the
// program's own controllers, so the fixtures stay readable by the program's rules, refuse as the
// back end would and keep what they are told for the rest of the run.
class TestBackendDoubleSignIn : public QObject {
    Q_OBJECT

    DoubleProgramClient _double;
    FakeDeviceInfo _deviceInfo;
    std::unique_ptr<FakeNavigator> _navigator;
    std::unique_ptr<RecordingSnackbarSink> _snackbar;

    AuthController& auth() { return Get::find<AuthController>(); }
    DeviceSessionController& sessions() { return Get::find<DeviceSessionController>(); }
    ForgotPasswordController& recovery() { return Get::find<ForgotPasswordController>(); }

    QString ownUuid() { return sessions().deviceUuid(); }

    // Reloads the list on each call and picks the entry with this machine's uuid, or nothing when
    // it is not listed. Asking again is thus also a refresh, which the polling checks below depend
    // on.
    std::optional<DeviceSessionModel> ownSession() {
        awaitTask(sessions().loadSessions());
        for (const DeviceSessionModel& s : sessions().sessions())
            if (s.deviceUuid == ownUuid()) return s;
        return std::nullopt;
    }

    // QVERIFY returns from this helper only: after a failed sign-out the case is marked failed,
    // but its next lines still run.
    void signOut() { QVERIFY(awaitTask(auth().clearSharedData())); }

private Q_SLOTS:
    void initTestCase() {
        // Signed out: the cases sign in themselves.
        QVERIFY2(_double.start(ApiFixture::fastOptions(), QString()), qPrintable(_double.error()));
        Get::reset();
        _navigator = std::make_unique<FakeNavigator>();
        _snackbar = std::make_unique<RecordingSnackbarSink>();
        Get::put<PreferencesStore>(unowned(_double.store()));
        Get::put<SecretStore>(unowned<SecretStore>(_double.secrets()));
        Get::putNew<AuthTokenStore>(&_double.secrets());
        Get::put<DeviceInfo>(unowned<DeviceInfo>(_deviceInfo));
        Get::put<ApiClient>(unowned(_double.client()));
        Get::put<SplashController>(std::make_shared<SplashController>(nullptr));
        registerAuth();
        registerProfile();
        registerForgotPassword();
        registerDashboard();
        registerDeviceSession();
        Get::createStartObjects();
    }

    void cleanupTestCase() {
        // Polls, with the event loop running, until no request is under way or queued. An answer
        // arriving after the reset could reach controllers already gone.
        QTRY_VERIFY(_double.client().requestsRunning() == 0 &&
                    _double.client().requestsWaiting() == 0);
        EventLoop::runQueued();
        // Teardown goes from user to used: the container and what it holds first, then the
        // recorders, then the double, whose client and stores the container only pointed at.
        Get::reset();
        _snackbar.reset();
        _navigator.reset();
        _double.stop();
    }

    void init() {
        _snackbar->clear();
        _navigator->clear();
    }

    void ownerSignsInAndThePcIsRegistered() {
        const ResponseModel refused = awaitTask(auth().login("maria@example.com", "errada"));
        QVERIFY(!refused.isSuccess);
        QCOMPARE(refused.message, std::optional<QString>("E-mail ou senha incorretos."));
        const ResponseModel missing = awaitTask(auth().login("", "123456"));
        QCOMPARE(missing.message, std::optional<QString>("O campo email é obrigatório."));
        QVERIFY(!auth().isLoggedIn());

        const ResponseModel result = awaitTask(auth().login("maria@example.com", "123456"));
        QVERIFY(result.isSuccess);
        QVERIFY(auth().getUserToken().startsWith("dbl-vendor-"));
        QCOMPARE(_double.store().getString(AppConstants::zoneTopicKey),
                 std::optional<QString>("zone_1_restaurant"));
        // login has already stored the token and the zone topic; the linked restaurant and the
        // move to "/" are checked after completeSignIn, so signing in takes both steps in this
        // order.
        awaitTask(auth().completeSignIn(false, "maria@example.com", "123456"));
        QCOMPARE(auth().getLinkedVendorId(), std::optional<qint64>(10));
        QCOMPARE(auth().getLinkedVendorName(), QString("Cantina da Maria"));
        QCOMPARE(_navigator->routesOf("offAllNamed"), QStringList{"/"});

        // Nothing in this case awaits the device's registration, so the check polls; each attempt
        // evaluates ownSession() anew and so reloads the list.
        QTRY_VERIFY(ownSession().has_value());
        const DeviceSessionModel own = *ownSession();
        QCOMPARE(own.userName, std::optional<QString>("Maria Souza"));
        QVERIFY(!own.isEmployee());
        QCOMPARE(own.model, std::optional<QString>("CAIXA-01"));
        QVERIFY(own.lastSeenAt.has_value());
        // The restaurant's other device is listed too.
        QVERIFY(namesOf(sessions().sessions()).contains("Ana Costa android"));
        QVERIFY(_snackbar->custom.isEmpty());
    }

    void removedPcRegistersAgainAtItsNextHeartbeat() {
        awaitTask(sessions().loadSessions());
        const qsizetype before = sessions().sessions().size();
        awaitTask(sessions().deleteSession(ownUuid()));
        QCOMPARE(sessions().sessions().size(), before - 1);
        QVERIFY(!ownSession());
        // Removing an unknown device is refused and reported by the client's rules.
        awaitTask(sessions().deleteSession("nao-existe"));
        // init emptied the recorder, so the one message comes from this refusal; the successful
        // removal before it reported nothing.
        QCOMPARE(_snackbar->custom.size(), 1);
        QCOMPARE(_snackbar->custom.first().message, QString("Sessão não encontrada."));

        // The name is set before the heartbeat, so the entry that registers the machine afresh
        // carries it.
        awaitTask(Get::find<NavCustomizationController>().setDeviceName("Caixa 1"));
        awaitTask(sessions().sendHeartbeat(false));
        const std::optional<DeviceSessionModel> again = ownSession();
        QVERIFY(again);
        QCOMPARE(again->deviceName, std::optional<QString>("Caixa 1"));
    }

    // Starts signed out: the accounts are offered because the owner's earlier sign-in linked this
    // machine to the restaurant, and the link has to outlast clearSharedData.
    void linkedPcListsItsAccountsAndSignsInByAccount() {
        signOut();
        const auto accounts = awaitTask(auth().fetchRestaurantAccounts());
        QVERIFY(accounts);
        QStringList listed;
        for (const AuthorizedAccountOption& a : *accounts)
            listed.append(a.type + " " + QString::number(a.id) + " " + a.name);
        QCOMPARE(listed, (QStringList{"vendor 1 Maria Souza", "employee 7 João Lima",
                                      "employee 8 Ana Costa"}));

        const ResponseModel wrong = awaitTask(auth().loginByAccount(7, "9999", "employee"));
        QCOMPARE(wrong.message, std::optional<QString>("Senha incorreta."));
        const ResponseModel result = awaitTask(auth().loginByAccount(7, "1234", "employee"));
        QVERIFY(result.isSuccess);
        QVERIFY(auth().isEmployee());
        QCOMPARE(auth().employeeFullName(), QString("João Lima"));
        QCOMPARE(auth().getEmployeeRoleName(), QString("Caixa"));
        QVERIFY(auth().canAccess("cashier"));
        QVERIFY(!auth().canAccess("report"));
        QCOMPARE(auth().getEmployeeRestaurantId(), std::optional<qint64>(10));
        // The same restaurant: its name stays.
        QCOMPARE(auth().getLinkedVendorName(), QString("Cantina da Maria"));
        QTRY_VERIFY(ownSession() && ownSession()->isEmployee());
        QCOMPARE(ownSession()->userName, std::optional<QString>("João Lima"));
    }

    void employeeSignsInWithTheFullForm() {
        signOut();
        const ResponseModel result = awaitTask(auth().loginAsEmployee("ana@example.com", "abc"));
        QVERIFY(result.isSuccess);
        QCOMPARE(auth().getEmployeePhone(), QString(""));
        QCOMPARE(auth().employeeModules(), (QStringList{"tables", "order"}));
        awaitTask(sessions().sendHeartbeat(true));
        QVERIFY(_snackbar->custom.isEmpty());
    }

    void ownerRecoversThePasswordAndSignsInWithTheNewOne() {
        signOut();
        const ResponseModel unknown = awaitTask(recovery().forgotPassword("ninguem@example.com"));
        QVERIFY(!unknown.isSuccess);
        // The optional holds an empty string rather than nothing: the text meant for the user goes
        // to the snackbar, checked below.
        QCOMPARE(unknown.message, std::optional<QString>(QString()));
        QCOMPARE(_snackbar->custom.size(), 1);
        QCOMPARE(_snackbar->custom.first().message, QString("E-mail não encontrado."));

        QVERIFY(awaitTask(recovery().forgotPassword("maria@example.com")).isSuccess);
        // The typed code is kept in the controller and verifyToken receives only the e-mail, so
        // the code has to be set before each attempt. A wrong one does not spoil the recovery:
        // 1234 passes after 0000.
        recovery().updateVerificationCode("0000");
        QVERIFY(!awaitTask(recovery().verifyToken("maria@example.com")).isSuccess);
        recovery().updateVerificationCode("1234");
        QVERIFY(awaitTask(recovery().verifyToken("maria@example.com")).isSuccess);
        // The new password and its confirmation differ, so this is refused; the code stays usable,
        // as the next call succeeds with it.
        QVERIFY(!awaitTask(recovery().resetPassword("1234", "maria@example.com", "nova-senha",
                                                    "outra-senha"))
                     .isSuccess);
        QVERIFY(awaitTask(recovery().resetPassword("1234", "maria@example.com", "nova-senha",
                                                   "nova-senha"))
                    .isSuccess);

        // The double has taken over the new password, so the one the first case used no longer
        // works. The second login leaves the owner signed in for the next case.
        QVERIFY(!awaitTask(auth().login("maria@example.com", "123456")).isSuccess);
        QVERIFY(awaitTask(auth().login("maria@example.com", "nova-senha")).isSuccess);
    }

    void signedInOwnerChangesThePassword() {
        awaitTask(Get::find<ProfileController>().getProfile());
        const std::optional<ProfileModel> profile = Get::find<ProfileController>().profileModel();
        QVERIFY(profile);
        // "123" is refused and "trocada-1" accepted with the same profile; the sign-in below
        // proves that the accepted one was stored.
        QVERIFY(!awaitTask(recovery().changePassword(*profile, "123")));
        QVERIFY(awaitTask(recovery().changePassword(*profile, "trocada-1")));
        signOut();
        QVERIFY(awaitTask(auth().login("maria@example.com", "trocada-1")).isSuccess);
    }
};

}  // namespace BackendDoubleSigninTest

// Starts the tests under a QCoreApplication, with an event loop but no GUI. The .moc include after
// it brings in the meta-object code that a Q_OBJECT class declared in a .cpp needs.
QTEST_GUILESS_MAIN(BackendDoubleSigninTest::TestBackendDoubleSignIn)
#include "tst_backend_double_signin.moc"
