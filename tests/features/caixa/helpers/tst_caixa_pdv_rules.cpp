/*
 * Checks the counter sale from picking a product to paying for it: selling price, visible
 * products, read codes, weighed items, line discounts, moving lines to a table, payment entries
 * and customer search. The helpers product(), categories() and line() build minimal models, which
 * are passed to the functions of CaixaPdvRules and CaixaPagamentoRules. Those take all they need
 * as arguments and return values, so the tests need no screen or database. Expected money texts
 * are built with PriceConverter, so a change of currency format doesn't break them.
 */
#include <QtTest>

#include "features/caixa/helpers/caixa_pagamento_rules.h"
#include "features/caixa/helpers/caixa_pdv_rules.h"
#include "helper/text/price_converter.h"

namespace CaixaPdvRulesTest {

namespace {

// Status 1 makes the product visible to produtosVisiveis(); tests that need a hidden one set it to
// 0 afterwards. Leaving out the discount means the list price applies.
Product product(qint64 id, double price, std::optional<double> discount = std::nullopt,
                std::optional<QString> type = std::nullopt) {
    Product p;
    p.id = id;
    p.name = QStringLiteral("Produto %1").arg(id);
    p.price = price;
    p.discount = discount;
    p.discountType = type;
    p.status = 1;
    return p;
}

// The position matters: the category goes first and the subcategory second. Ids are held as text
// here, while the filter takes numbers, so 5 has to match "5".
QList<CategoryIds> categories(const QString& category, const QString& sub) {
    return {CategoryIds{category}, CategoryIds{sub}};
}

// Leaves cartModel and the note unset, so linhasParaMesa() has to look such a line up among the
// loaded products unless the test fills them in.
CarrinhoItem line(int id, qint64 productId, double price, int quantity, double desconto = 0) {
    CarrinhoItem l;
    l.id = id;
    l.productId = productId;
    l.nome = QStringLiteral("Linha %1").arg(id);
    l.precoUnitario = price;
    l.quantidade = quantity;
    l.desconto = desconto;
    return l;
}

}  // namespace

// The counter sale's rules: what the picker offers at what price, how a read code is taken, the
// cart card's texts, the lines that travel to a table and the payment page's entries.
class TestCaixaPdvRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sellingPrice_data() {
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("price");
        // On a price of 10, an amount of 2 gives 10 - 2 = 8 and 10 percent gives 10 - 1 = 9. A
        // negative discount is ignored and doesn't raise the price.
        QTest::newRow("2.00 amount") << 2.0 << "amount" << 8.0;
        QTest::newRow("10 percent") << 10.0 << "percent" << 9.0;
        QTest::newRow("no discount") << 0.0 << "percent" << 10.0;
        QTest::newRow("negative discount") << -3.0 << "amount" << 10.0;
        QTest::newRow("unknown type is an amount") << 1.5 << "" << 8.5;
    }
    void sellingPrice() {
        QFETCH(double, discount);
        QFETCH(QString, type);
        QFETCH(double, price);
        QCOMPARE(CaixaPdvRules::precoDeVenda(product(1, 10, discount, type)), price);
    }

    void theFiltersKeepOnlyWhatIsOnSale() {
        QList<Product> list{product(1, 10), product(2, 10), product(3, 10), product(4, 10)};
        list[0].categoryIds = categories("5", "50");
        list[1].categoryIds = categories("5", "51");
        list[1].name = QStringLiteral("Pão de Queijo");
        // Products 3 and 4 share the categories of product 1, so only the zero status and the
        // multiSaborSlot value can be what hides them.
        list[2].status = 0;
        list[2].categoryIds = categories("5", "50");
        list[3].multiSaborSlot = 2;
        list[3].categoryIds = categories("5", "50");
        // The result holds positions in the list, not product ids: products 1 and 2 come back as 0
        // and 1. A caller has to index the same, unchanged list with them.
        QCOMPARE(CaixaPdvRules::produtosVisiveis(list, {}), QList<int>({0, 1}));
        QCOMPARE(CaixaPdvRules::produtosVisiveis(list, {5, std::nullopt, QString()}),
                 QList<int>({0, 1}));
        // The three filter fields are category, subcategory and search text. An unset field or an
        // empty search doesn't narrow the list.
        QCOMPARE(CaixaPdvRules::produtosVisiveis(list, {5, 51, QString()}), QList<int>({1}));
        QCOMPARE(CaixaPdvRules::produtosVisiveis(list, {6, std::nullopt, QString()}), QList<int>());
        // The search is accent-free: the typed text arrives normalised.
        QCOMPARE(CaixaPdvRules::produtosVisiveis(list, {std::nullopt, std::nullopt, "pao"}),
                 QList<int>({1}));
        // Categories offered: the first entry of any loaded product, of any status.
        list[2].categoryIds = categories("9", "90");
        // Product 3 is hidden by its status but still contributes "9". The second entries "50",
        // "51" and "90" don't appear, as only the first one of a product counts.
        QCOMPARE(*CaixaPdvRules::categoriasComProduto(list), QSet<QString>({"5", "9"}));
        // A list that hasn't been loaded gives no set at all, which callers can tell apart from an
        // empty set.
        QVERIFY(!CaixaPdvRules::categoriasComProduto(std::nullopt));
    }

    void readCodes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isCode");
        // A text counts as a code from four digits on, so a short number stays an ordinary search.
        // Blanks at the ends are ignored, but one letter disqualifies it.
        QTest::newRow("three digits") << "123" << false;
        QTest::newRow("four digits") << "1234" << true;
        QTest::newRow("a letter inside") << "12a4" << false;
        QTest::newRow("blanks around") << " 7891000000004 " << true;
        QTest::newRow("a name") << "coxinha" << false;
    }
    void readCodes() {
        QFETCH(QString, text);
        QFETCH(bool, isCode);
        QCOMPARE(CaixaPdvRules::ehCodigoLido(text), isCode);
    }

    void gridColumnsFollowTheWindow() {
        // Pins five columns at 500 and three at 450; the switch lies somewhere between the two.
        QCOMPARE(CaixaPdvRules::colunasDaGrade(650), 5);
        QCOMPARE(CaixaPdvRules::colunasDaGrade(500), 5);
        QCOMPARE(CaixaPdvRules::colunasDaGrade(450), 3);
    }

    void weighedLine() {
        // The price is the kilo price times the weight: 10.00 × 0.532 = 5.32. The note keeps both
        // factors, as the line itself holds only the result. In the second case 12.99 × 0.345 =
        // 4.48155 must come out as 4.48, since QCOMPARE's tolerance for doubles is far too small
        // to accept the unrounded product.
        const CaixaPdvRules::ItemPesado item = CaixaPdvRules::itemPesado(10.0, 0.532);
        QCOMPARE(item.preco, 5.32);
        QCOMPARE(item.observacao, QStringLiteral("0.532 kg × ") +
                                      PriceConverter::convertPrice(10.0) + QStringLiteral("/kg"));
        // Rounded to the cent, half away from zero.
        QCOMPARE(CaixaPdvRules::itemPesado(12.99, 0.345).preco, 4.48);
    }

    void discountTexts_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("reopened");
        // Each row follows a discount from the typed text to the stored number, then to the badge
        // and back to the field. Values above 100 are cut to 100, and text that isn't a number
        // counts as no discount. The comma is accepted on input, but the texts come out with a
        // dot.
        QTest::newRow("ten") << "10" << 10.0 << "-10%"
                             << "10";
        QTest::newRow("decimal comma") << "12,5" << 12.5 << "-12.5%"
                                       << "12.5";
        QTest::newRow("above 100") << "150" << 100.0 << "-100%"
                                   << "100";
        QTest::newRow("empty") << "" << 0.0 << ""
                               << "";
        QTest::newRow("thousands form is no number") << "1.234,5" << 0.0 << ""
                                                     << "";
    }
    void discountTexts() {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, badge);
        QFETCH(QString, reopened);
        const double value = CaixaPdvRules::lerDesconto(typed);
        QCOMPARE(value, stored);
        // The badge is compared only for a real discount; the rows that store zero leave their
        // badge column unread.
        if (value > 0) QCOMPARE(CaixaPdvRules::badgeDesconto(value), badge);
        // Zero reopens as an empty field, so the user doesn't have to delete a 0 first.
        QCOMPARE(CaixaPdvRules::textoInicialDesconto(value), reopened);
    }

    void tableQuestionCountsLines() {
        // The first argument picks between "1 item" and "2 itens"; it is the number of cart lines,
        // not of units.
        QCOMPARE(CaixaPdvRules::perguntaVincularMesa(1, 4),
                 QStringLiteral("Levar 1 item para a Mesa 4? Os itens saem do caixa e passam a "
                                "fazer parte do pedido dessa mesa."));
        QCOMPARE(CaixaPdvRules::perguntaVincularMesa(2, 12),
                 QStringLiteral("Levar 2 itens para a Mesa 12? Os itens saem do caixa e passam a "
                                "fazer parte do pedido dessa mesa."));
    }

    void linesForTheTable() {
        QList<Product> loaded{product(7, 30), product(8, 10)};
        // The line says 34 for three units while its model says 30 for one, so the result shows
        // which source wins for each field.
        CarrinhoItem customised = line(0, 7, 34, 3);
        CaixaCartModel model;
        model.price = 30;
        model.discountedPrice = 30;
        model.quantity = 1;
        model.product = CaixaCartModel::Product{7, QStringLiteral("Pizza")};
        customised.cartModel = model;
        CarrinhoItem weighed = line(1, 8, 5.32, 1, 10);
        weighed.observacao = QStringLiteral("0.532 kg × R$ 10.00/kg");
        // Product 99 isn't among the loaded ones and the line has no model of its own, so nothing
        // can be built from it and it is left out.
        const CarrinhoItem gone = line(2, 99, 4, 1);
        const QList<CaixaCartModel> lines =
            CaixaPdvRules::linhasParaMesa({customised, weighed, gone}, loaded);
        QCOMPARE(lines.size(), 2);
        // The quantity comes from the cart line, which may have changed since the model was made,
        // while the price stays the model's 30 and not the line's 34.
        QCOMPARE(lines.at(0).quantity, std::optional<int>(3));
        QCOMPARE(lines.at(0).price, std::optional<double>(30));
        // The weighed line goes at its full weighed price: its 10 % stays at the counter.
        QCOMPARE(lines.at(1).price, std::optional<double>(5.32));
        // Without a model the line is rebuilt from product 8, but with the line's price: taking
        // the product's 10 would charge a full kilo for 0.532 kg. The note travels along and
        // explains the amount.
        QCOMPARE(lines.at(1).discountedPrice, std::optional<double>(5.32));
        QCOMPARE(lines.at(1).discountAmount, std::optional<double>(0));
        QCOMPARE(lines.at(1).note, weighed.observacao);
        QCOMPARE(lines.at(1).product->id, std::optional<qint64>(8));
        // With no product list loaded, a line without a model can't be resolved and the result is
        // empty.
        QVERIFY(CaixaPdvRules::linhasParaMesa({gone}, std::nullopt).isEmpty());
    }

    void newEntryAmount_data() {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<double>>("amounts");
        QTest::addColumn<QString>("method");
        QTest::addColumn<double>("expected");
        // With a total of 100 and 60 already on pix, a new method starts at 100 - 60 = 40. A
        // method already in the map keeps its own 30. When the rest is 0, the entry starts at the
        // full total instead of at nothing.
        QTest::newRow("first takes the total")
            << QStringList() << QList<double>() << "dinheiro" << 100.0;
        QTest::newRow("second takes what is missing")
            << QStringList{"pix"} << QList<double>{60} << "dinheiro" << 40.0;
        QTest::newRow("own amount kept")
            << QStringList{"dinheiro"} << QList<double>{30} << "dinheiro" << 30.0;
        QTest::newRow("nothing missing takes the total")
            << QStringList{"dinheiro"} << QList<double>{100} << "pix" << 100.0;
    }
    void newEntryAmount() {
        QFETCH(QStringList, keys);
        QFETCH(QList<double>, amounts);
        QFETCH(QString, method);
        QFETCH(double, expected);
        CaixaPagamentos pagamentos;
        // The two lists run in parallel, so a row must give as many amounts as keys.
        for (qsizetype i = 0; i < keys.size(); ++i) pagamentos[keys.at(i)] = amounts.at(i);
        QCOMPARE(CaixaPagamentoRules::valorNovaEntrada(pagamentos, method, 100), expected);
    }

    void entriesListedInTheirOrder() {
        CaixaPagamentos pagamentos;
        // Inserted out of alphabetical order, because the list must follow the order of entry.
        // "outro" has an amount yet is missing from both results, so an amount alone doesn't get a
        // key listed.
        pagamentos[QStringLiteral("pix")] = 10;
        pagamentos[QStringLiteral("credito")] = 0;
        pagamentos[QStringLiteral("outro")] = 5;
        pagamentos[QStringLiteral("dinheiro")] = 20;
        // A declined card stays listed at nothing; one removed from the map comes last.
        QCOMPARE(CaixaPagamentoRules::entradasListadas(pagamentos, {"credito", "debito"}),
                 QList<QString>({"pix", "credito", "dinheiro", "debito"}));
        // With no declined cards the zero entry for credito disappears as well, so it was the
        // second argument that kept it listed.
        QCOMPARE(CaixaPagamentoRules::entradasListadas(pagamentos, {}),
                 QList<QString>({"pix", "dinheiro"}));
    }

    void terminalTexts() {
        QCOMPARE(CaixaPagamentoRules::tipoPagamentoTerminal("credito"), 2);
        QCOMPARE(CaixaPagamentoRules::tipoPagamentoTerminal("debito"), 3);
        QCOMPARE(CaixaPagamentoRules::descricaoTerminal("debito"), QStringLiteral("Venda Débito"));
        PinpdvChargeResult result{42.5, QStringLiteral("12345"), QStringLiteral("VISA")};
        QCOMPARE(CaixaPagamentoRules::textoCartaoAprovado(result),
                 PriceConverter::convertPrice(42.5) + QStringLiteral("  •  VISA · NSU 12345"));
        // The result is stripped step by step, so the order of these checks matters. Each missing
        // part takes its separator with it, and with both gone only the amount is left.
        result.bandeira.reset();
        QCOMPARE(CaixaPagamentoRules::textoCartaoAprovado(result),
                 PriceConverter::convertPrice(42.5) + QStringLiteral("  •  NSU 12345"));
        result.nsu.reset();
        QCOMPARE(CaixaPagamentoRules::textoCartaoAprovado(result),
                 PriceConverter::convertPrice(42.5));
    }

    void customerSearch_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<qint64>>("found");
        QTest::newRow("empty lists all") << "" << QList<qint64>{1, 2, 3};
        // The search matches inside a name as well as at its start, so "ana" finds both Ana Souza
        // and Mariana.
        QTest::newRow("trimmed and any case") << "  ANA " << QList<qint64>{1, 3};
        QTest::newRow("digits of a phone") << "9876" << QList<qint64>{2};
        QTest::newRow("nobody") << "zé" << QList<qint64>{};
    }
    void customerSearch() {
        QFETCH(QString, query);
        QFETCH(QList<qint64>, found);
        // The third customer has no phone, so the digit search must cope with a missing number.
        // The second has no debt value.
        const QList<CreditAccountCustomer> all{
            {1, QStringLiteral("Ana Souza"), QStringLiteral("(11) 1111-2222"), 50},
            {2, QStringLiteral("Bruno"), QStringLiteral("(21) 99876-5432"), std::nullopt},
            {3, QStringLiteral("Mariana"), std::nullopt, 0}};
        QList<qint64> ids;
        for (const CreditAccountCustomer& c : CaixaPagamentoRules::filtrarClientes(all, query))
            ids << *c.id;
        QCOMPARE(ids, found);
        QCOMPARE(CaixaPagamentoRules::detalheCliente(all.at(0)),
                 QStringLiteral("(11) 1111-2222  •  Dívida: ") + PriceConverter::convertPrice(50));
        // The chip shows the phone on its own, while the detail line above adds the debt after it.
        QCOMPARE(CaixaPagamentoRules::detalheChip(all.at(1)), QStringLiteral("(21) 99876-5432"));
    }
};

}  // namespace CaixaPdvRulesTest

QTEST_GUILESS_MAIN(CaixaPdvRulesTest::TestCaixaPdvRules)
#include "tst_caixa_pdv_rules.moc"
