/*
 * Exercises the card terminal's views on a real navigator, fed by scripted answers. wire() builds
 * the fixture, the registered objects and the window; a test scripts answers by method and path,
 * then waits for a state before it compares texts. Views and actions that finish later run as
 * started tasks, so the test can click while they wait and collect the outcome afterwards. A later
 * answer for the same path takes the place of the earlier one, which is how a polled status moves
 * on. The application state and the clock are process-wide, and cleanup() puts both back.
 */
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeZone>

#include <memory>

#include "common/widgets/application_theme.h"
#include "common/widgets/navigator_host_widget.h"
#include "features/payment/controllers/pinpdv_controller.h"
#include "features/payment/payment_registration.h"
#include "features/payment/screens/pinpdv_express_screen.h"
#include "features/payment/screens/pinpdv_presale_queue_screen.h"
#include "features/payment/widgets/pinpdv_charge_dialog.h"
#include "helper/app_lifecycle.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/wiring_fixture.h"
#include "theme/light_theme.h"
#include "util/clock.h"
#include "util/json.h"

namespace PinpdvScreensTest {

namespace {

const QString chargePath = QStringLiteral("/api/v1/vendor/pinpdv/charge");
// c-1 is the id that the scripted charge answers hand out; this path and those answers have to
// change together.
const QString statusPath = QStringLiteral("/api/v1/vendor/pinpdv/charge/c-1");
const QString presalePath = QStringLiteral("/api/v1/vendor/pinpdv/presale");
const QString expressPath = QStringLiteral("/api/v1/vendor/pinpdv/express");
const QString reportPath = QStringLiteral("/api/v1/vendor/pinpdv/express/report");
const QColor accent(0xFF, 0x7A, 0x00);

// Reads Clock, so a test must set the clock before it builds entries. At noon UTC on 2026-12-16,
// 65 minutes give 2026-12-16T10:55:00Z.
QString minutesAgo(int minutes) {
    return Clock::now().addSecs(-60 * minutes).toUTC().toString(Qt::ISODate);
}

// One sale for each case: e1 is approved, checked and linked to an order, e2 is approved and
// already in the register, e3 is refused and carries the fewest fields. The approved total of
// 124.9 is 89.9 + 35, and the chip on the screen repeats qtd_pendente.
Json expressList() {
    return Json::parse(R"({"data": [
        {"identificador": "e1", "status": "aprovada", "valor": 89.9, "bandeira": "VISA",
         "nsu": "4411", "pinpdv_em": "2026-12-16T13:05:00Z", "terminal": "Balcão",
         "conciliado": true, "order_id": 55, "no_caixa": false},
        {"identificador": "e2", "status": "aprovada", "valor": 35, "bandeira": "ELO",
         "nsu": "4412", "no_caixa": true},
        {"identificador": "e3", "status": "negada", "valor": 120}],
      "resumo": {"total_aprovado": 124.9, "qtd_pendente": 3, "total_pendente": 89.9}})");
}

// The groups come in uneven shapes: VISA is an object with amount and count, ELO a bare number,
// credito lacks its count and por_terminal is empty. The report has to be read in spite of them,
// since the screen test waits until it has a value.
Json expressReport() {
    return Json::parse(R"({"total": 124.9, "qtd": 2,
        "nao_contabilizadas": {"valor": 0, "qtd": 2},
        "vinculadas_pedido": {"valor": 89.9, "qtd": 1},
        "lancadas_caixa": {"valor": 35, "qtd": 1}, "conferidas": 1, "qtd_cancelada": 1,
        "por_bandeira": {"VISA": {"valor": 89.9, "qtd": 1}, "ELO": 35},
        "por_tipo": {"credito": {"valor": 12.5}}, "por_terminal": {}})");
}

// Opens a view without waiting for it to close.
}  // namespace

// The card charge dialog, the pre-sale queue and the express sales, hosted in the real navigator
// over the back-end double.
class TestPinpdvScreens final : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;
    // Declared after the fixture and so destroyed before it, the same order that cleanup() keeps.
    std::unique_ptr<HostedNavigator> _hosted;

    BackendDouble& backend() { return _wiring->backend(); }
    NavigatorHostWidget& host() { return _hosted->host(); }
    PinpdvController& terminal() { return Get::find<PinpdvController>(); }

    // The pix-config answer is scripted before the start objects are created, so a read of it
    // during start-up gets an empty object. The window comes last, once the objects its views need
    // are registered.
    void wire() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
        _wiring->signIn(QStringLiteral("token-1"));
        backend().respond("GET", QStringLiteral("/api/v1/vendor/pix-config"),
                          ScriptedResponse::json(200, Json::object()));
        registerPayment();
        Get::createStartObjects();
        _hosted = std::make_unique<HostedNavigator>(QSize(560, 820));
        QVERIFY(_hosted->exposed());
    }
    template <class T = QWidget>
    T* find(QWidget* in, const char* name) {
        return in->findChild<T*>(QLatin1String(name));
    }
    // A missing label gives a marker text, so a comparison fails readably instead of reading
    // through a null pointer.
    QString text(QWidget* in, const char* name) {
        auto* label = find<QLabel>(in, name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Labels come in the order of the widget tree; the queue test relies on this to match titles
    // and states with the order of the entries.
    QStringList texts(QWidget* in, const char* name) {
        QStringList out;
        for (QLabel* l : in->findChildren<QLabel*>(QLatin1String(name))) out.append(l->text());
        return out;
    }
    // Light as `name`, and dark as well unless `dark` is false.
    void shoot(const QString& name, bool dark = true) {
        // Sets no theme itself: the single picture is light because initTestCase() left the light
        // theme in force.
        if (!dark) {
            EventLoop::runQueued();
            QVERIFY(Screenshot::save(host(), name));
            return;
        }
        QVERIFY(Screenshot::saveInBothThemes(host(), name, name + QStringLiteral("_dark"),
                                             Screenshot::withAccent(accent)));
    }
    // Looked up afresh at each call, since the dialog appears some time after the task starts and
    // goes away once closed; null means there is none.
    PinpdvChargeDialog* dialog() { return host().findChild<PinpdvChargeDialog*>(); }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(accent));
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void cleanup() {
        // The queue test pauses the application. If it fails before it resumes, the next test
        // would otherwise start in the background.
        AppLifecycle::instance().handleLifecycleState(LifecycleState::resumed);
        // Closing the window closes the views whose openers wait for them.
        _hosted.reset();
        if (_wiring) QVERIFY(_wiring->settle());
        _wiring.reset();
        Clock::reset();
    }

    void chargeDialogThroughItsStates() {
        wire();
        // The answer to the charge is held, so the dialog can be seen before it has an id to poll
        // with: the title and Cancelar must be there from the start.
        backend().respond("POST", chargePath,
                          ScriptedResponse::json(201, Json{{"identificador", "c-1"}}).held());
        ScriptedResponse waiting = ScriptedResponse::json(200, Json{{"status", "aguardando"}});
        backend().respond("GET", statusPath, waiting);
        PinpdvChargeOptions fast;
        fast.pollMs = 30;
        // The task starts here and ends only with the dialog, so the test keeps it and waits for
        // it at the end, after the click that closes the dialog.
        StartedTask<std::optional<PinpdvChargeResult>> charge(
            showPinpdvCharge(&terminal(), QStringLiteral("Venda Débito"), 3, 49.9, fast));
        QVERIFY(EventLoop::waitUntil([&] { return dialog() && dialog()->isVisible(); }));
        QVERIFY(backend().waitForHeld(1));
        QCOMPARE(text(dialog(), "pinpdvChargeTitle"),
                 QStringLiteral("Aguardando cartão na maquininha"));
        QCOMPARE(find<QPushButton>(dialog(), "pinpdvChargeAction")->text(),
                 QStringLiteral("Cancelar"));
        shoot(QStringLiteral("pinpdv_charge_starting"), false);

        // Only now does the dialog get c-1 and poll its status. The scripted "aguardando" is
        // repeated until the next respond(), so the pictures can be taken while polling goes on.
        backend().releaseHeld();
        QVERIFY(EventLoop::waitUntil([&] { return dialog()->session().status() == "aguardando"; }));
        QCOMPARE(text(dialog(), "pinpdvChargeMessage"),
                 QStringLiteral("Peça pro cliente inserir, aproximar ou passar o cartão."));
        shoot(QStringLiteral("pinpdv_charge_waiting"));

        backend().respond("GET", statusPath,
                          ScriptedResponse::json(200, Json{{"status", "processando"}}));
        QVERIFY(
            EventLoop::waitUntil([&] { return dialog()->session().status() == "processando"; }));
        QCOMPARE(text(dialog(), "pinpdvChargeMessage"), QStringLiteral("Processando…"));
        shoot(QStringLiteral("pinpdv_charge_processing"), false);

        // "negada" ends the session as failed: the button changes from Cancelar to Fechar, and the
        // dialog stays until it is clicked.
        backend().respond("GET", statusPath,
                          ScriptedResponse::json(200, Json{{"status", "negada"}}));
        QVERIFY(EventLoop::waitUntil([&] { return dialog()->session().isFailed(); }));
        QCOMPARE(text(dialog(), "pinpdvChargeTitle"), QStringLiteral("Pagamento não aprovado"));
        QCOMPARE(text(dialog(), "pinpdvChargeMessage"), QStringLiteral("Pagamento não aprovado."));
        QCOMPARE(find<QPushButton>(dialog(), "pinpdvChargeAction")->text(),
                 QStringLiteral("Fechar"));
        shoot(QStringLiteral("pinpdv_charge_denied"));

        QTest::mouseClick(find<QPushButton>(dialog(), "pinpdvChargeAction"), Qt::LeftButton);
        QVERIFY(charge.wait());
        // A refusal and a timeout both come back as no result, so the opener cannot tell them
        // apart; the reason is shown in the dialog only.
        QCOMPARE(charge.result(), std::nullopt);
        QVERIFY(EventLoop::waitUntil([&] { return !dialog(); }));
        // The 3 given to showPinpdvCharge() goes out as tipo_pagamento.
        QCOMPARE(backend().requestsTo(chargePath).first().json()["tipo_pagamento"], Json(3));
    }

    void approvedChargeReturnsItsResult() {
        wire();
        backend().respond("POST", chargePath,
                          ScriptedResponse::json(201, Json{{"identificador", "c-1"}}));
        backend().respond("GET", statusPath,
                          ScriptedResponse::json(200, Json{{"status", "aprovada"},
                                                           {"valor", 49.9},
                                                           {"nsu", "77"},
                                                           {"bandeira", "MASTER"}}));
        PinpdvChargeOptions fast;
        fast.pollMs = 20;
        // The charge asks for 50 but the status reports 49.9, so the result shows that the amount
        // returned is the reported one, not the requested one.
        StartedTask<std::optional<PinpdvChargeResult>> charge(
            showPinpdvCharge(&terminal(), QStringLiteral("Venda Crédito"), 2, 50, fast));
        // No click is made: an approved charge closes its dialog by itself.
        QVERIFY(charge.wait());
        QVERIFY(charge.result().has_value());
        QCOMPARE(charge.result()->valor, 49.9);
        QCOMPARE(charge.result()->bandeira, std::optional<QString>(QStringLiteral("MASTER")));
        QVERIFY(EventLoop::waitUntil([&] { return !dialog(); }));
        // Polling may repeat the status request, but the charge must go out once; a second POST
        // could charge the customer twice.
        QCOMPARE(backend().requestCount(chargePath), 1);
    }

    void timedOutChargeShowsTheError() {
        wire();
        backend().respond("POST", chargePath,
                          ScriptedResponse::json(201, Json{{"identificador", "c-1"}}));
        backend().respond("GET", statusPath,
                          ScriptedResponse::json(200, Json{{"status", "aguardando"}}));
        PinpdvChargeOptions fast;
        fast.pollMs = 20;
        // At 20 ms between polls, 150 ms leave room for about seven answers of "aguardando" before
        // the session gives up.
        fast.timeoutMs = 150;
        StartedTask<std::optional<PinpdvChargeResult>> charge(
            showPinpdvCharge(&terminal(), QStringLiteral("Venda Crédito"), 2, 18, fast));
        QVERIFY(EventLoop::waitUntil([&] { return dialog() && dialog()->session().isFailed(); }));
        // A timeout is titled Erro, unlike a refusal, and its text points to the terminal, because
        // the last known status there was still waiting for a card.
        QCOMPARE(text(dialog(), "pinpdvChargeTitle"), QStringLiteral("Erro"));
        QCOMPARE(text(dialog(), "pinpdvChargeMessage"),
                 QStringLiteral("Tempo esgotado. Cancele na maquininha se necessário."));
        shoot(QStringLiteral("pinpdv_charge_timeout"), false);
        QTest::mouseClick(find<QPushButton>(dialog(), "pinpdvChargeAction"), Qt::LeftButton);
        QVERIFY(charge.wait());
        QCOMPARE(charge.result(), std::nullopt);
    }

    void queueScreenShowsEachStatus() {
        wire();
        // With the clock at noon UTC the ages are exact: an entry from 11:53 reads 7min, one from
        // 10:55 reads 1h05m with its minutes padded. It has to be set before minutesAgo() builds
        // the entries.
        Clock::set(QDateTime(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc()));
        Json data = Json::array();
        data.push_back(Json{{"status", "aprovada"},
                            {"valor", 89.9},
                            {"descricao", "Mesa 4 — Cartão Crédito"},
                            {"created_at", minutesAgo(7).toStdString()},
                            {"bandeira", "VISA"},
                            {"nsu", "123"}});
        data.push_back(Json{{"status", "processando"},
                            {"valor", 35},
                            {"descricao", "Venda Débito"},
                            {"created_at", minutesAgo(65).toStdString()}});
        // Each gap has its own fallback: no status reads Na fila, no description reads Pré-venda,
        // an unreadable date drops the age and an empty brand drops the brand label.
        data.push_back(Json{{"valor", 12.5}, {"created_at", "ontem"}, {"bandeira", ""}});
        backend().respond("GET", presalePath, ScriptedResponse::json(200, Json{{"data", data}}));
        PresaleQueueOptions options;
        options.refreshMs = 40;
        PinpdvController* t = &terminal();
        PinpdvPresaleQueueScreen* screen = _hosted->open<PinpdvPresaleQueueScreen>(
            ViewKind::page, [t, options] { return new PinpdvPresaleQueueScreen(t->presaleQueue(options)); });
        QVERIFY(screen);
        QVERIFY(EventLoop::waitUntil([&] { return !screen->queue().loading(); }));
        EventLoop::runQueued();
        QCOMPARE(texts(screen, "presaleTitle"),
                 (QStringList{"Mesa 4 — Cartão Crédito", "Venda Débito", "Pré-venda"}));
        QCOMPARE(texts(screen, "presaleStatus"),
                 (QStringList{"Aprovada · 7min", "Na maquininha… · 1h05m", "Na fila"}));
        QCOMPARE(texts(screen, "presaleBrand"), QStringList{"VISA · NSU 123"});
        shoot(QStringLiteral("pinpdv_presale_queue"));

        // In the background nothing is read; coming back reads once at once.
        AppLifecycle::instance().handleLifecycleState(LifecycleState::paused);
        // A read already under way at the pause may finish first; otherwise it could be counted as
        // one made in the background.
        QVERIFY(EventLoop::waitUntil([&] { return _wiring->idle(); }));
        const int before = backend().requestCount(presalePath);
        // 200 ms span five refresh intervals of 40 ms, enough for a timer that was left running to
        // show.
        QTest::qWait(200);
        QCOMPARE(backend().requestCount(presalePath), before);
        AppLifecycle::instance().handleLifecycleState(LifecycleState::resumed);
        QVERIFY(backend().waitForRequestsTo(presalePath, before + 1));

        // A failed visible reload replaces the list; a failed silent one changes nothing.
        backend().respond("GET", presalePath, ScriptedResponse::json(500, Json::object()));
        // About three silent refreshes fall due in 150 ms and get the 500, yet the three titles
        // must still be there.
        QTest::qWait(150);
        QCOMPARE(texts(screen, "presaleTitle").size(), 3);
        QTest::mouseClick(find<QPushButton>(screen, "presaleRefresh"), Qt::LeftButton);
        QVERIFY(EventLoop::waitUntil([&] { return screen->queue().error().has_value(); }));
        EventLoop::runQueued();
        QCOMPARE(text(screen, "presaleError"), QStringLiteral("Não foi possível carregar a fila."));
    }

    void expressScreenListsAndSummarises() {
        // 10:00 is local time, so the day is the 14th in whatever time zone the test runs, and the
        // period Hoje sends that day as both ends of the query.
        Clock::set(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
        wire();
        backend().respond("GET", expressPath, ScriptedResponse::json(200, expressList()));
        backend().respond("GET", reportPath, ScriptedResponse::json(200, expressReport()));
        PinpdvController* t = &terminal();
        ExpressSalesOptions options;
        // The tables are given as 7, then 2, to show the sorting. The first number is the one
        // displayed and the second the order id sent, so Mesa 7 goes out as order 70.
        options.tables = [] {
            return QList<ExpressTableCandidate>{{7, 70, 120.0}, {2, 20, std::nullopt}};
        };
        PinpdvExpressScreen* screen = _hosted->open<PinpdvExpressScreen>(
            ViewKind::page, [t, options] { return new PinpdvExpressScreen(t->expressSales(options)); });
        QVERIFY(screen);
        QVERIFY(EventLoop::waitUntil([&] { return screen->sales().report().has_value(); }));
        EventLoop::runQueued();
        QCOMPARE(backend().requestsTo(expressPath).first().query,
                 QStringLiteral("data_inicial=2026-03-14&data_final=2026-03-14"));
        QCOMPARE(find<QPushButton>(screen, "expressPeriod")->text(), QStringLiteral("Hoje"));
        QCOMPARE(text(screen, "expressPendingChip"), QStringLiteral("3 não lançadas"));
        QCOMPARE(screen->findChildren<QPushButton*>(QStringLiteral("expressSale")).size(), 3);
        shoot(QStringLiteral("pinpdv_express_list"));
        find<QTabWidget>(screen, "expressTabs")->setCurrentIndex(1);
        QVERIFY(find<QWidget>(screen, "expressNaoContabilizadas"));
        shoot(QStringLiteral("pinpdv_express_summary"));

        // A linked approved sale: change or remove the link, never into the register.
        StartedTask<void> actions(screen->_abrirAcoes(screen->sales().list()[0]));
        QWidget* sheet = nullptr;
        QVERIFY(EventLoop::waitUntil(
            [&] { return (sheet = host().findChild<QWidget*>("paymentChoiceSheet")); }));
        // e1 is already checked, so the toggle offers to uncheck it. The position in this list is
        // also the number in the button's object name: paymentChoice1 is Trocar mesa vinculada.
        QStringList offered;
        for (QPushButton* b : sheet->findChildren<QPushButton*>())
            offered.append(b->accessibleName());
        QCOMPARE(offered, (QStringList{"Desmarcar conferência", "Trocar mesa vinculada",
                                       "Desvincular da mesa"}));
        shoot(QStringLiteral("pinpdv_express_actions"), false);
        // Changing the table: the tables come sorted by number.
        backend().respond("POST", QStringLiteral("/api/v1/vendor/pinpdv/express/e1/link"),
                          ScriptedResponse::json(201, Json::object()));
        QTest::mouseClick(find<QPushButton>(sheet, "paymentChoice1"), Qt::LeftButton);
        QWidget* tables = nullptr;
        // Both sheets carry the same object name and the first may still be a child of the host,
        // so the second is told apart by its pointer and by being visible.
        QVERIFY(EventLoop::waitUntil([&] {
            tables = host().findChild<QWidget*>("paymentChoiceSheet");
            return tables && tables != sheet && tables->isVisible();
        }));
        QCOMPARE(find<QPushButton>(tables, "paymentChoice0")->accessibleName(),
                 QStringLiteral("Mesa 2"));
        // After sorting, choice 1 is Mesa 7, hence the order id 70 in the request below.
        QTest::mouseClick(find<QPushButton>(tables, "paymentChoice1"), Qt::LeftButton);
        QVERIFY(actions.wait());
        QCOMPARE(backend()
                     .requestsTo(QStringLiteral("/api/v1/vendor/pinpdv/express/e1/link"))
                     .first()
                     .json(),
                 (Json{{"order_id", 70}}));
        QCOMPARE(_wiring->snackbars().app.last().message, QStringLiteral("Vinculada à mesa."));

        // A refused sale offers only the check toggle.
        StartedTask<void> refused(screen->_abrirAcoes(screen->sales().list()[2]));
        QVERIFY(EventLoop::waitUntil([&] {
            for (QWidget* s : host().findChildren<QWidget*>("paymentChoiceSheet")) {
                auto* first = s->findChild<QPushButton*>("paymentChoice0");
                if (first && first->accessibleName() == QStringLiteral("Marcar como conferida"))
                    sheet = s;
            }
            return sheet && sheet->findChild<QPushButton*>("paymentChoice0")->accessibleName() ==
                                QStringLiteral("Marcar como conferida");
        }));
        QCOMPARE(sheet->findChildren<QPushButton*>().size(), 1);
        // Nothing is chosen here; closing the view is what lets the waiting task end.
        Navigation::closeView(sheet);
        QVERIFY(refused.wait());
    }

    void includeInCaixaNeedsAnOpenSession() {
        wire();
        backend().respond("GET", expressPath,
                          ScriptedResponse::json(200, Json{{"data", Json::array()}}));
        backend().respond("GET", reportPath, ScriptedResponse::json(500, Json::object()));
        // Captured by reference, so the test can open the register between the two calls. It is
        // declared before the options and the sales object and therefore outlives them.
        std::optional<qint64> session;
        ExpressSalesOptions options;
        options.openSessionId = [&session] { return session; };
        // Built directly on the repository, with no screen around it, so a request to expressPath
        // could come only from the sales object itself, as a reload.
        PinpdvExpressSales sales(terminal().repository(), options);
        const Json sale = Json{{"identificador", "e9"}, {"status", "aprovada"}};
        const QString push = QStringLiteral("/api/v1/vendor/pinpdv/express/e9/push-caixa");
        // Without an open session the action stops before it sends anything and tells the user
        // that the register is closed.
        StartedTask<void> closed(sales._incluirNoCaixa(sale));
        QVERIFY(closed.wait());
        QCOMPARE(_wiring->snackbars().app.last().title, QStringLiteral("Caixa fechado"));
        QCOMPARE(backend().requestCount(push), 0);

        session = 31;
        backend().respond(
            "POST", push,
            ScriptedResponse::json(
                422, Json::parse(R"({"errors":[{"code":"x","message":"Sessão encerrada"}]})")));
        // Session 31 travels in the body as caixa_session_id, and the message inside the 422 is
        // shown to the user under the title Não deu.
        StartedTask<void> refused(sales._incluirNoCaixa(sale));
        QVERIFY(refused.wait());
        QCOMPARE(backend().requestsTo(push).first().json(), (Json{{"caixa_session_id", 31}}));
        QCOMPARE(_wiring->snackbars().app.last().title, QStringLiteral("Não deu"));
        QCOMPARE(_wiring->snackbars().app.last().message, QStringLiteral("Sessão encerrada"));
        QCOMPARE(backend().requestCount(expressPath), 0);  // no reload after a refusal
    }
};

}  // namespace PinpdvScreensTest

QTEST_MAIN(PinpdvScreensTest::TestPinpdvScreens)
#include "tst_pinpdv_screens.moc"
