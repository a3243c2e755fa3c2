/*
 * Drives the customer account list and the single account view as real widgets in a hosted
 * navigator, with a back-end double answering their requests. Each test seeds the double's state
 * before opening a screen, because the screen asks for its data on its own. It then waits on the
 * event loop until the expected cards or rows exist and reads labels by object name. Harness,
 * navigator and snackbar sink are built anew for each test, and cleanup lets running work settle
 * before releasing them.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "features/crediario/crediario_test_support.h"
#include "features/crediario/screens/crediario_detail_screen.h"
#include "features/crediario/screens/crediario_screen.h"
#include "helper/text/price_converter.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"

namespace CrediarioScreensTest {

using namespace CrediarioTestSupport;

namespace {

QString textOf(QWidget* root, const char* name) {
    auto* label = root ? root->findChild<QLabel*>(QLatin1String(name)) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
}

// The index follows the order of the child objects, not their geometry. A card awaiting deferred
// deletion is still found while it keeps its parent, so callers wait for a count before indexing.
QList<QWidget*> cards(QWidget* screen) {
    return screen->findChildren<QWidget*>(QStringLiteral("clienteCard"));
}

// The name is a Json value so that null can be passed, as for a customer without one. The phone
// ends in the id: 3 gives "(11) 90000-0003", four final digits only for ids below 10.
Json customer(qint64 id, Json nome, double divida, double limite) {
    return Json{{"id", id},
                {"nome", nome},
                {"telefone", "(11) 90000-000" + std::to_string(id)},
                {"total_divida", divida},
                {"limite_credito", limite},
                {"enderecos", Json::array()}};
}

}  // namespace

// The credit accounts list and the account detail on a real navigator against the double.
class TestCrediarioScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<CrediarioHarness> _h;
    // Hosts screens built from the harness's dependencies, so it has to be released before _h.
    std::unique_ptr<HostedNavigator> _hosted;
    std::unique_ptr<RecordingSnackbarSink> _snacks;

    // The factory holds copies of the dependencies and arguments, so it does not lean on the
    // caller's locals whenever the navigator runs it.
    template <class Screen, class... Args>
    Screen* open(Args... args) {
        CrediarioScreenDeps d = _h->deps();
        return _hosted->open<Screen>(ViewKind::page,
                                     [d, args...] { return new Screen(d, args...); });
    }
    bool settle() { return _h->settle(); }
    // One customer per balance case: 150 owed on a limit of 100, exactly 100 on 100, a nameless
    // one 12.50 in credit, and one with zeros. The tests rely on this order and on the sum, 237.50
    // with two debtors.
    void smallBook() {
        Json& list = _h->state->clientes;
        list.push_back(customer(1, "Ana Souza", 150, 100));
        list.push_back(customer(2, "Bruno Lima", 100, 100));
        list.push_back(customer(3, nullptr, -12.5, 0));
        list.push_back(customer(4, "Carla", 0, 0));
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    // The style sheet belongs to the application, not to a member, so releasing the members would
    // leave it in place.
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void init() {
        // Some tests end in the dark theme; each one starts again from the light one.
        TestTheme::apply(false, TestTheme::orangeAccent);
        _h = std::make_unique<CrediarioHarness>();
        _hosted = std::make_unique<HostedNavigator>(QSize(1000, 760), QStringLiteral("base"));
        // On failure this returns before the sink exists and Qt Test skips the test function;
        // resetting the empty pointer in cleanup does nothing.
        QVERIFY(_hosted->exposed());
        _snacks = std::make_unique<RecordingSnackbarSink>();
    }
    void cleanup() {
        // Settling comes first, while the screens and the harness still exist for any work that
        // finishes late.
        QVERIFY(settle());
        _snacks.reset();
        _hosted.reset();
        _h.reset();
    }

    void theListShowsDebtsLimitsAndTotals() {
        smallBook();
        // Another screen searched before: this one opens unfiltered.
        QVERIFY(awaitTask(ended(_h->controller->loadClientes(QStringLiteral("Ana"), true))));
        auto* screen = open<CrediarioScreen>();
        QVERIFY(screen);
        QVERIFY(EventLoop::waitUntil([&] { return cards(screen).size() == 4; }));
        // The controller's search and the field are checked apart: clearing just one would leave
        // the list and the visible text disagreeing.
        QCOMPARE(_h->controller->busca(), QString());
        QCOMPARE(screen->findChild<QLineEdit*>("crediarioBusca")->text(), QString());
        QWidget* totals = screen->findChild<QWidget*>("crediarioTotais");
        QVERIFY(totals->isVisible());
        // Only positive balances count as debtors: 150 and 100 do, -12.50 and 0 do not.
        QCOMPARE(textOf(screen->findChild<QWidget*>("crediarioDevedores"), "summaryValue"), "2");
        // The credit balance lowers the total: 150 + 100 - 12.50 + 0 = 237.50.
        QCOMPARE(textOf(screen->findChild<QWidget*>("crediarioTotalAberto"), "summaryValue"),
                 PriceConverter::convertPrice(237.5));
        const QList<QWidget*> c = cards(screen);
        QCOMPARE(textOf(c[0], "clienteAcimaDoLimite"), QStringLiteral("Acima do limite"));
        QCOMPARE(c[0]->findChild<QLabel*>("clienteDivida")->property("themeRole").toString(),
                 QStringLiteral("caixaRedText"));
        QCOMPARE(textOf(c[1], "clienteLimite"),
                 QStringLiteral("Limite: ") + PriceConverter::convertPrice(100));
        // Debt equal to the limit (100 on 100) is not over it. The label is absent here, not
        // merely hidden, since textOf would still read a hidden one.
        QCOMPARE(textOf(c[1], "clienteAcimaDoLimite"), QStringLiteral("<none>"));
        // The third customer's name is null: the initial falls back to a question mark and the
        // name to a dash.
        QCOMPARE(textOf(c[2], "clienteInicial"), QStringLiteral("?"));
        QCOMPARE(textOf(c[2], "clienteNome"), QStringLiteral("—"));
        // A negative balance, -12.50, takes the green role instead of the red one of a debt.
        QCOMPARE(c[2]->findChild<QLabel*>("clienteDivida")->property("themeRole").toString(),
                 QStringLiteral("caixaGreenText"));
        QVERIFY(settle());
        QVERIFY(Screenshot::save(_hosted->host(), "crediario_lista_light"));
        TestTheme::apply(true, TestTheme::orangeAccent);
        QVERIFY(settle());
        QVERIFY(Screenshot::save(_hosted->host(), "crediario_lista_dark"));
    }

    void aSearchWithoutMatchShowsTheEmptyView() {
        smallBook();
        auto* screen = open<CrediarioScreen>();
        QVERIFY(EventLoop::waitUntil([&] { return cards(screen).size() == 4; }));
        QTest::keyClicks(screen->findChild<QLineEdit*>("crediarioBusca"), "zzz");
        QVERIFY(settle());
        // Settling and the removal of the old cards are awaited separately, so the check does not
        // depend on when the widgets go.
        QVERIFY(EventLoop::waitUntil([&] { return cards(screen).isEmpty(); }));
        QVERIFY(!screen->findChild<QWidget*>("crediarioTotais")->isVisible());
        QVERIFY(screen->findChild<QWidget*>("crediarioVazio")->isVisible());
        QCOMPARE(textOf(screen, "crediarioVazioTitulo"),
                 QStringLiteral("Nenhum cliente no crediário"));
        // Each key asked for its own first page, the last one searching the whole text.
        const QList<RecordedRequest> loads =
            _h->backend().requestsTo("/api/v1/vendor/crediario/clientes");
        QCOMPARE(QUrlQuery(loads.last().query).queryItemValue("search"), QStringLiteral("zzz"));
        QVERIFY(Screenshot::save(_hosted->host(), "crediario_lista_vazia_light"));
    }

    // Restaurant scale: three hundred regulars on the back end, the first twenty listed and
    // counted; a reload asks for that one page again and draws its twenty cards, whatever the
    // book holds (how long it takes: bench_caixa_crediario_lists).
    void onlyTheFirstPageIsListedAndCounted() {
        CrediarioBackendDouble::seed(*_h->state, 300);
        auto* screen = open<CrediarioScreen>();
        QVERIFY(EventLoop::waitUntil([&] { return cards(screen).size() == 20; }));
        double total = 0;
        int devedores = 0;
        // The expected figures come from the first twenty entries of the double's own list, which
        // therefore has to be in the order the page is served.
        for (int i = 0; i < 20; ++i) {
            const double d = _h->state->clientes[i]["total_divida"].get<double>();
            total += d;
            devedores += d > 0 ? 1 : 0;
        }
        // QCOMPARE compares doubles with a tolerance, so rounding while summing does not matter.
        QCOMPARE(_h->controller->totalEmDivida(), total);
        QCOMPARE(textOf(screen->findChild<QWidget*>("crediarioDevedores"), "summaryValue"),
                 QString::number(devedores));
        const QString listPath = QStringLiteral("/api/v1/vendor/crediario/clientes");
        const int asked = _h->backend().requestCount(listPath);
        // The count is twenty before and after the reload, so it cannot show that anything was
        // redrawn. The guarded pointer turns null once the old first card is destroyed.
        const QPointer<QWidget> before = cards(screen).first();
        QVERIFY(awaitTask(ended(_h->controller->loadClientes(std::nullopt, true))));
        QVERIFY(EventLoop::waitUntil([&] { return before.isNull(); }));
        // Runs what is already queued, giving a surplus request or card the chance to show up in
        // the two counts below.
        EventLoop::runQueued();
        QCOMPARE(_h->backend().requestCount(listPath), asked + 1);
        QCOMPARE(cards(screen).size(), 20);
    }

    void theDetailShowsTheAccountAndItsHistory() {
        smallBook();
        // The reference points into the double's state, and adding another transaction may move
        // the stored entries, so the sale is completed before the payment is added.
        Json& venda = CrediarioBackendDouble::addTransacao(*_h->state, 1, "venda", 100, "Festa",
                                                           "vencida", 2.5);
        venda["data_vencimento"] = "2027-03-05";
        venda["itens"] =
            Json::array({Json{{"nome_item", "Salgados"}, {"quantidade", 2}, {"subtotal", 100.0}}});
        Json& pagamento =
            CrediarioBackendDouble::addTransacao(*_h->state, 1, "pagamento", 30, "", "paga", 0);
        // A null status must still give the row a text; it is read as "Aberta" below.
        pagamento["status"] = nullptr;
        CrediarioCliente ana = _h->cliente(1);
        auto* screen = open<CrediarioDetailScreen>(ana);
        QVERIFY(screen);
        QVERIFY(EventLoop::waitUntil(
            [&] { return screen->findChildren<QWidget*>("transacaoRow").size() == 2; }));
        QCOMPARE(textOf(screen, "detalheAcimaDoLimite"), QStringLiteral("Acima do limite!"));
        QCOMPARE(textOf(screen, "detalheLimite"), PriceConverter::convertPrice(100));
        const QList<QWidget*> rows = screen->findChildren<QWidget*>("transacaoRow");
        // Newest first, as the back end answers.
        QCOMPARE(textOf(rows[0], "transacaoTitulo"), QStringLiteral("Pagamento"));
        QCOMPARE(textOf(rows[0], "transacaoStatus"), QStringLiteral("Aberta"));
        // The payment is stored as a positive 30; the minus sign is added for display.
        QCOMPARE(textOf(rows[0], "transacaoValor"),
                 QStringLiteral("- ") + PriceConverter::convertPrice(30));
        QVERIFY(!rows[0]->findChild<QWidget*>("transacaoDetalhes"));
        QCOMPARE(textOf(rows[1], "transacaoStatus"), QStringLiteral("Vencida"));
        QCOMPARE(textOf(rows[1], "transacaoVencimento"), QStringLiteral("vence: 2027-03-05"));
        QCOMPARE(textOf(rows[1]->findChild<QWidget*>("transacaoJuros"), "linhaLabel"),
                 QStringLiteral("Juros (2.5%)"));
        // The details block exists from the start and the header click makes it visible. QTest
        // delivers the click before returning, so no wait is needed.
        QTest::mouseClick(rows[1]->findChild<QWidget*>("transacaoCabecalho"), Qt::LeftButton);
        QVERIFY(rows[1]->findChild<QWidget*>("transacaoDetalhes")->isVisible());
        QCOMPARE(textOf(rows[1]->findChild<QWidget*>("transacaoItem"), "linhaLabel"),
                 QStringLiteral("2× Salgados"));
        QVERIFY(Screenshot::save(_hosted->host(), "crediario_detalhe_light"));
        TestTheme::apply(true, TestTheme::orangeAccent);
        QVERIFY(settle());
        QVERIFY(Screenshot::save(_hosted->host(), "crediario_detalhe_dark"));
    }

    void aCustomerWithoutNameOrLimitShowsTheFallbacks() {
        smallBook();
        auto* screen = open<CrediarioDetailScreen>(_h->cliente(3));
        QVERIFY(screen);
        // The text is checked first because the label may not exist yet; the && then keeps
        // isVisible() from being called on null.
        QVERIFY(EventLoop::waitUntil([&] {
            return textOf(screen, "detalheSemTransacoes") != "<none>" &&
                   screen->findChild<QWidget*>("detalheSemTransacoes")->isVisible();
        }));
        QCOMPARE(screen->findChild<QLabel*>("appBarTitle")->text(), QStringLiteral("Crediário"));
        QCOMPARE(textOf(screen, "detalheInicial"), QStringLiteral("?"));
        QCOMPARE(textOf(screen, "detalheNome"), QStringLiteral("—"));
        // With a limit of zero neither the limit nor the over-limit label is created.
        QCOMPARE(textOf(screen, "detalheLimite"), QStringLiteral("<none>"));
        QCOMPARE(textOf(screen, "detalheAcimaDoLimite"), QStringLiteral("<none>"));
        // The empty address list turns the button's text into an invitation to add some.
        QCOMPARE(screen->findChild<QPushButton*>("detalheEnderecos")->text(),
                 QStringLiteral("Adicionar endereços"));
    }
};

}  // namespace CrediarioScreensTest

// Supplies main() with a QApplication, which widgets need. The moc include has to follow because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(CrediarioScreensTest::TestCrediarioScreens)
#include "tst_crediario_screens.moc"
