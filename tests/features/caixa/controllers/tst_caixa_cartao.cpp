#include <QtTest>

#include "features/caixa/caixa_test_support.h"
#include "support/task_runner.h"

namespace CaixaCartaoTest {

using namespace CaixaTestSupport;

// A card entry counts as paid only when its terminal charge went through: a declined charge
// leaves it unpaid and holds the sale back until it is charged again or taken out.
class TestCaixaCartao : public QObject {
    Q_OBJECT

    std::unique_ptr<CaixaHarness> _h;
    CaixaController& caixa() { return *_h->controller; }
    int movementsSent() const {
        return _h->api.backend().requestCount("/api/v1/vendor/caixa/transacao");
    }

private Q_SLOTS:
    void init() {
        _h = std::make_unique<CaixaHarness>();
        QVERIFY(_h->api.ready());
        QVERIFY(awaitTask(caixa().abrirCaixa(100)));
        caixa().adicionarAoCarrinho("Item", 1, 100);
    }
    void cleanup() {
        QVERIFY(_h->api.settle());
        _h.reset();
    }

    void aDeclinedChargeLeavesTheEntryUnpaidAndTheSaleBlocked() {
        caixa().setValorPagamento("dinheiro", 40);
        caixa().setValorPagamento("credito", 60);
        QVERIFY(caixa().pagamentoCompleto());
        caixa().registrarCobrancaCartao("credito", std::nullopt);
        QVERIFY(caixa().cartaoNaoPago("credito"));
        QCOMPARE(caixa().pagamentos().at("credito"), 0.0);
        QCOMPARE(caixa().totalPago(), 40.0);
        QVERIFY(!caixa().pagamentoCompleto());
        // Even paid in full by hand, the declined card holds the sale back.
        caixa().setValorPagamento("credito", 60);
        QVERIFY(!caixa().pagamentoCompleto());
        QVERIFY(!awaitTask(caixa().registrarVenda()));
        QCOMPARE(caixa().erro(), std::optional<QString>(QStringLiteral(
                                     "Cartão não aprovado na maquininha: passe de novo ou remova o "
                                     "pagamento.")));
        QCOMPARE(movementsSent(), 0);
        QCOMPARE(_h->orders.bodies.size(), 0);
        QCOMPARE(caixa().carrinho().size(), 1);
    }

    void anApprovedChargeStoresTheAmountCharged() {
        caixa().setValorPagamento("credito", 60);
        caixa().registrarCobrancaCartao("credito", std::nullopt);
        caixa().registrarCobrancaCartao("credito", 55.5);
        QVERIFY(!caixa().cartaoNaoPago("credito"));
        QVERIFY(caixa().cartaoAprovado("credito"));
        QCOMPARE(caixa().pagamentos().at("credito"), 55.5);
        caixa().setValorPagamento("dinheiro", 44.5);
        QVERIFY(caixa().pagamentoCompleto());
        QVERIFY(awaitTask(caixa().registrarVenda()));
        QCOMPARE(movementsSent(), 2);
        // A new sale starts with no card charged.
        QVERIFY(!caixa().cartaoAprovado("credito"));
    }

    void removingTheEntryFreesTheSale() {
        caixa().setValorPagamento("debito", 100);
        caixa().registrarCobrancaCartao("debito", std::nullopt);
        // Emptying the field keeps the failure in view; the remove button takes it out.
        caixa().setValorPagamento("debito", 0);
        QVERIFY(caixa().cartaoNaoPago("debito"));
        caixa().removerPagamento("debito");
        QVERIFY(!caixa().temCartaoNaoPago());
        caixa().setValorPagamento("pix", 100);
        QVERIFY(caixa().pagamentoCompleto());
        QVERIFY(awaitTask(caixa().registrarVenda()));
    }

    void clearingTheCartForgetsTheCharges() {
        caixa().setValorPagamento("credito", 100);
        caixa().registrarCobrancaCartao("credito", std::nullopt);
        caixa().limparCarrinho();
        QVERIFY(!caixa().temCartaoNaoPago());
    }
};

}  // namespace CaixaCartaoTest

QTEST_GUILESS_MAIN(CaixaCartaoTest::TestCaixaCartao)
#include "tst_caixa_cartao.moc"
