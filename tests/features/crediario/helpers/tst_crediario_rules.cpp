/*
 * Checks the CrediarioRules helpers by passing plain values and comparing the returned numbers,
 * texts, dates and JSON. No back end, clock or stored state takes part; the current time is an
 * argument where a rule needs it. Amounts flow from sale items through subtotals and interest to
 * what the cash register receives, and the tests follow that path with small figures. The
 * customer, product and line records are built in memory by the helpers below.
 */
#include <QtTest>

#include "features/crediario/helpers/crediario_rules.h"
#include "helper/text/price_converter.h"
#include "util/json.h"

namespace CrediarioRulesTest {

namespace {

// Expected texts are built with the same converter as the prices on screen, so these tests check
// the wording around an amount and not its number format.
QString price(double value) {
    return PriceConverter::convertPrice(value);
}

CrediarioProduto produto(qint64 id, double preco) {
    CrediarioProduto p;
    p.id = id;
    p.nome = QStringLiteral("Produto %1").arg(id);
    p.preco = preco;
    return p;
}

// A null telefone leaves the optional empty, which differs from an empty text and lets the search
// be tried on a customer without a phone.
CrediarioCliente cliente(const char* nome, const char* telefone) {
    CrediarioCliente c;
    c.nome = QString::fromUtf8(nome);
    if (telefone) c.telefone = QString::fromUtf8(telefone);
    return c;
}

}  // namespace

// The rules the credit sheets show and send: the payment's change, the sale's interest and
// amounts, the due-date bounds and what the cash register receives.
class TestCrediarioRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aPaymentTakesOffAtMostTheDebt_data() {
        QTest::addColumn<double>("divida");
        QTest::addColumn<double>("valor");
        QTest::addColumn<double>("aplicado");
        QTest::addColumn<double>("troco");
        // Paying 70 on a debt of 50 takes off 50 and returns 20 as change.
        QTest::newRow("over the debt") << 50.0 << 70.0 << 50.0 << 20.0;
        // A debt of 50.003 paid with 50 gives no change, and the full 50 is taken off.
        QTest::newRow("debt with noise") << 50.003 << 50.0 << 50.0 << 0.0;
        QTest::newRow("one cent over") << 50.0 << 50.01 << 50.0 << 0.01;
        QTest::newRow("part of it") << 50.0 << 30.0 << 30.0 << 0.0;
        // With nothing owed, the whole 20 is taken off and no change is due; it is not handed
        // back. The same holds for a balance of -15, so the cap applies only to a positive debt.
        QTest::newRow("no debt") << 0.0 << 20.0 << 20.0 << 0.0;
        QTest::newRow("credit in favour") << -15.0 << 20.0 << 20.0 << 0.0;
    }
    void aPaymentTakesOffAtMostTheDebt() {
        QFETCH(double, divida);
        QFETCH(double, valor);
        QFETCH(double, aplicado);
        QFETCH(double, troco);
        const CrediarioRules::Baixa baixa = CrediarioRules::baixaDoPagamento(divida, valor);
        QCOMPARE(baixa.aplicado, aplicado);
        QCOMPARE(baixa.troco, troco);
        const QString line = CrediarioRules::linhaDeTroco(divida, valor);
        // The change decides both texts. With change, the line and the message name the amount
        // taken off, not the amount handed over; without it, the line is empty and the message is
        // the plain confirmation.
        if (troco > 0) {
            QCOMPARE(line, QStringLiteral("Baixa ") + price(aplicado) +
                               QStringLiteral(" na dívida — troco de ") + price(troco) + ".");
            QCOMPARE(CrediarioRules::mensagemDePagamento(baixa),
                     QStringLiteral("Pagamento de ") + price(aplicado) +
                         QStringLiteral(" registrado. Troco: ") + price(troco) + ".");
        } else {
            QVERIFY(line.isEmpty());
            QCOMPARE(CrediarioRules::mensagemDePagamento(baixa),
                     QStringLiteral("Pagamento registrado com sucesso!"));
        }
    }

    void interestTextsReadWithACommaOrAPoint_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("percentual");
        QTest::addColumn<QString>("shown");
        QTest::newRow("comma") << "2,5" << 2.5 << "2.5";
        QTest::newRow("point") << "2.5" << 2.5 << "2.5";
        // A whole rate keeps one decimal when shown, so 2 becomes 2.0, while 1.25 keeps both of
        // its decimals.
        QTest::newRow("whole") << "2" << 2.0 << "2.0";
        QTest::newRow("two decimals") << "1,25" << 1.25 << "1.25";
        QTest::newRow("blanks around") << " 2,5 " << 2.5 << "2.5";
        // Very small rates must be written out in full; a default number format could switch to an
        // exponent such as 1e-07.
        QTest::newRow("a rate far below one") << "0,0000001" << 0.0000001 << "0.0000001";
        // A point for thousands together with a decimal comma is not understood: the text reads as
        // 0, not as 1000.5. Other unreadable or empty texts also give 0 instead of an error.
        QTest::newRow("thousands point") << "1.000,5" << 0.0 << "";
        QTest::newRow("two points") << "1.2.3" << 0.0 << "";
        QTest::newRow("empty") << "" << 0.0 << "";
    }
    void interestTextsReadWithACommaOrAPoint() {
        QFETCH(QString, texto);
        QFETCH(double, percentual);
        QFETCH(QString, shown);
        QCOMPARE(CrediarioRules::jurosPercentual(texto), percentual);
        // Rows with an empty shown text check only the reading, since their 0 has no display form
        // to compare.
        if (!shown.isEmpty()) QCOMPARE(CrediarioRules::jurosTexto(percentual), shown);
    }

    void theStoredRateShowsOneDecimal() {
        QCOMPARE(CrediarioRules::jurosUmaDecimal(2.5), QStringLiteral("2.5"));
        QCOMPARE(CrediarioRules::jurosUmaDecimal(3), QStringLiteral("3.0"));
    }

    void amountsAreNotRounded() {
        QCOMPARE(CrediarioRules::jurosValor(100, 2.5), 2.5);
        QCOMPARE(CrediarioRules::totalFinal(100, 2.5), 102.5);
        // The interest on 33.33 at 1.5 percent is 0.49995, so the total is 33.82995. Rounding to
        // cents would give 33.83 and fail, because the comparison tolerates only tiny relative
        // differences.
        QCOMPARE(CrediarioRules::totalFinal(33.33, 1.5), 33.33 + (33.33 * 1.5) / 100);
        QCOMPARE(CrediarioRules::totalFinal(80, 0), 80.0);
    }

    void theSameProductAddsToItsLine() {
        QList<CrediarioVendaItem> itens;
        // Adding product 7 three times leaves one line with quantity 3 and subtotal 3 × 4.5 =
        // 13.5. Product 8 opens a second line, which brings the sum to 23.5.
        for (int i = 0; i < 3; ++i) CrediarioRules::adicionarItem(itens, produto(7, 4.5));
        CrediarioRules::adicionarItem(itens, produto(8, 10));
        QCOMPARE(itens.size(), 2);
        QCOMPARE(itens[0].quantidade, std::optional<qint64>(3));
        QCOMPARE(itens[0].subtotal, std::optional<double>(13.5));
        QCOMPARE(itens[1].nomeItem, std::optional<QString>(QStringLiteral("Produto 8")));
        QCOMPARE(CrediarioRules::subtotalItens(itens), 23.5);
        // A line with a price but neither quantity nor subtotal counts as one unit, so it adds 2.0
        // and not 0.
        CrediarioVendaItem semQuantidade;
        semQuantidade.precoUnit = 2;
        QCOMPARE(CrediarioRules::subtotalItens({semQuantidade}), 2.0);
    }

    void customersMatchByNameOrPhoneAsStored_data() {
        QTest::addColumn<QString>("busca");
        QTest::addColumn<QStringList>("nomes");
        // A search of blanks only is treated as empty and returns every customer in the original
        // order.
        QTest::newRow("empty") << "  " << QStringList{"Ana Souza", "JOÃO", "Bia"};
        QTest::newRow("inside, any case") << "sOuZ" << QStringList{"Ana Souza"};
        // Case folding has to cover accented letters: a lower-case search finds JOÃO, which plain
        // ASCII folding would miss.
        QTest::newRow("upper accents") << "joão" << QStringList{"JOÃO"};
        QTest::newRow("digits") << "9999" << QStringList{"Ana Souza"};
        QTest::newRow("punctuation as stored") << "(11)" << QStringList{"JOÃO"};
        // The phone is compared as stored: in (11) 98888-1111 the bracket and the space split 11
        // from 98, so 1198 finds nothing.
        QTest::newRow("no punctuation") << "1198" << QStringList{};
    }
    void customersMatchByNameOrPhoneAsStored() {
        QFETCH(QString, busca);
        QFETCH(QStringList, nomes);
        const QList<CrediarioCliente> all{cliente("Ana Souza", "11999990000"),
                                          cliente("JOÃO", "(11) 98888-1111"),
                                          cliente("Bia", nullptr)};
        QStringList found;
        for (const CrediarioCliente& c : CrediarioRules::filtrarClientes(all, busca))
            found << c.nome.value_or(QString());
        QCOMPARE(found, nomes);
    }

    // The picker's days come from the clock: a fixed 5 × 365 days of 24 hours, not calendar
    // years, and 30 days ahead when nothing was chosen.
    void dueDatesStayWithinTheirBounds() {
        // The late hour shows that bounds are taken as dates: 23:30 on the 16th still makes the
        // 16th the first day allowed.
        const QDateTime agora(QDate(2026, 12, 16), QTime(23, 30));
        const CrediarioRules::VencimentoLimites sem =
            CrediarioRules::vencimentoLimites(agora, std::nullopt);
        QCOMPARE(sem.primeiro, QDate(2026, 12, 16));
        // 157,680,000 seconds are 1825 days. The span includes 29 February 2028, so it ends on 15
        // December 2031, one day short of five calendar years.
        QCOMPARE(sem.ultimo, agora.addSecs(157'680'000).date());
        QCOMPARE(sem.ultimo, QDate(2031, 12, 15));
        QCOMPARE(sem.inicial, QDate(2027, 1, 15));
        const CrediarioRules::VencimentoLimites com =
            CrediarioRules::vencimentoLimites(agora, QDate(2027, 3, 5));
        // A date already chosen becomes the starting day in place of the one 30 days ahead.
        QCOMPARE(com.inicial, QDate(2027, 3, 5));
        // Two formats exist side by side: day/month/year for the screen and year-month-day for the
        // request. They must not be swapped.
        QCOMPARE(CrediarioRules::vencimentoTexto(QDate(2027, 3, 5)), QStringLiteral("05/03/2027"));
        QCOMPARE(CrediarioRules::vencimentoTexto(std::nullopt), QStringLiteral("Sem data"));
        QCOMPARE(CrediarioRules::vencimentoEnvio(QDate(2027, 3, 5)), QStringLiteral("2027-03-05"));
    }

    void theCashRegisterGetsTheSaleWithoutInterestInItsItems() {
        // Without products the description goes in brackets, and a blank one leaves them empty.
        // With products the description is not used, and a missing name leaves no trailing space.
        QCOMPARE(CrediarioRules::descricaoCaixa(false, QStringLiteral("Ana"), QStringLiteral("  ")),
                 QStringLiteral("Venda Crediário - Ana ()"));
        QCOMPARE(CrediarioRules::descricaoCaixa(true, std::nullopt, QStringLiteral("Almoço")),
                 QStringLiteral("Venda Crediário -"));
        // A sale without products becomes a single line with product id 0 and a standard name when
        // no description is given. Its price is the whole total passed in, 102.5.
        const Json avulso = CrediarioRules::itensCaixa(false, QString(), {}, 102.5);
        QCOMPARE(avulso, Json::parse(R"([{"product_id": 0, "nome": "Venda avulsa",
            "quantidade": 1, "preco_unitario": 102.5, "subtotal": 102.5}])"));
        QList<CrediarioVendaItem> itens;
        CrediarioRules::adicionarItem(itens, produto(7, 40));
        CrediarioRules::adicionarItem(itens, produto(7, 40));
        CrediarioRules::adicionarItem(itens, produto(9, 20));
        // With products the lines keep their own subtotals, 2 × 40 + 20 = 100, although the total
        // passed in is 102.5. The 2.5 of interest appears in the payment entry but in no item.
        const Json porProdutos = CrediarioRules::itensCaixa(true, QString(), itens, 102.5);
        double soma = 0;
        for (const Json& item : porProdutos) soma += item["subtotal"].get<double>();
        QCOMPARE(soma, 100.0);
        QCOMPARE(CrediarioRules::pagamentosCaixa(102.5),
                 Json::parse(R"([{"method": "crediario", "amount": 102.5}])"));
    }

    void badgesAndStatusTexts() {
        QCOMPARE(CrediarioRules::inicial(QStringLiteral("ana")), QStringLiteral("A"));
        QCOMPARE(CrediarioRules::inicial(QString()), QStringLiteral("?"));
        QCOMPARE(CrediarioRules::inicial(std::nullopt), QStringLiteral("?"));
        QCOMPARE(CrediarioRules::nomeOuTraco(std::nullopt), QStringLiteral("—"));
        QCOMPARE(CrediarioRules::statusLabel(QStringLiteral("paga")), QStringLiteral("Paga"));
        QCOMPARE(CrediarioRules::statusLabel(QStringLiteral("vencida")), QStringLiteral("Vencida"));
        QCOMPARE(CrediarioRules::statusLabel(std::nullopt), QStringLiteral("Aberta"));
        // Status matching is case-sensitive, and whatever is not recognised, a missing status
        // included, is shown as open.
        QCOMPARE(CrediarioRules::statusLabel(QStringLiteral("PAGA")), QStringLiteral("Aberta"));
    }
};

}  // namespace CrediarioRulesTest

QTEST_GUILESS_MAIN(CrediarioRulesTest::TestCrediarioRules)
#include "tst_crediario_rules.moc"
