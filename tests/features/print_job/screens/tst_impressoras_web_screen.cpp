/*
 * Drives the gateway screen with clicks and direct calls against a separate double of the server,
 * and reads its labels by object name. Each test builds a Gateway, which connects the real client,
 * repository, activity and job controller to that server and adds fake secrets, a timer fired by
 * hand and a recorder for snackbars. The double is started once and serves both tests, so a change
 * made on it outlives the test that made it. The theme belongs to the whole application too, so a
 * test that turns it dark for a screenshot puts the light one back.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include "api/api_client.h"
#include "common/widgets/application_theme.h"
#include "features/print_job/controllers/print_job_activity.h"
#include "features/print_job/controllers/print_job_controller.h"
#include "features/print_job/domain/repositories/print_job_repository.h"
#include "features/print_job/screens/impressoras_web_screen.h"
#include "features/print_job/screens/pairing_code_dialog.h"
#include "helper/app_lifecycle.h"
#include "support/api_fixture.h"
#include "support/double_program.h"
#include "support/event_loop.h"
#include "support/fake_secret_store.h"
#include "support/hosted_navigator.h"
#include "support/manual_debounce_timer.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"
#include "util/app_constants.h"
#include "util/preferences_store.h"

namespace ImpressorasWebScreenTest {

namespace {

const QColor accent(0x3A, 0xA8, 0x43);

// The gateway screen against the standalone double: one account asks to print here and three
// jobs were made today, one of a type the screen has no name for.
struct Gateway {
    explicit Gateway(const QString& baseUrl) : nav(QSize(820, 1150)) {
        store = std::make_unique<PreferencesStore>(dir.path() + QStringLiteral("/settings.ini"));
        // The token is in place before the client that receives the secret store is created.
        secrets.values.insert(AppConstants::tokenKey, QStringLiteral("token-da-maria"));
        client = std::make_unique<ApiClient>(baseUrl, *store, &secrets, ApiFixture::fastOptions());
        repository = std::make_unique<PrintJobRepository>(*client);
        activity = std::make_unique<PrintJobActivity>(*repository);
        auto requests = std::make_unique<ManualDebounceTimer>();
        // The timer is about to be moved into the controller, so its address is kept first; it is
        // usable only while jobs is alive.
        requestTimer = requests.get();
        PrintJobController::Deps deps;
        deps.deviceUuid = [] { return QStringLiteral("pc-caixa"); };
        // No pointer to this one is kept, so these tests cannot fire it; only the link requests
        // are refreshed by hand.
        deps.jobTimer = std::make_unique<ManualDebounceTimer>();
        deps.requestTimer = std::move(requests);
        jobs = std::make_unique<PrintJobController>(*repository, lifecycle, std::move(deps));
    }
    // Polling stops first, and what is already queued then runs while the client, the repository
    // and the page still exist.
    ~Gateway() {
        jobs->stopPolling();
        EventLoop::runQueued();
    }
    ImpressorasWebDeps deps() {
        ImpressorasWebDeps d;
        d.jobs = jobs.get();
        d.activity = activity.get();
        // Reads viewer when the screen asks, so a test fills in the facts after building the
        // Gateway and before open().
        d.viewer = [this] { return viewer; };
        return d;
    }
    ImpressorasWebScreen* open() {
        // Copied into the builder by value, so the page can be created after this function has
        // returned.
        ImpressorasWebDeps d = deps();
        // The task is started and kept rather than awaited: waiting here would block the test for
        // as long as the page stays open.
        shown.emplace(startTask(
            nav.navigator().showView(ViewKind::page, [d] { return new ImpressorasWebScreen(d); })));
        // Gives the navigator its turn to build the page before it is looked up.
        EventLoop::runQueued();
        return nav.top<ImpressorasWebScreen>();
    }
    // The link lists' first refresh, to its end.
    void refreshLinks() {
        // Polling has to start before fire(), whose result is checked. The function returns
        // nothing because the check macros leave it with a plain return.
        jobs->startPolling();
        QVERIFY(requestTimer->fire());
        // The answer comes over a connection, so this waits until a request is listed, and the
        // queued events then let the screen follow.
        QTRY_VERIFY(!jobs->incomingRequests().isEmpty());
        EventLoop::runQueued();
    }
    // An empty string before the first snackbar, so that a retrying comparison can begin early.
    QString lastSnack() const {
        return snacks.app.isEmpty() ? QString() : snacks.app.last().message;
    }

    // Declared before the store, so the folder of the settings file is removed only after the
    // store is gone.
    QTemporaryDir dir;
    std::unique_ptr<PreferencesStore> store;
    FakeSecretStore secrets;
    std::unique_ptr<ApiClient> client;
    std::unique_ptr<PrintJobRepository> repository;
    std::unique_ptr<PrintJobActivity> activity;
    AppLifecycle lifecycle;
    ManualDebounceTimer* requestTimer = nullptr;
    std::unique_ptr<PrintJobController> jobs;
    GatewayViewerFacts viewer;
    RecordingSnackbarSink snacks;
    // Declared after the controller, the activity and the viewer facts, so the pages it hosts go
    // before the objects they use.
    HostedNavigator nav;
    std::optional<StartedTask<QVariant>> shown;
};

// Searches the whole tree below the widget. Names such as "rowValue" occur in several cards, so
// callers pass the card they mean.
QStringList texts(QWidget* in, const char* name) {
    QStringList out;
    for (QLabel* l : in->findChildren<QLabel*>(QLatin1String(name))) out.append(l->text());
    return out;
}

}  // namespace

class TestImpressorasWebScreen : public QObject {
    Q_OBJECT

    DoubleProgram _double;

private Q_SLOTS:
    void initTestCase() {
        // If the double does not start, Qt Test runs none of the tests.
        QVERIFY2(_double.start(), qPrintable(_double.error()));
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(accent));
    }
    void cleanupTestCase() {
        _double.stop();
        qApp->setStyleSheet(QString());
    }

    void sectionsRequestsAndJobs() {
        Gateway g(_double.baseUrl());
        g.viewer.ownerFirstName = QStringLiteral("Maria");
        g.viewer.ownerLastName = QStringLiteral("Silva");
        g.viewer.ownerRestaurantName = QStringLiteral("Cantina da Maria");
        g.viewer.deviceName = QStringLiteral("Caixa 1");
        ImpressorasWebScreen* s = g.open();
        QVERIFY(s);
        // Without links, the pairing card follows "Minha impressora".
        QVERIFY(!s->findChild<QWidget*>(QStringLiteral("linkRequestsCard")));
        QVERIFY(!s->findChild<QWidget*>(QStringLiteral("connectedCard")));
        // Waits for the page's own first load of jobs before the links are refreshed.
        QTRY_VERIFY(!s->isLoadingJobs());
        g.refreshLinks();
        // The top page is asked for again after a refresh, so the checks do not depend on an
        // earlier pointer still being the page shown.
        s = g.nav.top<ImpressorasWebScreen>();
        QWidget* who = s->findChild<QWidget*>(QStringLiteral("whoCard"));
        QCOMPARE(texts(who, "rowValue"), (QStringList{"Maria Silva", "Dono do restaurante",
                                                      "Cantina da Maria", "Caixa 1"}));
        QWidget* mine = s->findChild<QWidget*>(QStringLiteral("myPrinterCard"));
        QCOMPARE(texts(mine, "rowValue"), QStringList{"Nenhuma configurada"});
        QCOMPARE(texts(mine, "cardFooterText"),
                 QStringList{"Configure em \"Impressoras\" pra esse aparelho poder imprimir os "
                             "pedidos."});
        QWidget* requests = s->findChild<QWidget*>(QStringLiteral("linkRequestsCard"));
        QVERIFY(requests);
        QCOMPARE(texts(requests, "rowLabel"), QStringList{"Lanchonete do Bairro"});
        // Today's jobs only, in the order received: yesterday's stay out.
        QCOMPARE(texts(s, "activityJobTitle"),
                 (QStringList{"Pedido — Maria", "Fechamento de Caixa — João", "etiqueta — Maria"}));
        // These lists run in parallel with the titles: the second job is "Fechamento de Caixa —
        // João", "Falhou", at "11:32".
        QCOMPARE(texts(s, "activityJobStatus"), (QStringList{"Impresso", "Falhou", "Imprimindo…"}));
        QCOMPARE(texts(s, "activityJobTime"), (QStringList{"09:05", "11:32", "12:47"}));
        QCOMPARE(texts(s, "activityJobDevice"), (QStringList{"Caixa", "Caixa", "Caixa"}));
        EventLoop::runQueued();
        QVERIFY(Screenshot::save(g.nav.host(), QStringLiteral("impressoras_web")));
        // The queued events let the widgets take the new style before the picture is saved; the
        // light theme returns before the clicks below.
        applyApplicationTheme(buildDarkTheme(accent));
        EventLoop::runQueued();
        QVERIFY(Screenshot::save(g.nav.host(), QStringLiteral("impressoras_web_dark")));
        applyApplicationTheme(buildLightTheme(accent));

        // Accepting moves the request to "Conectado com".
        QPushButton* accept = requests->findChild<QPushButton*>(QStringLiteral("linkAccept"));
        // The click only starts the request, so the checks that follow retry until the snackbar
        // and the new card appear.
        QTest::mouseClick(accept, Qt::LeftButton);
        QTRY_COMPARE(g.lastSnack(),
                     QStringLiteral("Conectado a Lanchonete do Bairro. Os pedidos dela vão vir pra "
                                    "cá."));
        // The page is looked up on each attempt, so one that is rebuilt meanwhile is noticed.
        QTRY_VERIFY(g.nav.top<ImpressorasWebScreen>()->findChild<QWidget*>("connectedCard"));
        s = g.nav.top<ImpressorasWebScreen>();
        QVERIFY(!s->findChild<QWidget*>(QStringLiteral("linkRequestsCard")));
        QCOMPARE(texts(s->findChild<QWidget*>("connectedCard"), "rowValue"),
                 QStringList{"Conectado"});
        // Undoes the link, so the case ends with no connected account on the shared double.
        QTest::mouseClick(s->findChild<QPushButton*>("accountDisconnect"), Qt::LeftButton);
        QTRY_COMPARE(g.lastSnack(), QStringLiteral("Lanchonete do Bairro desconectada."));
        QTRY_VERIFY(!g.nav.top<ImpressorasWebScreen>()->findChild<QWidget*>("connectedCard"));
    }

    // A second account's refusal of a gone request, and the pairing code in its dialog.
    void pairingAndFailures() {
        Gateway g(_double.baseUrl());
        g.viewer.employee = true;
        g.viewer.employeeFirstName = QStringLiteral("João");
        g.viewer.employeeRoleName = QStringLiteral("Caixa");
        g.viewer.linkedVendorName = QStringLiteral("Cantina da Maria");
        ImpressorasWebScreen* s = g.open();
        QCOMPARE(texts(s->findChild<QWidget*>("whoCard"), "rowValue"),
                 (QStringList{"João", "Caixa", "Cantina da Maria", "Sem nome definido"}));
        // No request with the id 999 is shown, so there is no button to click and the method is
        // called directly. The task is awaited to its end, which is why the snackbar can be
        // compared at once, without retrying.
        QVERIFY(awaitTask(ended(s->recusarVinculo(PrintTargetModel{999, std::nullopt}))));
        QCOMPARE(g.lastSnack(), QStringLiteral("Não foi possível recusar. Tente de novo."));
        QVERIFY(awaitTask(ended(s->aceitarVinculo(PrintTargetModel{999, std::nullopt}))));
        QCOMPARE(g.lastSnack(), QStringLiteral("Não foi possível aceitar. Tente de novo."));
        QTest::mouseClick(s->findChild<QPushButton*>("pairingGenerate"), Qt::LeftButton);
        QTRY_VERIFY(g.nav.top<PairingCodeDialog>());
        auto* dialog = g.nav.top<PairingCodeDialog>();
        const QString code = dialog->findChild<QLabel*>(QStringLiteral("pairingCode"))->text();
        // Only the form is checked, not a fixed value. toInt() gives 0 for a text that is not a
        // number, so "above zero" refuses that as well.
        QVERIFY2(!code.isEmpty() && code.toInt() > 0, qPrintable(code));
        QCOMPARE(dialog->findChild<QLabel*>("pairingCodeHint")->text(),
                 QStringLiteral("Válido por 10 minutos. Passe esse código pro parceiro digitar na "
                                "tela dele."));
        EventLoop::runQueued();
        QVERIFY(Screenshot::save(g.nav.host(), QStringLiteral("pairing_code_dialog")));
        applyApplicationTheme(buildDarkTheme(accent));
        EventLoop::runQueued();
        QVERIFY(Screenshot::save(g.nav.host(), QStringLiteral("pairing_code_dialog_dark")));
        applyApplicationTheme(buildLightTheme(accent));
        QTest::mouseClick(dialog->findChild<QPushButton*>("pairingCodeClose"), Qt::LeftButton);
        // Closing the dialog has to bring back the same page object, not a new one.
        QTRY_COMPARE(g.nav.top<ImpressorasWebScreen>(), s);
        // The screen keeps no copy of the code.
        QVERIFY(texts(s, "pairingCode").isEmpty());
    }
};

}  // namespace ImpressorasWebScreenTest

// Widgets are shown and clicked, so this needs the full application object and not the core one.
QTEST_MAIN(ImpressorasWebScreenTest::TestImpressorasWebScreen)
#include "tst_impressoras_web_screen.moc"
