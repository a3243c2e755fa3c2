/*
 * Puts counter sales through a cash register controller and checks what the doubles of the back
 * end, the orders and the credit accounts received. A test opens the register, fills the cart,
 * enters payments and calls registrarVenda, which confirms the session, then creates the order and
 * any credit sale before booking a movement per method. Two lists must be kept apart:
 * movementBodies has the movements sent, refused ones included, while movements has those stored.
 * Failure switches on the doubles stay on until a test clears them, and time moves only when a
 * test advances it.
 */
#include <QtTest>

#include "features/caixa/caixa_test_support.h"
#include "features/caixa/helpers/caixa_fechamento_resumo.h"
#include "features/caixa/helpers/caixa_pagamento_rules.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/app_logger.h"
#include "util/clock.h"

namespace CaixaVendaTest {

using namespace CaixaTestSupport;

namespace {

using Entries = QList<QPair<QString, double>>;
// Cart lines, each {unit price, quantity, percent discount}.
using Linhas = QList<QList<double>>;

const QString ativoPath = QStringLiteral("/api/v1/vendor/caixa/ativo");
const QString transacaoPath = QStringLiteral("/api/v1/vendor/caixa/transacao");

// Puts methods, amounts and their order into one string, such as "pix=60.00 dinheiro=40.00", so a
// single comparison covers all three. Amounts are printed with two decimals, which hides any
// fraction of a cent; the test of the cents compares the numbers themselves.
QString splitOf(const QList<Json>& bodies) {
    QStringList out;
    for (const Json& b : bodies)
        out << QString::fromStdString(b["metodo_pagamento"].get<std::string>()) + "=" +
                   QString::number(b["valor"].get<double>(), 'f', 2);
    return out.join(' ');
}

// The keys come in the object's own order, and callers compare them with lists that are not
// alphabetical, so the order of the fields is checked along with their presence.
QStringList keysOf(const Json& object) {
    QStringList out;
    for (auto it = object.begin(); it != object.end(); ++it)
        out << QString::fromStdString(it.key());
    return out;
}

// Matches the start of the message, so a variable ending does not matter, and searches everything
// the log holds, not just what the current test added.
bool logged(const QString& message, LogLevel level) {
    for (const LogEntry& e : AppLogger::instance().memoryLogs())
        if (e.level == level && e.message.startsWith(message)) return true;
    return false;
}

}  // namespace

// Paying and registering a counter sale: the entries the register accepts, the POS order, the
// credit share and one movement per method, and a registration that resumes after a failure.
class TestCaixaVenda : public QObject {
    Q_OBJECT

    std::unique_ptr<CaixaHarness> _h;
    CaixaController& caixa() { return *_h->controller; }
    BackendDouble& backend() { return _h->backend(); }

    // Opens the register with a fund of 100 and adds one unit per price. The lines get the ids 0,
    // 1 and so on, which tests use to discount or remove them.
    void openWithCart(const QList<double>& prices) {
        QVERIFY(awaitTask(caixa().abrirCaixa(100)));
        for (const double price : prices) caixa().adicionarAoCarrinho("Item", 1, price);
    }
    // Entries go in one at a time and in the given order, which matters: each non-cash amount is
    // limited by what the earlier ones leave due.
    void pay(const Entries& entries) {
        for (const auto& [method, amount] : entries) caixa().setValorPagamento(method, amount);
    }
    // Copies the accepted movements in the order they were stored. A refused one is missing here
    // but present in movementBodies.
    QList<Json> storedBodies() const {
        QList<Json> out;
        for (const Json& m : _h->state->movements) out << m;
        return out;
    }

private Q_SLOTS:
    void init() {
        _h = std::make_unique<CaixaHarness>();
        QVERIFY(_h->api.ready());
        // The sale's description contains this time in milliseconds, so a fixed clock lets a test
        // work out the exact text.
        Clock::set(QDateTime(QDate(2026, 12, 16), QTime(12, 30)));
    }
    // The register's pending work is settled before the harness that owns the controller and the
    // doubles goes away.
    void cleanup() {
        QVERIFY(_h->api.settle());
        _h.reset();
        Clock::reset();
    }

    void theSplitAndTheChange_data() {
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("movements");
        QTest::addColumn<QString>("paymentMethod");
        QTest::addColumn<double>("troco");
        // The customer hands over 50 for 32.40: the movement books what stays in the drawer,
        // 32.40, and the other 17.60 is change.
        QTest::newRow("cash with change")
            << QList<double>{32.40} << Entries{{"dinheiro", 50}} << "dinheiro=32.40"
            << "dinheiro" << 17.60;
        // Pix covers 60 of the 100, so cash is booked at the remaining 40 and 10 of the 50 goes
        // back. More than one method makes the order "misto".
        QTest::newRow("pix and cash")
            << QList<double>{60, 40} << Entries{{"pix", 60}, {"dinheiro", 50}}
            << "pix=60.00 dinheiro=40.00"
            << "misto" << 10.0;
        // Cash is the only method that can give change, so it takes whatever the others leave,
        // whatever the order of entry.
        QTest::newRow("cash entered first is still fitted last")
            << QList<double>{100} << Entries{{"dinheiro", 50}, {"pix", 50}}
            << "pix=50.00 dinheiro=50.00"
            << "misto" << 0.0;
        // A zero entry neither produces a movement nor turns the order into a "misto" one.
        QTest::newRow("pix in full, cash zero")
            << QList<double>{100} << Entries{{"pix", 100}, {"dinheiro", 0}} << "pix=100.00"
            << "pix" << 0.0;
        // In binary, 0.1 + 0.1 + 0.1 comes to slightly more than 0.30. Without rounding to cents
        // the sale would look underpaid.
        QTest::newRow("cents of a sum of lines")
            << QList<double>{0.1, 0.1, 0.1} << Entries{{"debito", 0.30}} << "debito=0.30"
            << "debito" << 0.0;
        QTest::newRow("card and voucher")
            << QList<double>{80} << Entries{{"credito", 50}, {"vale_refeicao", 30}}
            << "credito=50.00 vale_refeicao=30.00"
            << "misto" << 0.0;
    }
    void theSplitAndTheChange() {
        QFETCH(QList<double>, prices);
        QFETCH(Entries, entries);
        QFETCH(QString, movements);
        QFETCH(QString, paymentMethod);
        QFETCH(double, troco);
        openWithCart(prices);
        pay(entries);
        QVERIFY(caixa().pagamentoCompleto());
        QVERIFY(awaitTask(caixa().registrarVenda()));
        QCOMPARE(splitOf(storedBodies()), movements);
        QCOMPARE(_h->orders.bodies.size(), 1);
        const Json& order = _h->orders.bodies.at(0);
        // These are the keys in the order they are sent. The change is added at the end, and only
        // when there is some, so an exact payment must not carry a zero "troco".
        QStringList keys{"cart",           "order_amount", "paid_amount", "restaurant_id",
                         "payment_method", "order_type",   "discount",    "tax"};
        if (troco > 0) keys << "troco";
        QCOMPARE(keysOf(order), keys);
        QCOMPARE(QString::fromStdString(order["payment_method"].get<std::string>()), paymentMethod);
        QCOMPARE(order["order_type"], Json("pos"));
        // Checks the JSON type and not just the value: a discount written as 0.0 would fail here.
        QVERIFY(order["discount"].is_number_integer());
        if (troco > 0) QCOMPARE(order["troco"].get<double>(), troco);
        // Every movement of the sale names the order and carries the sale's items.
        const QString descricao = "Venda PDV " + QString::number(Clock::nowMs());
        for (const Json& m : storedBodies()) {
            QCOMPARE(m["order_id"], Json(500));
            QCOMPARE(m["descricao"], Json(descricao.toStdString()));
            // A movement of a split sale still lists all the lines, not a share of them.
            QCOMPARE(m["itens"].size(), size_t(prices.size()));
        }
        QVERIFY(caixa().carrinho().isEmpty());
        QVERIFY(caixa().pagamentos().empty());
        // The order id outlives the cart and the payments, which are emptied once the sale is
        // through.
        QCOMPARE(caixa().ultimaVendaOrderId(), std::optional<qint64>(500));
        QCOMPARE(caixa().transacoes().size(), storedBodies().size());
    }

    // Every figure of a sale in cents: each line is rounded where its discount is worked out, the
    // total is the sum of those lines, and the payment page, the movements, the POS order and the
    // closing carry the same cents. Each row is a cart where cutting the fractions and rounding
    // them differ.
    void everyFigureOfASaleIsTheSameCents_data() {
        QTest::addColumn<Linhas>("linhas");
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QList<double>>("subtotais");
        QTest::addColumn<double>("subtotal");
        QTest::addColumn<double>("desconto");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("troco");
        // 23.90 less 10.5 % is 21.3905, kept as 21.39; with 27.90 that makes 49.29. The discount
        // is 51.80 - 49.29 = 2.51, where cutting the raw 2.5095 would show 2.50.
        QTest::newRow("10,5 % off a coxinha and a juice")
            << Linhas{{23.90, 1, 10.5}, {27.90, 1, 0}} << Entries{{"dinheiro", 100}}
            << QList<double>{21.39, 27.90} << 51.80 << 2.51 << 49.29 << 50.71;
        // Three at 9.99 make 29.97, and 66.7 % of that is 19.98999. Rounding gives 19.99, cutting
        // would give 19.98 and one cent too much change.
        QTest::newRow("a third off three of 9,99, rounded up")
            << Linhas{{9.99, 3, 33.3}} << Entries{{"dinheiro", 20}} << QList<double>{19.99} << 29.97
            << 9.98 << 19.99 << 0.01;
        // Half of 1.05 is 0.525, rounded to 0.53 on each line, so the total is 1.06. Rounding only
        // the sum would give 1.05 and disagree with the lines shown.
        QTest::newRow("two halves of a cent are two cents")
            << Linhas{{1.05, 1, 50}, {1.05, 1, 50}} << Entries{{"pix", 1.06}}
            << QList<double>{0.53, 0.53} << 2.10 << 1.04 << 1.06 << 0.0;
        // 23.70 less 12.5 % is 20.7375, kept as 20.74. Pix takes 10, cash is booked at 10.74, and
        // 30 - 20.74 leaves 9.26 in change.
        QTest::newRow("12,5 % off three of 7,90 with pix and cash")
            << Linhas{{7.90, 3, 12.5}} << Entries{{"pix", 10}, {"dinheiro", 20}}
            << QList<double>{20.74} << 23.70 << 2.96 << 20.74 << 9.26;
    }
    void everyFigureOfASaleIsTheSameCents() {
        QFETCH(Linhas, linhas);
        QFETCH(Entries, entries);
        QFETCH(QList<double>, subtotais);
        QFETCH(double, subtotal);
        QFETCH(double, desconto);
        QFETCH(double, total);
        QFETCH(double, troco);
        QVERIFY(awaitTask(caixa().abrirCaixa(100)));
        for (const QList<double>& l : linhas) {
            caixa().adicionarAoCarrinho("Item", 1, l.at(0));
            // The line just added is the last one, and its id is what the quantity and the
            // discount are set by.
            const int id = caixa().carrinho().last().id;
            caixa().alterarQuantidade(id, int(l.at(1)));
            caixa().setDesconto(id, l.at(2));
        }
        // Payments come after the cart is complete because a non-cash entry is capped at the total
        // of that moment: the 1.06 in pix would be cut if a line were still missing.
        pay(entries);
        // What the payment page shows; each figure is a whole number of cents, not a fraction
        // that the screen would cut.
        for (qsizetype i = 0; i < linhas.size(); ++i)
            QCOMPARE(caixa().carrinho().at(i).subtotal(), subtotais.at(i));
        // The sum before discounts. In each row, this less the discount equals the total, so the
        // three figures on the page add up for the customer.
        QCOMPARE(CaixaPagamentoRules::subtotal(caixa().carrinho()), subtotal);
        QCOMPARE(CaixaPagamentoRules::descontoVenda(caixa().carrinho(), caixa().totalCarrinho()),
                 desconto);
        QCOMPARE(caixa().totalCarrinho(), total);
        // QCOMPARE allows doubles a tiny relative difference, enough for binary noise but far less
        // than a cent.
        QCOMPARE(caixa().trocoAtual(), troco);
        QVERIFY(caixa().pagamentoCompleto());

        QVERIFY(awaitTask(caixa().registrarVenda()));
        // What is booked: the movements add up to the total and carry lines that add up to it,
        // the order carries the total and the change.
        double booked = 0;
        for (const Json& m : storedBodies()) {
            booked += m["valor"].get<double>();
            double items = 0;
            for (const Json& item : m["itens"]) items += item["subtotal"].get<double>();
            // The lines in a movement add up to the whole sale, not to that movement's amount:
            // with 10 in pix and 10.74 in cash, both carry lines worth 20.74.
            QCOMPARE(items, total);
        }
        QCOMPARE(booked, total);
        const Json& order = _h->orders.bodies.at(0);
        QCOMPARE(order["order_amount"].get<double>(), total);
        // The default stands in for the missing key, since an order without change has no "troco".
        QCOMPARE(order.value("troco", 0.0), troco);
        // What the closing counts.
        const CaixaFechamentoResumo resumo =
            CaixaFechamentoResumo::calcular(caixa().transacoes(), 100.0);
        // The opening fund of 100 is passed in too, but must not be counted as sales.
        QCOMPARE(resumo.totalVendas, total);
    }

    void cashCarriesTheChangeAndTheKeptAmount() {
        openWithCart({32.40});
        pay({{"dinheiro", 50}});
        QCOMPARE(caixa().trocoAtual(), 50 - 32.40);
        QVERIFY(awaitTask(caixa().registrarVenda()));
        const Json& item = _h->orders.bodies.at(0)["cart"][0];
        QCOMPARE(keysOf(item), (QStringList{"food_id", "price", "quantity", "variant", "variation",
                                            "add_on_ids", "add_on_qtys"}));
        QCOMPARE(item["variant"], Json::array({""}));
        // The order reports the amount kept, 32.40, not the 50 handed over.
        QCOMPARE(_h->orders.bodies.at(0)["paid_amount"].get<double>(), 32.40);
    }

    void entriesOtherThanCashAreCappedAtWhatIsDue_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QString>("method");
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("warned");
        QTest::newRow("pix over the total") << Entries{{"pix", 120}} << "pix" << 100.0 << true;
        // Cash already covers 30 of the 100, so only 70 of the 90 in pix is accepted.
        QTest::newRow("pix after cash")
            << Entries{{"dinheiro", 30}, {"pix", 90}} << "pix" << 70.0 << true;
        // Cash may go over what is due because the excess comes back as change: here 40 is due,
        // 150 is kept as entered, and no message appears.
        QTest::newRow("cash is never capped")
            << Entries{{"pix", 60}, {"dinheiro", 150}} << "dinheiro" << 150.0 << false;
        QTest::newRow("within the total") << Entries{{"credito", 40}} << "credito" << 40.0 << false;
        // An entry cut down to nothing stays in the map with 0, unlike one set to zero by the
        // cashier, which is removed.
        QTest::newRow("nothing left for it")
            << Entries{{"pix", 100}, {"debito", 10}} << "debito" << 0.0 << true;
    }
    void entriesOtherThanCashAreCappedAtWhatIsDue() {
        QFETCH(Entries, entries);
        QFETCH(QString, method);
        QFETCH(double, stored);
        QFETCH(bool, warned);
        openWithCart({100});
        pay(entries);
        QCOMPARE(caixa().pagamentos().at(method), stored);
        // The message comes along with the reduced amount and does not replace it: the entry is
        // stored at the limit and the cashier is told why.
        QCOMPARE(caixa().erro(),
                 warned ? std::optional<QString>("Excedente so e permitido em dinheiro.")
                        : std::nullopt);
    }

    void aZeroEntryRemovesItAndTheCreditCustomerWithIt() {
        openWithCart({100});
        pay({{"pix", 40}, {"crediario", 60}});
        caixa().setCrediarioCliente(CreditAccountCustomer{9, "Ana", std::nullopt, std::nullopt});
        // Removing pix leaves the credit customer alone, since the credit entry is still there.
        caixa().setValorPagamento("pix", 0);
        QVERIFY(!caixa().pagamentos().contains("pix"));
        QVERIFY(caixa().crediarioCliente());
        // A negative amount counts as zero. With the credit entry gone, its customer has no
        // purpose and is dropped too.
        caixa().setValorPagamento("crediario", -1);
        QVERIFY(caixa().pagamentos().empty());
        QVERIFY(!caixa().crediarioCliente());
    }

    void registrationsThatStopBeforeSendingAnything_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<bool>("removeALine");
        QTest::addColumn<std::optional<QString>>("erro");
        // An underpaid sale is turned down without a message, so the expected error is empty.
        QTest::newRow("underpaid") << Entries{{"pix", 50}} << false << std::optional<QString>();
        // 60 and 40 fit the cart of 100 when entered. Removing the line of 10 leaves 90 due, so
        // the limit applied on entry no longer holds and registrarVenda has to check it again.
        QTest::newRow("cards over a smaller cart")
            << Entries{{"pix", 60}, {"credito", 40}} << true
            << std::optional<QString>("Voce nao pode ultrapassar o total em cartao ou PIX.");
        QTest::newRow("credit without a customer")
            << Entries{{"crediario", 100}} << false
            << std::optional<QString>("Selecione um cliente do crediário para concluir a venda.");
    }
    void registrationsThatStopBeforeSendingAnything() {
        QFETCH(Entries, entries);
        QFETCH(bool, removeALine);
        QFETCH(std::optional<QString>, erro);
        openWithCart({90, 10});
        pay(entries);
        if (removeALine) caixa().removerDoCarrinho(1);
        QVERIFY(!awaitTask(caixa().registrarVenda()));
        QCOMPARE(caixa().erro(), erro);
        // All three cases stop before the order step, so there is nothing to undo or resume, and
        // the cart stays for the cashier to correct.
        QVERIFY(_h->orders.bodies.isEmpty());
        QVERIFY(_h->state->movementBodies.isEmpty());
        QVERIFY(!caixa().carrinho().isEmpty());
        QVERIFY(!caixa().isRegistrandoVenda());
    }

    void aCartGivenAwayRegistersWithoutMovements() {
        openWithCart({10, 5});
        // With both lines fully discounted the total is 0, so the sale is complete without a
        // payment.
        caixa().setDesconto(0, 100);
        caixa().setDesconto(1, 100);
        QCOMPARE(caixa().totalCarrinho(), 0.0);
        QVERIFY(awaitTask(caixa().registrarVenda()));
        // The order still has to name a method, and with no entries it says "dinheiro". No
        // movement follows, as there is no money to book.
        QCOMPARE(_h->orders.bodies.at(0)["payment_method"], Json("dinheiro"));
        QVERIFY(_h->state->movementBodies.isEmpty());
        QVERIFY(caixa().carrinho().isEmpty());
    }

    void theCreditShare_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<bool>("withItems");
        // The account gets the list of items only when credit pays for the whole sale; for a part
        // of it, the amount alone is sent.
        QTest::newRow("wholly on credit") << Entries{{"crediario", 100}} << true;
        QTest::newRow("half on credit") << Entries{{"crediario", 50}, {"pix", 50}} << false;
    }
    void theCreditShare() {
        QFETCH(Entries, entries);
        QFETCH(bool, withItems);
        openWithCart({60, 40});
        // Half off the line of 40 leaves 20, and the extra line of 20 brings the total back to
        // 100: 60 + 20 + 20. The entries of both rows add up to exactly that.
        caixa().setDesconto(1, 50);
        caixa().adicionarAoCarrinho("Item", 1, 20);
        pay(entries);
        caixa().setCrediarioCliente(CreditAccountCustomer{9, "Ana", std::nullopt, std::nullopt});
        QVERIFY(awaitTask(caixa().registrarVenda()));
        QCOMPARE(_h->credit.sales.size(), 1);
        const FakeCreditAccounts::Sale& sale = _h->credit.sales.at(0);
        QCOMPARE(sale.clienteId, qint64(9));
        // Credit is the first entry in both rows, so index 0 is the credit amount: 100 or 50.
        QCOMPARE(sale.valor, entries.at(0).second);
        QVERIFY(sale.descricao.startsWith("Venda PDV "));
        QCOMPARE(sale.itens.has_value(), withItems);
        if (withItems) {
            QCOMPARE(sale.itens->size(), 3);
            // The item goes to the account at its discounted 20, not at its price of 40.
            QCOMPARE(sale.itens->at(1).subtotal, 20.0);
        }
        // The customer id belongs on the credit movement only; the pix half of the same sale must
        // not have it.
        for (const Json& m : storedBodies())
            QCOMPARE(m.contains("crediario_cliente_id"), m["metodo_pagamento"] == "crediario");
    }

    // A registration that fails part-way is run again by the cashier: what the back end already
    // holds for the sale is not sent a second time.
    void aRetryResumesWhereTheRegistrationStopped() {
        openWithCart({60, 40});
        pay({{"pix", 60}, {"dinheiro", 50}});
        // Cash is booked last, so refusing it leaves a half-registered sale: the order exists and
        // pix is stored.
        _h->state->refusedMethods.insert("dinheiro");
        QVERIFY(!awaitTask(caixa().registrarVenda()));
        QCOMPARE(caixa().erro(),
                 std::optional<QString>("Falha ao registrar venda no backend (ver logs da API)"));
        QCOMPARE(caixa().carrinho().size(), 2);
        QCOMPARE(splitOf(storedBodies()), QStringLiteral("pix=60.00"));

        _h->state->refusedMethods.clear();
        // With the time moved on, a description built afresh would differ. The two stored
        // movements having the same text below shows that the retry keeps the one from the first
        // attempt.
        Clock::advance(5'000);
        QVERIFY(awaitTask(caixa().registrarVenda()));
        QCOMPARE(_h->orders.bodies.size(), 1);
        QCOMPARE(splitOf(storedBodies()), QStringLiteral("pix=60.00 dinheiro=40.00"));
        // Pix was sent once; cash appears twice because the refused attempt is recorded too. The
        // order is not repeated either, and the late cash movement carries its id.
        QCOMPARE(splitOf(_h->state->movementBodies),
                 QStringLiteral("pix=60.00 dinheiro=40.00 dinheiro=40.00"));
        QCOMPARE(storedBodies().at(0)["descricao"], storedBodies().at(1)["descricao"]);
        QCOMPARE(storedBodies().at(1)["order_id"], Json(500));
        QVERIFY(caixa().carrinho().isEmpty());
        QCOMPARE(caixa().ultimaVendaOrderId(), std::optional<qint64>(500));
    }

    void aMovementWhoseAnswerWasLostIsNotSentAgain() {
        openWithCart({60, 40});
        pay({{"pix", 60}, {"dinheiro", 40}});
        // The back end stores the cash movement but its answer does not arrive, so the controller
        // sees a failure although both movements are booked.
        _h->state->lostAnswerMethods.insert("dinheiro");
        QVERIFY(!awaitTask(caixa().registrarVenda()));
        QCOMPARE(splitOf(storedBodies()), QStringLiteral("pix=60.00 dinheiro=40.00"));
        _h->state->lostAnswerMethods.clear();
        QVERIFY(awaitTask(caixa().registrarVenda()));
        // Nothing was added by the second call: it recognises both movements as booked and just
        // completes the sale. Sending cash again would count 40 twice in the drawer.
        QCOMPARE(splitOf(_h->state->movementBodies), QStringLiteral("pix=60.00 dinheiro=40.00"));
        QCOMPARE(_h->orders.bodies.size(), 1);
        QVERIFY(caixa().carrinho().isEmpty());
    }

    // Another PC's sale registered in the same millisecond carries the same description: its
    // movement is not this sale's, on the first attempt nor on a retry.
    void anotherPcsSaleOfTheSameMillisecondIsNotTakenForThisOne_data() {
        QTest::addColumn<QString>("othersMethod");
        QTest::addColumn<double>("othersAmount");
        QTest::addColumn<bool>("firstTryFails");
        QTest::addColumn<QString>("sent");
        // The other sale has already booked 60 in pix under the same text. If description, method
        // and amount were enough to call a movement ours, our pix would be skipped and the drawer
        // would be 60 short.
        QTest::newRow("the first attempt") << "pix" << 60.0 << false << "pix=60.00 dinheiro=40.00";
        // Here the other sale matches the cash movement refused on the first try, so the retry
        // must send its own 40 again instead of taking the stranger's as proof.
        QTest::newRow("a retry") << "dinheiro" << 40.0 << true
                                 << "pix=60.00 dinheiro=40.00 dinheiro=40.00";
    }
    void anotherPcsSaleOfTheSameMillisecondIsNotTakenForThisOne() {
        QFETCH(QString, othersMethod);
        QFETCH(double, othersAmount);
        QFETCH(bool, firstTryFails);
        QFETCH(QString, sent);
        openWithCart({60, 40});
        const qint64 session = caixa().caixaAtivo().value().id.value();
        // Placed in the same session and built from the fixed clock, so its description equals the
        // one registrarVenda is about to produce.
        CaixaBackendDouble::addMovement(*_h->state, session, "venda", othersMethod, othersAmount,
                                        "Venda PDV " + QString::number(Clock::nowMs()));
        pay({{"pix", 60}, {"dinheiro", 40}});
        if (firstTryFails) {
            _h->state->refusedMethods.insert("dinheiro");
            QVERIFY(!awaitTask(caixa().registrarVenda()));
            _h->state->refusedMethods.clear();
        }
        QVERIFY(awaitTask(caixa().registrarVenda()));
        QCOMPARE(splitOf(_h->state->movementBodies), sent);
        // One movement from the other PC and two from this sale, in both rows.
        QCOMPARE(_h->state->movements.size(), std::size_t(3));
        QVERIFY(caixa().carrinho().isEmpty());
    }

    void aRefusedCreditMovementFailsTheSaleAndResumes() {
        openWithCart({100});
        pay({{"crediario", 100}});
        caixa().setCrediarioCliente(CreditAccountCustomer{9, "Ana", std::nullopt, std::nullopt});
        // The credit account accepts the sale; it is the matching movement in the register that is
        // refused.
        _h->state->refusedMethods.insert("crediario");
        QVERIFY(!awaitTask(caixa().registrarVenda()));
        // Besides failing the sale, this leaves a warning that tells it apart from a refusal by
        // the credit account.
        QVERIFY(logged("Crediário não registrado em caixa_transacoes (backend rejeitou).",
                       LogLevel::warning));
        QVERIFY(!caixa().carrinho().isEmpty());
        _h->state->refusedMethods.clear();
        QVERIFY(awaitTask(caixa().registrarVenda()));
        QCOMPARE(_h->orders.bodies.size(), 1);
        // The retry sends only the missing movement. The order and the debt on the customer's
        // account were already made and remain single.
        QCOMPARE(_h->credit.sales.size(), 1);
        QCOMPARE(splitOf(storedBodies()), QStringLiteral("crediario=100.00"));
    }

    // The credit sale reached the account but its answer was lost: the retry reads the account
    // first and books the movements only; an account that cannot be read holds the sale back
    // (nothing sent twice), and the next try goes on once it can.
    void aCreditSaleWhoseAnswerWasLostIsNotBookedTwice() {
        openWithCart({100});
        pay({{"crediario", 100}});
        caixa().setCrediarioCliente(CreditAccountCustomer{9, "Ana", std::nullopt, std::nullopt});
        _h->credit.loseAnswer = true;
        QVERIFY(!awaitTask(caixa().registrarVenda()));
        // The debt is on the account although the call failed, and no movement has gone out, as
        // these wait for the credit step to be confirmed.
        QCOMPARE(_h->credit.sales.size(), 1);
        QVERIFY(_h->state->movementBodies.isEmpty());
        _h->credit.loseAnswer = false;
        // Now the account cannot even be read, so there is no telling whether the debt exists.
        // Sending it again could charge the customer twice, and going on could leave it out.
        _h->credit.unreadable = true;
        QVERIFY(!awaitTask(caixa().registrarVenda()));
        QCOMPARE(_h->credit.sales.size(), 1);
        QVERIFY(_h->state->movementBodies.isEmpty());
        _h->credit.unreadable = false;
        QVERIFY(awaitTask(caixa().registrarVenda()));
        QCOMPARE(_h->credit.sales.size(), 1);
        // One read for each of the two retries; the first attempt has nothing to look up and does
        // not read.
        QCOMPARE(_h->credit.holdsReads, 2);
        QCOMPARE(_h->orders.bodies.size(), 1);
        QCOMPARE(splitOf(storedBodies()), QStringLiteral("crediario=100.00"));
        QVERIFY(caixa().carrinho().isEmpty());
    }

    void aRefusedCreditSaleStopsBeforeTheMovements() {
        openWithCart({100});
        pay({{"crediario", 100}});
        caixa().setCrediarioCliente(CreditAccountCustomer{9, "Ana", std::nullopt, std::nullopt});
        // Unlike a lost answer, a refusal books nothing on the account, so sending the sale again
        // is right.
        _h->credit.refuse = true;
        QVERIFY(!awaitTask(caixa().registrarVenda()));
        QCOMPARE(caixa().erro(),
                 std::optional<QString>("Falha ao registrar a venda no crediário."));
        QVERIFY(_h->state->movementBodies.isEmpty());
        _h->credit.refuse = false;
        QVERIFY(awaitTask(caixa().registrarVenda()));
        QCOMPARE(_h->orders.bodies.size(), 1);
        // The double records refused sales as well: these are the two attempts, of which only the
        // second was accepted. The order is still created only once.
        QCOMPARE(_h->credit.sales.size(), 2);
        QCOMPARE(splitOf(storedBodies()), QStringLiteral("crediario=100.00"));
    }

    void aChangedSaleIsRegisteredAfresh() {
        openWithCart({60, 40});
        pay({{"pix", 60}, {"dinheiro", 40}});
        _h->state->refusedMethods.insert("dinheiro");
        QVERIFY(!awaitTask(caixa().registrarVenda()));
        _h->state->refusedMethods.clear();
        // Without the line of 40 and the cash entry, the rest is a cart of 60 paid in pix, which
        // no longer matches the attempt that failed.
        caixa().removerDoCarrinho(1);
        caixa().setValorPagamento("dinheiro", 0);
        // Gives the new sale a time, and so a description, different from the first one's.
        Clock::advance(1'000);
        QVERIFY(awaitTask(caixa().registrarVenda()));
        QCOMPARE(_h->orders.bodies.size(), 2);
        // Pix for 60 goes out again even though an equal amount was stored before: the progress of
        // the failed attempt belongs to the old cart, so the changed one gets its own order and
        // movements.
        QCOMPARE(splitOf(_h->state->movementBodies),
                 QStringLiteral("pix=60.00 dinheiro=40.00 pix=60.00"));
    }

    void aSaleIsRefusedInASessionClosedElsewhere() {
        openWithCart({10});
        pay({{"dinheiro", 10}});
        // The session ends on the back end only; the controller still believes it is open until it
        // asks again.
        CaixaBackendDouble::closeElsewhere(*_h->state);
        // Past the client's two-second reuse of the polled path.
        Clock::advance(2100);
        QVERIFY(!awaitTask(caixa().registrarVenda()));
        // The refusal comes from a fresh look at the session, which also corrects the controller's
        // own state. Since that look precedes the order, nothing has been sent.
        QVERIFY(!caixa().hasOpenSession());
        QVERIFY(_h->orders.bodies.isEmpty());
        QVERIFY(_h->state->movementBodies.isEmpty());
    }

    void aSecondRegistrationWhileOneRunsDoesNothing() {
        openWithCart({10});
        pay({{"dinheiro", 10}});
        // Moves past the same two-second reuse as above; otherwise the session check would be
        // answered from the earlier reply and there would be no request to hold.
        Clock::advance(2100);
        // Holding the session check stops the first registration midway. The answer carries the
        // controller's own session, so the check passes once released.
        backend().respond(
            "GET", ativoPath,
            ScriptedResponse::json(200, Json{{"caixa", caixa().caixaAtivo()->toJson()}}).held());
        auto first = startTask(caixa().registrarVenda());
        QVERIFY(backend().waitForHeld(1));
        QVERIFY(caixa().isRegistrandoVenda());
        // This call must return false at once, while the first is still held. One that waited its
        // turn would hang here, as the release comes only afterwards.
        QVERIFY(!awaitTask(caixa().registrarVenda()));
        backend().releaseHeld();
        QVERIFY(first.wait());
        QVERIFY(first.result());
        QCOMPARE(_h->orders.bodies.size(), 1);
        QCOMPARE(_h->state->movementBodies.size(), 1);
        QVERIFY(!caixa().isRegistrandoVenda());
    }

    void theOrderStepNeverStopsTheSale_data() {
        QTest::addColumn<bool>("lookupThrows");
        QTest::addColumn<bool>("noRestaurant");
        QTest::addColumn<bool>("warned");
        // A lookup that throws is logged as a warning, whereas having no restaurant at all just
        // skips the order without a word. The sale goes through both times.
        QTest::newRow("empty restaurant list") << true << false << true;
        QTest::newRow("no restaurant known") << false << true << false;
    }
    void theOrderStepNeverStopsTheSale() {
        QFETCH(bool, lookupThrows);
        QFETCH(bool, noRestaurant);
        QFETCH(bool, warned);
        // Remembers where the log stood, so that a warning left by an earlier test is not taken
        // for one from this sale.
        const qsizetype before = AppLogger::instance().memoryLogs().size();
        openWithCart({10});
        _h->restaurantLookupThrows = lookupThrows;
        if (noRestaurant) _h->restaurantId.reset();
        pay({{"dinheiro", 10}});
        QVERIFY(awaitTask(caixa().registrarVenda()));
        QVERIFY(_h->orders.bodies.isEmpty());
        // Without an order there is no id to refer to, so the key is left out of the movement
        // altogether.
        QVERIFY(!storedBodies().at(0).contains("order_id"));
        bool found = false;
        for (const LogEntry& e : AppLogger::instance().memoryLogs().mid(before))
            found =
                found || e.message.startsWith("Falha ao criar pedido de verdade pra venda de PDV");
        QCOMPARE(found, warned);
    }

    void theEmployeeIsNamedOnTheOrder() {
        // Set before the sale because the order is built during registration. With no employee the
        // key is absent, as the key list in theSplitAndTheChange shows.
        _h->employeeId = 31;
        openWithCart({10});
        pay({{"dinheiro", 10}});
        QVERIFY(awaitTask(caixa().registrarVenda()));
        QCOMPARE(_h->orders.bodies.at(0)["employee_id"], Json(31));
    }

    void anOutsideSaleTriesEveryPayment() {
        QVERIFY(awaitTask(caixa().abrirCaixa(100)));
        // Refuses the first of the two payments, to show that the second is sent all the same.
        _h->state->refusedMethods.insert("pix");
        const Json itens = Json::array({{{"nome", "Bolo"}}});
        const Json pagamentos = Json::array(
            {{{"method", "pix"}, {"amount", 30}}, {{"method", "crediario"}, {"amount", 70.5}}});
        // A single refused payment makes the result false, even though the other one was booked.
        QVERIFY(!awaitTask(caixa().registrarVendaExterna("Crediário Ana", itens, pagamentos)));
        QCOMPARE(splitOf(_h->state->movementBodies), QStringLiteral("pix=30.00 crediario=70.50"));
        QCOMPARE(splitOf(storedBodies()), QStringLiteral("crediario=70.50"));
        // The items are stored just as the caller passed them, and are not taken from the
        // register's cart.
        QCOMPARE(storedBodies().at(0)["itens"], itens);
        QCOMPARE(caixa().transacoes().size(), 1);
        // The failure is reported by the return value only; the register's own message stays
        // empty.
        QVERIFY(!caixa().erro());
        _h->state->refusedMethods.clear();
        QVERIFY(awaitTask(caixa().registrarVendaExterna("Crediário Bia", itens, pagamentos)));
    }

    void anOutsideSaleIsRefusedWithTheRegisterClosed() {
        // No test step has opened the register, so the sale is refused before any movement is
        // sent. The log names the sale by the caller's description.
        QVERIFY(!awaitTask(caixa().registrarVendaExterna(
            "Crediário Ana", Json::array(),
            Json::array({{{"method", "crediario"}, {"amount", 5}}}))));
        QVERIFY(logged("Venda recusada: caixa fechado (Crediário Ana)", LogLevel::warning));
        QVERIFY(_h->state->movementBodies.isEmpty());
    }
};

}  // namespace CaixaVendaTest

// The main function is generated here, so this test class is built as a program of its own.
QTEST_GUILESS_MAIN(CaixaVendaTest::TestCaixaVenda)
#include "tst_caixa_venda.moc"
