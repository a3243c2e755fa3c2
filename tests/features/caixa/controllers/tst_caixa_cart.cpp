/*
 * Checks the cart inside the cash register controller: how lines are added, priced, discounted,
 * edited and removed, and how long the last sale stays on offer. Each test starts from a fresh
 * harness, drives the controller through its public calls and reads the lines and totals back. The
 * `_data` functions feed rows to the test of the same name. The last-sale tests also open a
 * session and register a sale through the back-end double, with the clock under the test's control
 * where time matters.
 */
#include <QtTest>

#include "features/caixa/caixa_test_support.h"
#include "support/event_loop.h"
#include "support/task_runner.h"
#include "util/clock.h"

// Lets the data tables carry these list types through `addColumn` and `QFETCH`. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(QList<CaixaCartModel::Variation>)
Q_DECLARE_METATYPE(QList<CaixaCartModel::AddOnChoice>)

namespace CaixaCartTest {

using namespace CaixaTestSupport;

namespace {

// A line with every pricing case in it: a discounted price beside the full one, an option with
// empty text, one add-on taken twice and one without a quantity. `addOns` gives names and prices,
// `addOnIds` says which were chosen and how many.
CaixaCartModel pizza(int quantity = 1) {
    CaixaCartModel m;
    m.price = 40;
    m.discountedPrice = 36;
    m.quantity = quantity;
    m.variation = {{"Tamanho", "Grande"}, {"Borda", ""}};
    m.addOns = {{1, "Catupiry", 5.0}, {2, "Bacon", 4.0}};
    m.addOnIds = {{1, 2}, {2, std::nullopt}};
    m.note = QStringLiteral("sem cebola");
    m.product = CaixaCartModel::Product{10, QStringLiteral("Pizza")};
    return m;
}

}  // namespace

// The counter-sale cart kept in the cash register: its lines, their sums and the last-sale window.
class TestCaixaCart : public QObject {
    Q_OBJECT

    std::unique_ptr<CaixaHarness> _h;
    // Valid only between `init()` and `cleanup()`, as the harness exists only then.
    CaixaController& caixa() { return *_h->controller; }

private Q_SLOTS:
    // A new harness for every test and every data row, so the cart is empty and line ids start at
    // 0. Several tests rely on that by naming lines by literal id.
    void init() {
        _h = std::make_unique<CaixaHarness>();
        QVERIFY(_h->api.ready());
    }
    // The harness goes first, so work it settles on the way out still runs under the test's clock.
    // The reset then keeps a time set by one test from leaking into the next.
    void cleanup() {
        _h.reset();
        Clock::reset();
    }

    void lineSubtotal_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("subtotal");
        QTest::newRow("plain") << 10.0 << 3 << 0.0 << 30.0;
        QTest::newRow("ten percent") << 10.0 << 3 << 10.0 << 27.0;
        QTest::newRow("whole line off") << 10.0 << 3 << 100.0 << 0.0;
        // 150 is held at 100, leaving 0, and -5 is held at 0, leaving the full 2 × 10 = 20.
        QTest::newRow("over the top is clamped") << 10.0 << 2 << 150.0 << 0.0;
        QTest::newRow("negative is clamped") << 10.0 << 2 << -5.0 << 20.0;
    }
    void lineSubtotal() {
        QFETCH(double, price);
        QFETCH(int, quantity);
        QFETCH(double, discount);
        QFETCH(double, subtotal);
        // The second argument is not a quantity: a new plain line starts at one unit, so the
        // wanted quantity is set separately below.
        caixa().adicionarAoCarrinho("Suco", 3, price);
        const int id = caixa().carrinho().at(0).id;
        caixa().alterarQuantidade(id, quantity);
        caixa().setDesconto(id, discount);
        const CarrinhoItem& line = caixa().carrinho().at(0);
        // The limit applies to the stored discount itself, not just to the sum worked out from it.
        QVERIFY(line.desconto >= 0 && line.desconto <= 100);
        QCOMPARE(line.subtotal(), subtotal);
        QCOMPARE(caixa().totalCarrinho(), subtotal);
    }

    // Two identical lines stay apart with ids 0 and 1, and the total is 8 + 8 + 12.34 = 28.34.
    // Clearing the cart also drops the payments already entered and starts the ids again at 0.
    void plainLinesAreNeverMergedAndIdsRestartWithANewCart() {
        caixa().adicionarAoCarrinho("Coxinha", 1, 8, "");
        caixa().adicionarAoCarrinho("Coxinha", 1, 8, "");
        caixa().adicionarAoCarrinho("Queijo", 2, 12.34, "0.250 kg × R$ 49,36/kg");
        QCOMPARE(caixa().carrinho().size(), 3);
        QCOMPARE(caixa().carrinho().at(1).id, 1);
        QCOMPARE(caixa().carrinho().at(2).observacao, QStringLiteral("0.250 kg × R$ 49,36/kg"));
        QCOMPARE(caixa().totalCarrinho(), 28.34);
        caixa().setValorPagamento("pix", 10);
        caixa().limparCarrinho();
        QVERIFY(caixa().carrinho().isEmpty());
        QVERIFY(caixa().pagamentos().empty());
        caixa().adicionarAoCarrinho("Suco", 3, 6);
        QCOMPARE(caixa().carrinho().at(0).id, 0);
    }

    // `target` is a line id, and `firstQuantity` belongs to whichever line stands first
    // afterwards. When the first line is removed, that is the second one, with its single unit.
    void quantityAndRemoval_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("firstQuantity");
        QTest::newRow("raised") << 0 << 5 << 2 << 5;
        QTest::newRow("to zero removes") << 0 << 0 << 1 << 1;
        QTest::newRow("below zero removes") << 0 << -2 << 1 << 1;
        QTest::newRow("unknown id does nothing") << 42 << 5 << 2 << 1;
    }
    void quantityAndRemoval() {
        QFETCH(int, target);
        QFETCH(int, quantity);
        QFETCH(int, lines);
        QFETCH(int, firstQuantity);
        caixa().adicionarAoCarrinho("Suco", 3, 6);
        caixa().adicionarAoCarrinho("Água", 4, 3);
        caixa().setDesconto(0, 10);
        caixa().alterarQuantidade(target, quantity);
        QCOMPARE(caixa().carrinho().size(), lines);
        QCOMPARE(caixa().carrinho().at(0).quantidade, firstQuantity);
        // A change of quantity must leave the discount alone. The check is limited to the row
        // where the discounted line is still there to look at.
        if (quantity > 0 && target == 0) QCOMPARE(caixa().carrinho().at(0).desconto, 10.0);
    }

    void unknownLinesAreNotAnnounced() {
        caixa().adicionarAoCarrinho("Suco", 3, 6);
        // Delivers announcements still queued from adding the line; otherwise the spy would count
        // them as well.
        EventLoop::runQueued();
        QSignalSpy changed(&caixa(), &Controller::changed);
        caixa().alterarQuantidade(9, 2);
        caixa().setDesconto(9, 5);
        EventLoop::runQueued();
        QCOMPARE(changed.count(), 0);
        // Removal differs from the two calls above: it announces a change even when no line has
        // the id.
        caixa().removerDoCarrinho(9);
        EventLoop::runQueued();
        QCOMPARE(changed.count(), 1);
    }

    void aCustomisedLineIsPricedAndSummedFromItsChoices() {
        caixa().adicionarCartModelAoCarrinho(pizza());
        const CarrinhoItem& line = caixa().carrinho().at(0);
        QCOMPARE(line.productId, qint64(10));
        QCOMPARE(line.nome, QStringLiteral("Pizza"));
        // Discounted price plus one unit's add-ons: 36 + 5 × 2 + 4.
        QCOMPARE(line.precoUnitario, 50.0);
        // The option with empty text is left out altogether, and an add-on without a quantity is
        // shown without a multiplier.
        QCOMPARE(line.complementos, QStringLiteral("Tamanho: Grande · Catupiry x2, Bacon"));
        QCOMPARE(line.observacao, QStringLiteral("sem cebola"));
        QVERIFY(line.cartModel.has_value());
    }

    // The expected text has up to three parts, in the order options, add-ons, flavours, joined by
    // " · ". Options and add-ons are separated by commas, flavours by " + ", and an empty part
    // leaves no separator behind.
    void addOnText_data() {
        QTest::addColumn<QList<CaixaCartModel::Variation>>("variations");
        QTest::addColumn<QList<CaixaCartModel::AddOnChoice>>("choices");
        QTest::addColumn<QList<QString>>("flavors");
        QTest::addColumn<QString>("text");
        using V = QList<CaixaCartModel::Variation>;
        using C = QList<CaixaCartModel::AddOnChoice>;
        QTest::newRow("nothing chosen") << V{} << C{} << QList<QString>{} << QString();
        QTest::newRow("only options without text")
            << V{{"Borda", ""}} << C{} << QList<QString>{} << QString();
        QTest::newRow("two options") << V{{"Tamanho", "Grande"}, {"Massa", "Fina"}} << C{}
                                     << QList<QString>{} << "Tamanho: Grande, Massa: Fina";
        QTest::newRow("add-on chosen without quantity counts one")
            << V{} << C{{1, std::nullopt}} << QList<QString>{} << "Catupiry";
        QTest::newRow("flavours") << V{} << C{} << QList<QString>{"Calabresa", "Mussarela"}
                                  << "Calabresa + Mussarela";
        QTest::newRow("all three")
            << V{{"Tamanho", "Média"}} << C{{1, 3}} << QList<QString>{"Calabresa", "Atum"}
            << "Tamanho: Média · Catupiry x3 · Calabresa + Atum";
    }
    void addOnText() {
        QFETCH(QList<CaixaCartModel::Variation>, variations);
        QFETCH(QList<CaixaCartModel::AddOnChoice>, choices);
        QFETCH(QList<QString>, flavors);
        QFETCH(QString, text);
        CaixaCartModel m;
        m.variation = variations;
        m.addOnIds = choices;
        // A choice carries only an id and a quantity; its name comes from `addOns`, so the
        // matching entry has to be supplied here.
        for (const auto& c : choices)
            if (c.id == 1) m.addOns.append({1, "Catupiry", 5.0});
        m.flavors = flavors;
        QCOMPARE(CaixaController::complementosDe(m), text);
    }

    void aCustomisedLineFollowsItsQuantity() {
        caixa().adicionarCartModelAoCarrinho(pizza(1));
        caixa().alterarQuantidade(0, 3);
        const CarrinhoItem& line = caixa().carrinho().at(0);
        QCOMPARE(line.quantidade, 3);
        // The stored model has to follow the line, or the two would disagree about how many units
        // are sold. At 50 a unit, three units make 150.
        QCOMPARE(line.cartModel->quantity, std::optional<int>(3));
        QCOMPARE(line.subtotal(), 150.0);
        QCOMPARE(caixa().totalCarrinho(), 150.0);
    }

    void editingACustomisedLineKeepsItsPlaceAndClearsItsDiscount() {
        caixa().adicionarAoCarrinho("Suco", 3, 6);
        caixa().adicionarCartModelAoCarrinho(pizza());
        caixa().adicionarAoCarrinho("Água", 4, 3);
        // Set only so that the edit below has a discount to clear.
        caixa().setDesconto(1, 20);
        CaixaCartModel edited = pizza(2);
        edited.addOnIds = {};
        edited.addOns = {};
        // The second argument is the id of the line to replace. With its add-ons gone, the unit
        // price falls back to the discounted 36.
        caixa().adicionarCartModelAoCarrinho(edited, 1);
        QCOMPARE(caixa().carrinho().size(), 3);
        QCOMPARE(caixa().carrinho().at(1).id, 1);
        QCOMPARE(caixa().carrinho().at(1).desconto, 0.0);
        QCOMPARE(caixa().carrinho().at(1).quantidade, 2);
        QCOMPARE(caixa().carrinho().at(1).precoUnitario, 36.0);
        // Three lines used ids 0 to 2, and the edit took no new one.
        QCOMPARE(caixa().proximoItemId(), 3);
        // An id no line has appends the edited line.
        caixa().adicionarCartModelAoCarrinho(edited, 17);
        QCOMPARE(caixa().carrinho().size(), 4);
        QCOMPARE(caixa().carrinho().at(3).id, 17);
    }

    // The last sale's reprint offer lasts 900 seconds and ends with the first line of a new cart.
    void lastSaleWindow_data() {
        // The limit itself is outside the window: 899 seconds still offers the reprint, 900 does
        // not.
        QTest::addColumn<qint64>("afterSeconds");
        QTest::addColumn<bool>("offered");
        QTest::newRow("eleven minutes") << qint64(660) << true;
        QTest::newRow("just before") << qint64(899) << true;
        QTest::newRow("exactly 900 s") << qint64(900) << false;
        QTest::newRow("sixteen minutes") << qint64(960) << false;
    }
    void lastSaleWindow() {
        QFETCH(qint64, afterSeconds);
        QFETCH(bool, offered);
        // A fixed clock keeps the time the test itself takes from pushing the 899-second row over
        // the edge.
        Clock::set(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
        // The session is opened before the sale, and the payment of 6 below covers the cart total
        // exactly.
        QVERIFY(awaitTask(caixa().abrirCaixa(100)));
        caixa().adicionarAoCarrinho("Suco", 3, 6);
        caixa().setValorPagamento("dinheiro", 6);
        QVERIFY(awaitTask(caixa().registrarVenda()));
        QVERIFY(caixa().ultimaVendaOrderId());
        // The clock advances in milliseconds, hence the factor of 1000.
        Clock::advance(afterSeconds * 1000);
        QCOMPARE(caixa().temUltimaVenda(), offered);
        // In the rows still within the window this shows that a new line ends the offer by itself,
        // and that the order id goes with it.
        caixa().adicionarAoCarrinho("Água", 4, 3);
        QVERIFY(!caixa().temUltimaVenda());
        QVERIFY(!caixa().ultimaVendaOrderId());
    }

    void aSaleWithoutAnOrderOffersNoReprint() {
        // Order taking now answers as refused and never hands over an order id. The sale is still
        // registered, but leaves nothing to reprint.
        _h->orders.refuse = true;
        QVERIFY(awaitTask(caixa().abrirCaixa(100)));
        caixa().adicionarAoCarrinho("Suco", 3, 6);
        caixa().setValorPagamento("dinheiro", 6);
        QVERIFY(awaitTask(caixa().registrarVenda()));
        QVERIFY(!caixa().temUltimaVenda());
        QVERIFY(!caixa().ultimaVendaEm());
    }
};

}  // namespace CaixaCartTest

// Runs the tests under a core application without a GUI, which still provides the event loop that
// queued signals and awaited tasks need. The moc file is included below because the `Q_OBJECT`
// class is defined in this source file.
QTEST_GUILESS_MAIN(CaixaCartTest::TestCaixaCart)
#include "tst_caixa_cart.moc"
