/*
 * Opens the cash register's opening, closing, movements and history screens, the filter drawer and
 * the session picker, and compares what they show with exact texts. Tests script answers on the
 * harness's back end, open a screen through the hosted navigator, press its buttons, then read
 * labels by object name and look at the requests that arrived. init builds a new harness,
 * controllers and navigator before a test and cleanup takes them down in reverse, so tests share
 * no register. Tests that need an open register call openSession first, since addSales books on
 * the id it stores. Screenshots in both themes are saved along the way.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

#include "features/caixa/caixa_test_support.h"
#include "features/caixa/controllers/caixa_pendencias_controller.h"
#include "platform/date_picker.h"
#include "features/caixa/screens/caixa_abertura_screen.h"
#include "features/caixa/screens/caixa_fechamento_screen.h"
#include "features/caixa/screens/caixa_historico_screen.h"
#include "features/caixa/screens/caixa_movimentos_screen.h"
#include "features/caixa/screens/caixa_routes.h"
#include "features/caixa/widgets/caixa_filtro_drawer.h"
#include "features/caixa/widgets/caixa_movimento_actions.h"
#include "features/caixa/widgets/caixa_session_card.h"
#include "features/caixa/widgets/caixa_session_picker_sheet.h"
#include "features/caixa/widgets/caixa_venda_tile.h"
#include "support/event_loop.h"
#include "support/fake_share_sheet.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "util/clock.h"

namespace CaixaScreensTest {

using namespace CaixaTestSupport;

namespace {

// These two checks feed the closing screen's warnings: the first answers for card sales made on
// the machine, the second for iFood sales. They are constants because the scripted answers and the
// wait for a request must name the same path.
const QString expressPath = QStringLiteral("/api/v1/vendor/pinpdv/express");
const QString ifoodPath = QStringLiteral("/api/v1/vendor/ifood/pending-caixa");

QString textOf(QWidget* root, const char* name) {
    auto* label = root->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<none>");
}

QString amountOf(QWidget* root, const char* rowName) {
    QWidget* row = root->findChild<QWidget*>(QLatin1String(rowName));
    return row ? textOf(row, "rowAmount") : QStringLiteral("<none>");
}

}  // namespace

// The cash register's screens on a real navigator against the double's back end.
class TestCaixaScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<CaixaHarness> _h;
    // Screens opened here hold raw pointers taken from the other members, so this navigator has to
    // go before them; cleanup does that explicitly instead of leaving it to the order of
    // declaration.
    std::unique_ptr<HostedNavigator> _hosted;
    std::unique_ptr<RecordingSnackbarSink> _snacks;
    // The controller below is built on a reference to this repository, which therefore has to
    // outlive it.
    std::unique_ptr<CaixaPendenciasRepository> _pendRepo;
    std::unique_ptr<CaixaPendenciasController> _pend;
    // A plain member that is not rebuilt per test, which is why init empties its list of shared
    // requests.
    FakeShareSheet _share;
    // Id of the register opened last by openSession; 0 until then. A second openSession in the
    // same test overwrites it.
    qint64 _session = 0;

    // Collects non-owning pointers to the current test's objects, so call it after init has built
    // them. No date picker is set here; a test that needs one adds it to its own copy.
    CaixaScreenDeps deps() {
        CaixaScreenDeps d;
        d.caixa = _h->controller.get();
        d.printing = &_h->printing;
        d.pendencias = _pend.get();
        d.share = &_share;
        return d;
    }
    // The dependencies are gathered at the call and copied into the factory, so the factory does
    // not depend on when the navigator runs it.
    template <class Screen>
    Screen* open() {
        return _hosted->open<Screen>(ViewKind::page, [d = deps()] { return new Screen(d); });
    }
    bool settle() { return _h->api.settle(); }
    // Opens a register with a float of 100. If opening fails, QVERIFY leaves the helper before the
    // id is read from a register that does not exist.
    void openSession() {
        QVERIFY(awaitTask(_h->controller->abrirCaixa(100)));
        _session = *_h->controller->caixaAtivo()->id;
    }
    // Qualified because this member hides the support function of the same name; without the
    // qualifier the call would look up the member itself.
    void addSales(int count) { CaixaTestSupport::addSales(*_h->state, _session, count); }
    // Call before the closing screen opens, because it asks for both answers on its own, without a
    // click. The numbers come back in the warnings: 2 and 80 become "2 venda(s) ... (80.00)", and
    // the three ids are the sales that can be pushed.
    void pendingAnswers() {
        _h->backend().respond(
            "GET", expressPath,
            ScriptedResponse::json(
                200, Json::parse(R"({"resumo":{"qtd_pendente":2,"total_pendente":80}})")));
        _h->backend().respond(
            "GET", ifoodPath,
            ScriptedResponse::json(
                200,
                Json::parse(R"({"qtd":3,"valor":96.5,"data":[{"id":11},{"id":12},{"id":13}]})")));
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    // The style sheet belongs to the application and not to one test, so it is cleared once, after
    // the last of them.
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // Runs before each test. The harness comes first because the repository needs its API client,
    // and the navigator last because screens use all the rest. The light theme is applied again
    // since tests may end in the dark one.
    void init() {
        TestTheme::apply(false, TestTheme::orangeAccent);
        _h = std::make_unique<CaixaHarness>();
        QVERIFY(_h->api.ready());
        _snacks = std::make_unique<RecordingSnackbarSink>();
        _pendRepo = std::make_unique<CaixaPendenciasRepository>(_h->api.client());
        _pend = std::make_unique<CaixaPendenciasController>(*_pendRepo);
        _hosted = std::make_unique<HostedNavigator>(QSize(960, 720));
        QVERIFY(_hosted->exposed());
        _share.shared.clear();
    }
    void cleanup() {
        // Lets outstanding requests finish while the objects waiting for their answers still
        // exist. The resets then run in the reverse of init's order, so users go before what they
        // point to.
        QVERIFY(_h->api.settle());
        _hosted.reset();
        _pend.reset();
        _pendRepo.reset();
        _snacks.reset();
        _h.reset();
    }

    void openingChecksTheFloatAndLeavesForTheCounterSale() {
        // An empty widget is enough as the destination, because the test compares just the name of
        // the current route.
        RouteHelper::registerRoute(RouteHelper::caixa,
                                   [](const RouteParams&, const QVariant&) { return new QWidget; });
        auto* screen = open<CaixaAberturaScreen>();
        QVERIFY(screen);
        auto* valor = screen->findChild<QLineEdit*>("caixaAberturaValor");
        auto* abrir = screen->findChild<QPushButton*>("caixaAberturaAbrir");
        QTest::mouseClick(abrir, Qt::LeftButton);
        QTRY_COMPARE(textOf(screen, "caixaAberturaErro"),
                     QStringLiteral("Informe o valor inicial (pode ser 0,00)"));
        // Digits fill the field from the right as cents: 10000001 reads as 100.000,01. One
        // Backspace further down drops the last digit, and 1000000 reads as 10.000,00, which is
        // accepted.
        QTest::keyClicks(valor, "10000001");
        QCOMPARE(valor->text(), QStringLiteral("100.000,01"));
        QTest::mouseClick(abrir, Qt::LeftButton);
        QTRY_COMPARE(textOf(screen, "caixaAberturaErro"),
                     QStringLiteral("Valor muito alto — confira o campo (limpe e digite de novo)"));
        // Both refusals, the empty field and the amount that is too high, must happen before
        // anything is sent.
        QCOMPARE(_h->backend().requestCount("/api/v1/vendor/caixa/abrir"), 0);
        QTest::keyClick(valor, Qt::Key_Backspace);
        QCOMPARE(valor->text(), QStringLiteral("10.000,00"));
        QTest::mouseClick(abrir, Qt::LeftButton);
        // A second press while opening starts nothing.
        QCOMPARE(abrir->text(), QStringLiteral("Abrindo..."));
        // Checked directly after the click, without waiting: the button has to be locked before
        // the event loop can deliver a second press.
        QVERIFY(!abrir->isEnabled());
        QTRY_COMPARE(_hosted->navigator().currentRoute(), RouteHelper::caixa);
        QCOMPARE(_h->backend().requestCount("/api/v1/vendor/caixa/abrir"), 1);
        // The typed 10.000,00 must reach the session as 10000, not as the 1000000 cents that were
        // keyed in.
        QCOMPARE(_h->controller->caixaAtivo()->fundoInicial, std::optional<double>(10000));
    }

    void aFailedOpeningSaysWhyAndEmptiesTheField() {
        _h->backend().respond("POST", "/api/v1/vendor/caixa/abrir",
                              ScriptedResponse::json(500, Json::object()));
        auto* screen = open<CaixaAberturaScreen>();
        auto* valor = screen->findChild<QLineEdit*>("caixaAberturaValor");
        // Zero is a valid float, as the prompt for an empty field says, so this input passes the
        // screen's own checks and the error comes from the back end.
        QTest::keyClicks(valor, "000");
        QTest::mouseClick(screen->findChild<QPushButton*>("caixaAberturaAbrir"), Qt::LeftButton);
        // The wait ends once the answer has been handled; the title, the message and the emptied
        // field are then compared without further waiting.
        QTRY_COMPARE(_snacks->app.size(), 1);
        QCOMPARE(_snacks->app.first().title, QStringLiteral("Erro ao abrir o caixa"));
        QCOMPARE(_snacks->app.first().message,
                 QStringLiteral("Verifique a conexão com a API. Status: Resposta vazia da API"));
        QCOMPARE(valor->text(), QString());
    }

    // One run through the whole closing: warnings, summary, pushing iFood sales, cancelling,
    // confirming and starting a new shift. The steps build on each other, so their order matters.
    void closingWarnsIncludesAndCloses() {
        openSession();
        addSales(1);
        pendingAnswers();
        auto* screen = open<CaixaFechamentoScreen>();
        // Warnings appear after their answers arrive, hence the waits. They also guarantee that
        // the widgets exist before textOf searches inside them below.
        QTRY_VERIFY(screen->findChild<QWidget*>("caixaAvisoIfood"));
        QTRY_VERIFY(screen->findChild<QWidget*>("caixaAvisoMaquininha"));
        QTRY_COMPARE(amountOf(screen, "caixaResumo_dinheiro"), QStringLiteral("50.00"));
        QCOMPARE(textOf(screen->findChild<QWidget*>("caixaAvisoMaquininha"), "caixaAvisoTexto"),
                 QStringLiteral("2 venda(s) de cartão feita(s) direto na maquininha (80.00) ainda "
                                "não estão neste fechamento."));
        QCOMPARE(amountOf(screen, "caixaResumoTroco"), QStringLiteral("15.00"));
        QCOMPARE(amountOf(screen, "caixaResumoSangrias"), QStringLiteral("22.00"));
        QCOMPARE(amountOf(screen, "caixaResumoSaldo"), QStringLiteral("133.00"));
        QCOMPARE(amountOf(screen, "caixaResumoTotalVendas"), QStringLiteral("140.00"));
        // Two of the three iFood sales go in; the check runs again afterwards.
        auto calls = std::make_shared<int>(0);
        // The counter is shared with the handler, so it lives as long as the handler does. Calls
        // count from 0 and the one numbered 1 fails: the three pushes get 201, 500 and 201, which
        // makes the "2 venda(s)" in the message.
        _h->backend().onPrefix("POST", "/api/v1/vendor/ifood/", [calls](const RecordedRequest&) {
            return ScriptedResponse::json((*calls)++ == 1 ? 500 : 201, Json::object());
        });
        // Replaced before the click, since the repeated check follows the pushes and must find one
        // sale left, worth 30.
        _h->backend().respond(
            "GET", ifoodPath,
            ScriptedResponse::json(200, Json::parse(R"({"qtd":1,"valor":30,"data":[{"id":12}]})")));
        QTest::mouseClick(screen->findChild<QPushButton*>("caixaFechamentoIncluirIfood"),
                          Qt::LeftButton);
        QTRY_COMPARE(_snacks->app.size(), 1);
        QCOMPARE(_snacks->app.first().title, QStringLiteral("Pronto"));
        QCOMPARE(_snacks->app.first().message,
                 QStringLiteral("2 venda(s) do iFood incluída(s) neste fechamento."));
        const QList<RecordedRequest> pushes =
            _h->backend().requestsTo("/api/v1/vendor/ifood/11/push-caixa");
        QCOMPARE(pushes.size(), 1);
        // The push has to name the open register, otherwise the sale could not be tied to this
        // closing.
        QCOMPARE(pushes.first().json()["caixa_session_id"], Json(_session));
        QTRY_COMPARE(textOf(screen->findChild<QWidget*>("caixaAvisoIfood"), "caixaAvisoTexto"),
                     QStringLiteral("1 venda(s) do iFood (30.00) concluíram com o caixa fechado e "
                                    "ainda não estão neste fechamento."));
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            QVERIFY(Screenshot::save(*_hosted->topView(),
                                     dark ? "caixa_fechamento_dark" : "caixa_fechamento_light"));
        }
        // Back to the light theme after the screenshots, so the remaining steps do not run in the
        // dark one.
        TestTheme::apply(false, TestTheme::orangeAccent);

        // "Cancelar" sends nothing; "Fechar Caixa" closes and shows the success view.
        QTest::mouseClick(screen->findChild<QPushButton*>("caixaFechamentoConfirmar"),
                          Qt::LeftButton);
        QTRY_VERIFY(_hosted->topView()->findChild<QPushButton*>("caixaConfirmCancelar"));
        QTest::mouseClick(_hosted->topView()->findChild<QPushButton*>("caixaConfirmCancelar"),
                          Qt::LeftButton);
        // Waits until the dialog is gone and the closing screen is on top again; the next click
        // would otherwise meet the dialog. The cast gives both sides the same type, which the
        // macro requires.
        QTRY_COMPARE(_hosted->topView(), static_cast<QWidget*>(screen));
        QCOMPARE(_h->backend().requestCount("/api/v1/vendor/caixa/fechar"), 0);
        QTest::mouseClick(screen->findChild<QPushButton*>("caixaFechamentoConfirmar"),
                          Qt::LeftButton);
        QTRY_VERIFY(_hosted->topView()->findChild<QPushButton*>("caixaConfirmOk"));
        QTest::mouseClick(_hosted->topView()->findChild<QPushButton*>("caixaConfirmOk"),
                          Qt::LeftButton);
        QTRY_VERIFY(screen->fechado());
        // The time of closing depends on when the test runs, so the comparison stops after the
        // first two digits of the year.
        QVERIFY(textOf(screen, "caixaFechadoEm").startsWith("Fechado em: 20"));
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            QVERIFY(Screenshot::save(*screen, dark ? "caixa_fechado_dark" : "caixa_fechado_light"));
        }
        RouteHelper::registerRoute(CaixaRoutes::abertura,
                                   [this](const RouteParams&, const QVariant&) {
                                       return new CaixaAberturaScreen(deps());
                                   });
        QTest::mouseClick(screen->findChild<QPushButton*>("caixaNovoTurno"), Qt::LeftButton);
        QTRY_VERIFY(_hosted->top<CaixaAberturaScreen>());
        // A depth of 1 shows that the new shift replaced the closed register's screen instead of
        // stacking on top of it.
        QCOMPARE(_hosted->navigator().depth(), 1);
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            QVERIFY(Screenshot::save(*_hosted->topView(),
                                     dark ? "caixa_abertura_dark" : "caixa_abertura_light"));
        }
    }

    // The two checks fail in different ways, one with a 500 and one with a dropped connection.
    // Neither may show a warning or keep the register from being closed.
    void aFailingCheckShowsNoWarning() {
        openSession();
        _h->backend().respond("GET", expressPath, ScriptedResponse::json(500, Json::object()));
        _h->backend().respond("GET", ifoodPath, ScriptedResponse::dropped());
        auto* screen = open<CaixaFechamentoScreen>();
        // Waiting for the request and then for the API to settle gives the absence below its
        // meaning: checked earlier, it would hold simply because no answer had arrived.
        QVERIFY(_h->backend().waitForRequestsTo(ifoodPath, 1));
        QVERIFY(settle());
        QVERIFY(!screen->findChild<QWidget*>("caixaAvisoIfood"));
        QVERIFY(!screen->findChild<QWidget*>("caixaAvisoMaquininha"));
        QVERIFY(screen->findChild<QPushButton*>("caixaFechamentoConfirmar")->isEnabled());
    }

    // A long list must fill gradually, keep its tiles through notifications and show filtered
    // totals. The expected sums fit 60 per added sale plus a fixed 80: 150 × 60 + 80 = 9,080 here,
    // and 60 + 80 = 140 in the closing test with one sale.
    void movementsWithHundredsOfBlocks() {
        openSession();
        addSales(150);
        auto* screen = open<CaixaMovimentosScreen>();
        QTRY_VERIFY(screen->findChild<QLabel*>("caixaRodapeContagem"));
        QCOMPARE(textOf(screen, "caixaRodapeContagem"),
                 QStringLiteral("Total das transações filtradas (154)"));
        QCOMPARE(textOf(screen, "caixaRodapeVendas"), QStringLiteral("9,080.00"));
        QCOMPARE(textOf(screen, "caixaRodapeSaidas"), QStringLiteral("22.00"));
        // A long list fills in a few blocks per turn of the event loop.
        QTRY_COMPARE(screen->findChildren<CaixaVendaTile*>().size(), 151);
        // A notification that changed nothing rebuilds no block, and opening a sale builds its
        // own details only: each action costs one block's work, not the list's (how long that
        // takes: bench_caixa_crediario_lists).
        QList<QPointer<CaixaVendaTile>> tiles;
        for (CaixaVendaTile* tile : screen->findChildren<CaixaVendaTile*>()) tiles.append(tile);
        const auto unchanged = [&] {
            const QList<CaixaVendaTile*> now = screen->findChildren<CaixaVendaTile*>();
            return now.size() == tiles.size() &&
                   std::all_of(tiles.cbegin(), tiles.cend(),
                               [](const auto& t) { return !t.isNull(); });
        };
        // Raises the controller's signal with no change behind it. Queued work must run before the
        // check, or a rebuild that was merely scheduled would go unseen.
        Q_EMIT _h->controller->changed();
        EventLoop::runQueued();
        QVERIFY(unchanged());
        CaixaVendaTile* first = tiles.first();
        first->setExpandido(true);
        EventLoop::runQueued();
        QVERIFY(unchanged());
        QCOMPARE(first->venda().total, 45.0);
        // Takes the part of the subtitle after the first bullet, leaving out what stands before
        // it.
        QCOMPARE(textOf(first, "caixaVendaSubtitulo").section("•", 1).trimmed(),
                 QStringLiteral("3 itens"));
        // The sign is the typographic minus followed by a space, not a hyphen, and the comparison
        // is exact.
        QCOMPARE(amountOf(first, "caixaVendaTroco"), QStringLiteral("− 15.00"));
        QCOMPARE(textOf(first, "caixaItemAdicionais"), QStringLiteral("+ Catupiry"));
        QCOMPARE(first->findChildren<QLabel*>("caixaItemObs").size(), 1);
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            QVERIFY(Screenshot::save(*_hosted->topView(),
                                     dark ? "caixa_movimentos_dark" : "caixa_movimentos_light"));
        }
        TestTheme::apply(false, TestTheme::orangeAccent);
        // The cancelled table sale offers no "Excluir"; nor does the cancelled order's refund.
        CaixaVendaTile* mesa = nullptr;
        for (CaixaVendaTile* tile : screen->findChildren<CaixaVendaTile*>())
            if (tile->venda().titulo == "Mesa 4") mesa = tile;
        QVERIFY(mesa && mesa->findChild<QLabel*>("caixaVendaCancelada"));
        // The details are built on opening, so the tile has to be open before a missing button
        // proves anything.
        mesa->setExpandido(true);
        QVERIFY(!mesa->findChild<QToolButton*>("caixaAcaoExcluir"));

        // Filtering to withdrawals: the change shows as its own cards, the dot appears (how long
        // that takes: bench_caixa_crediario_lists).
        screen->abrirFiltros();
        // The same drawer object serves the later openings too, which is why this pointer is used
        // again after abrirFiltros.
        CaixaFiltroDrawer* drawer = screen->drawer();
        drawer->alternarTipo("venda");
        drawer->alternarTipo("suprimento");
        drawer->alternarTipo("sangria");
        // temporario is the drawer's draft. The list keeps its filter until aplicar hands the
        // draft over.
        QCOMPARE(drawer->temporario().tipos, QSet<QString>{"sangria"});
        drawer->aplicar();
        QVERIFY(screen->findChild<QLabel*>("caixaFiltroDot")->isVisible());
        QCOMPARE(textOf(screen, "caixaRodapeContagem"),
                 QStringLiteral("Total das transações filtradas (152)"));
        // The count now includes the change cards, yet the outgoing total stays at the 22.00 it
        // had before filtering.
        QCOMPARE(textOf(screen, "caixaRodapeSaidas"), QStringLiteral("22.00"));
        // "Limpar" and closing without "Filtrar" leaves the list as it was.
        screen->abrirFiltros();
        drawer->limpar();
        drawer->fechar();
        QVERIFY(screen->findChild<QLabel*>("caixaFiltroDot")->isVisible());
        screen->abrirFiltros();
        // Reopening fills the draft from the applied filter again, so the cleared draft has left
        // no trace.
        QCOMPARE(drawer->temporario().tipos, QSet<QString>{"sangria"});
    }

    // A sale's "Compartilhar" hands its receipt to the program's share sheet, titled as the
    // sale and saved under its first movement.
    void sharingASaleHandsItsReceiptToTheShareSheet() {
        openSession();
        addSales(1);
        auto* screen = open<CaixaMovimentosScreen>();
        QTRY_VERIFY(!screen->findChildren<CaixaVendaTile*>().isEmpty());
        CaixaVendaTile* tile = screen->findChildren<CaixaVendaTile*>().first();
        // Opened first because the actions are looked up among the tile's details.
        tile->setExpandido(true);
        auto* actions = tile->findChild<CaixaMovimentoActions*>();
        QVERIFY(actions);
        auto* share = actions->findChild<QToolButton*>("caixaAcaoCompartilhar");
        QVERIFY(share);
        share->click();
        QTRY_COMPARE(_share.shared.size(), 1);
        const ShareRequest& request = _share.shared.first();
        QCOMPARE(request.subject, tile->venda().titulo);
        QVERIFY(request.text.startsWith(tile->venda().titulo + QLatin1Char('\n')));
        QVERIFY(request.text.contains(QStringLiteral("Itens:\n")));
        QVERIFY(request.text.endsWith(QStringLiteral("Total: 45.00\n")));
        // Guards the first() below, which needs a non-empty list. A first movement with id 7 would
        // give comprovante_caixa_7.txt.
        QVERIFY(!actions->info().transacaoIds.isEmpty());
        QCOMPARE(request.fileName, QStringLiteral("comprovante_caixa_") +
                                       QString::number(actions->info().transacaoIds.first()) +
                                       QStringLiteral(".txt"));
    }

    void periodChipThenPickedDateKeepsTheEnd() {
        // Answers at once with 5 March 2024 whatever dates it is given, so no dialog opens during
        // the test.
        class Picker final : public DatePicker {
        public:
            QCoro::Task<std::optional<QDate>> pickDate(QDate, QDate, QDate) override {
                co_return QDate(2024, 3, 5);
            }
        } picker;
        // The chips count back from the current time, so the clock is fixed: seven days before
        // 10/03/2024 15:20 is 03/03/2024 15:20.
        Clock::set(QDateTime(QDate(2024, 3, 10), QTime(15, 20)));
        // The callback may stay empty because this test never applies the filter.
        CaixaFiltroDrawer drawer(&picker, std::function<void(CaixaMovimentos::Filtro)>());
        drawer.abrir({});
        drawer.selecionarPeriodo("7d");
        QCOMPARE(drawer.inicioTexto(), QStringLiteral("03/03/2024 15:20"));
        // The argument true picks the start date. A date picked by hand drops the chip and widens
        // the range to whole days: the start becomes 05/03 at 00:00, while the end keeps 10/03 and
        // moves to 23:59.
        awaitTask(drawer.selecionarData(true));
        QCOMPARE(drawer.temporario().periodo, std::nullopt);
        QCOMPARE(drawer.inicioTexto(), QStringLiteral("05/03/2024 00:00"));
        QCOMPARE(drawer.fimTexto(), QStringLiteral("10/03/2024 23:59"));
        Clock::reset();
    }

    // One closed and one open register give the history its two cards. The sessions loaded here
    // then serve as rows for the picker, together with two odd ones.
    void historyAndPicker() {
        openSession();
        addSales(2);
        QVERIFY(awaitTask(_h->controller->fecharCaixa()));
        openSession();
        class Picker final : public DatePicker {
        public:
            QCoro::Task<std::optional<QDate>> pickDate(QDate, QDate, QDate) override {
                co_return QDate(2024, 3, 5);
            }
        } picker;
        CaixaScreenDeps d = deps();
        d.datePicker = &picker;
        // Opened by hand instead of through open(), because these dependencies carry a date
        // picker. The task is started without waiting for it, and the next line waits for the
        // screen to be on top.
        startTask(
            Navigation::showView(ViewKind::page, [d] { return new CaixaHistoricoScreen(d); }));
        QTRY_VERIFY(_hosted->top<CaixaHistoricoScreen>());
        auto* screen = _hosted->top<CaixaHistoricoScreen>();
        QTRY_COMPARE(screen->findChildren<CaixaSessionCard*>().size(), 2);
        // Opening the screen asks for the history without any date limit.
        QVERIFY(_h->backend().requestsTo("/api/v1/vendor/caixa/historico").first().query.isEmpty());
        // Only the start date goes into the search, as the back end reads dates.
        QTest::mouseClick(screen->findChild<QLineEdit*>("caixaHistoricoInicio"), Qt::LeftButton);
        QTRY_COMPARE(screen->findChild<QLineEdit*>("caixaHistoricoInicio")->text(),
                     QStringLiteral("05/03/2024"));
        QTest::mouseClick(screen->findChild<QPushButton*>("caixaHistoricoPesquisar"),
                          Qt::LeftButton);
        QTRY_COMPARE(_h->backend().requestCount("/api/v1/vendor/caixa/historico"), 2);
        // The field shows 05/03/2024 but the request carries 2024-03-05. Comparing the whole query
        // also proves that the empty end date is left out.
        QCOMPARE(_h->backend().requestsTo("/api/v1/vendor/caixa/historico").last().query,
                 QStringLiteral("data_inicio=2024-03-05"));
        QTRY_COMPARE(screen->findChildren<CaixaSessionCard*>().size(), 2);
        QTest::mouseClick(screen->findChild<QPushButton*>("caixaHistoricoLimpar"), Qt::LeftButton);
        // Clearing searches again by itself: this is the third request, after the one on opening
        // and the one for the date.
        QTRY_COMPARE(_h->backend().requestCount("/api/v1/vendor/caixa/historico"), 3);
        QVERIFY(_h->backend().requestsTo("/api/v1/vendor/caixa/historico").last().query.isEmpty());
        QCOMPARE(screen->findChild<QLineEdit*>("caixaHistoricoInicio")->text(), QString());
        QTRY_COMPARE(screen->findChildren<CaixaSessionCard*>().size(), 2);
        CaixaSessionCard* closed = screen->findChildren<CaixaSessionCard*>().first();
        closed->setExpanded(true);
        QCOMPARE(textOf(closed, "caixaSessionChip"), QStringLiteral("FECHADO"));
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            QVERIFY(Screenshot::save(*_hosted->topView(),
                                     dark ? "caixa_historico_dark" : "caixa_historico_light"));
        }

        // The picker: a session without an id is not ticked; two taps undo each other.
        QList<qint64> toggled;
        QList<CaixaSessionModel> sessions = _h->controller->historico();
        // It has no id and an unknown status, but a readable opening time and no closing time, so
        // its period reads "em aberto".
        CaixaSessionModel semId;
        semId.status = QStringLiteral("weird");
        semId.openedAt = QStringLiteral("2024-03-05 08:00:00");
        sessions.append(semId);
        // This one has an id, so it can be ticked, but its opening time cannot be read and its
        // period is a dash.
        CaixaSessionModel ilegivel;
        ilegivel.id = 99;
        ilegivel.openedAt = QStringLiteral("ontem");
        sessions.append(ilegivel);
        // Id 99 starts out ticked, which gives the title its "(1)". The callback records -1 for a
        // session without an id, so a wrong report would show up in the list.
        startTask(showCaixaSessionPicker(
            [&toggled](const CaixaSessionModel& s) { toggled.append(s.id.value_or(-1)); }, {99},
            sessions));
        QTRY_VERIFY(_hosted->top<CaixaSessionPickerSheet>());
        auto* sheet = _hosted->top<CaixaSessionPickerSheet>();
        QCOMPARE(textOf(sheet, "caixaPickerTitulo"), QStringLiteral("Filtrar por caixa (1)"));
        QCOMPARE(CaixaSessionPickerSheet::periodo(semId),
                 QStringLiteral("05/03/24 08:00 → em aberto"));
        QCOMPARE(CaixaSessionPickerSheet::periodo(ilegivel), QStringLiteral("—"));
        sheet->toggle(semId);
        QVERIFY(toggled.isEmpty());
        sheet->toggle(sessions.first());
        QCOMPARE(textOf(sheet, "caixaPickerTitulo"), QStringLiteral("Filtrar por caixa (2)"));
        QTRY_VERIFY(sheet->findChild<QWidget*>("caixaPickerRow") &&
                    sheet->findChild<QWidget*>("caixaPickerRow")->isVisible());
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            QVERIFY(Screenshot::save(*_hosted->topView(),
                                     dark ? "caixa_picker_dark" : "caixa_picker_light"));
        }
        // The second tap removes the id again and leaves 99 alone. The callback still runs for
        // both taps, so it reports which session was tapped and not the resulting selection.
        sheet->toggle(sessions.first());
        QCOMPARE(sheet->localSelected(), QSet<qint64>{99});
        QCOMPARE(toggled, (QList<qint64>{*sessions.first().id, *sessions.first().id}));
        QTest::mouseClick(sheet->findChild<QPushButton*>("caixaPickerFechar"), Qt::LeftButton);
        QTRY_VERIFY(!_hosted->top<CaixaSessionPickerSheet>());
        // An empty list says so.
        CaixaSessionPickerSheet empty({}, QColor(0xC6, 0x28, 0x28), {}, {});
        QCOMPARE(textOf(&empty, "caixaPickerVazio"),
                 QStringLiteral("Nenhuma sessão de caixa encontrada."));
        QCOMPARE(textOf(&empty, "caixaPickerTitulo"), QStringLiteral("Filtrar por caixa"));
    }
};

}  // namespace CaixaScreensTest

// Supplies a main with a QApplication, which widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(CaixaScreensTest::TestCaixaScreens)
#include "tst_caixa_screens.moc"
