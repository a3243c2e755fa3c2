#include <QtTest>

#include "features/pos/helpers/table_payment_rules.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace TablePaymentRulesTest {

namespace {

PaymentMethodModel method(const char* key, const char* name) {
    PaymentMethodModel m;
    m.method_key = QString::fromUtf8(key);
    m.method_name = QString::fromUtf8(name);
    m.enabled = true;
    return m;
}

QList<PaymentMethodModel> methods(int count) {
    static const char* keys[] = {"dinheiro", "pix", "credito", "debito", "vale", "crediario"};
    QList<PaymentMethodModel> out;
    for (int i = 0; i < count; ++i) out.append(method(keys[i], keys[i]));
    return out;
}

}  // namespace

// The payment sheet's rules without state: amounts and cents, method tables, texts and the
// records sent for the items.
class TestTablePaymentRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void amountsReadAndWriteInTheBrazilianForm_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("read");
        QTest::newRow("cents") << "1234,50" << 1234.5;
        QTest::newRow("thousands mark") << "1.234,56" << 1234.56;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("not a number") << "abc" << 0.0;
    }
    void amountsReadAndWriteInTheBrazilianForm() {
        QFETCH(QString, text);
        QFETCH(double, read);
        QCOMPARE(TablePaymentRules::readAmount(text), read);
    }

    void entryTextsHaveTwoDecimalsAndNoThousandsMark() {
        QCOMPARE(TablePaymentRules::amountText(1234.5), QStringLiteral("1234,50"));
        QCOMPARE(TablePaymentRules::amountText(49.9), QStringLiteral("49,90"));
        QCOMPARE(TablePaymentRules::amountText(0), QString());
        QCOMPARE(TablePaymentRules::amountText(-3), QString());
    }

    void centsComeFromTheCorrectlyRoundedText_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<qint64>("cents");
        QTest::newRow("exact") << 100.0 << qint64(10000);
        QTest::newRow("just below") << 99.99 << qint64(9999);
        QTest::newRow("1.005 is below the half in binary") << 1.005 << qint64(100);
        QTest::newRow("0.125 is an exact half") << 0.125 << qint64(13);
        QTest::newRow("zero") << 0.0 << qint64(0);
    }
    void centsComeFromTheCorrectlyRoundedText() {
        QFETCH(double, amount);
        QFETCH(qint64, cents);
        QCOMPARE(TablePaymentRules::toCents(amount), cents);
    }

    void theOfferFollowsTheConfiguredMethods_data() {
        QTest::addColumn<bool>("module");
        QTest::addColumn<int>("enabled");
        QTest::addColumn<bool>("configured");
        QTest::addColumn<int>("tiles");
        QTest::addColumn<int>("overflow");
        QTest::newRow("five: three tiles and Mais with two") << true << 5 << true << 3 << 2;
        QTest::newRow("four: all tiles") << true << 4 << true << 4 << 0;
        QTest::newRow("module on, none enabled: fixed") << true << 0 << false << 0 << 0;
        QTest::newRow("module off: fixed") << false << 4 << false << 0 << 0;
    }
    void theOfferFollowsTheConfiguredMethods() {
        QFETCH(bool, module);
        QFETCH(int, enabled);
        QFETCH(bool, configured);
        QFETCH(int, tiles);
        QFETCH(int, overflow);
        const TablePayOffer offer = TablePaymentRules::offer(module, methods(enabled));
        QCOMPARE(offer.configured, configured);
        QCOMPARE(offer.tiles.size(), tiles);
        QCOMPARE(offer.overflow.size(), overflow);
        if (overflow) QCOMPARE(offer.overflow.first().method_key, QStringLiteral("debito"));
    }

    void theFixedTilesAndTheCardMenuAddTheirMethods() {
        const QList<TableFixedTile> tiles = TablePaymentRules::fixedTiles();
        QStringList captions;
        for (const TableFixedTile& t : tiles) captions.append(t.caption);
        QCOMPARE(captions, (QStringList{"D – Dinheiro", "C – Cartão", "N – Crediário", "P – Pix"}));
        QVERIFY(!tiles[1].adds);
        QCOMPARE(tiles[0].adds->method, QStringLiteral("cash_on_delivery"));
        QCOMPARE(tiles[2].adds->key, QStringLiteral("crediario"));
        QCOMPARE(tiles[2].adds->method, QStringLiteral("digital_payment"));
        QStringList menu;
        for (const TablePayMethod& m : TablePaymentRules::cardMenu())
            menu.append(m.label + QLatin1Char('/') + m.method + QLatin1Char('/') + m.key);
        QCOMPARE(menu,
                 (QStringList{"Crédito/digital_payment/credito", "Débito/digital_payment/debito",
                              "Vale Alimentação/digital_payment/vale"}));
        const TablePayMethod configured = TablePaymentRules::configured(method("vale", "Ticket"));
        QCOMPARE(configured.label, QStringLiteral("Ticket"));
        QCOMPARE(configured.method, QStringLiteral("digital_payment"));
    }

    void aWaitersPartBecomesItsEntry_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("method");
        QTest::newRow("cash") << "dinheiro"
                              << "Dinheiro"
                              << "cash_on_delivery";
        QTest::newRow("pix") << "pix"
                             << "Pix"
                             << "digital_payment";
        QTest::newRow("credit") << "credito"
                                << "Cartão Crédito"
                                << "card";
        QTest::newRow("debit") << "debito"
                               << "Cartão Débito"
                               << "card";
        QTest::newRow("credit account") << "crediario"
                                        << "Crediário"
                                        << "digital_payment";
        QTest::newRow("a voucher stays a voucher") << "vale"
                                                   << "Vale"
                                                   << "digital_payment";
        QTest::newRow("anything else reads as cash") << "cheque"
                                                     << "Dinheiro"
                                                     << "cash_on_delivery";
    }
    void aWaitersPartBecomesItsEntry() {
        QFETCH(QString, part);
        QFETCH(QString, label);
        QFETCH(QString, method);
        const TablePayMethod entry = TablePaymentRules::fromWaiterPart(part);
        QCOMPARE(entry.label, label);
        QCOMPARE(entry.method, method);
        QCOMPARE(entry.key, part);
    }

    void paymentLinesNameTheirMethodsAndTime() {
        PartialPayment pix;
        pix.created_at = QDateTime(QDate(2026, 3, 2), QTime(9, 5));
        pix.split = {PartialPaymentSplit{QStringLiteral("pix"), 12.5, std::nullopt}};
        QCOMPARE(TablePaymentRules::summaryLine(pix), QStringLiteral("09:05 · Pix 12.50"));
        PartialPayment card;
        card.created_at = QDateTime(QDate(2026, 3, 2), QTime(21, 40));
        card.payment_method = QStringLiteral("card");
        QCOMPARE(TablePaymentRules::summaryLine(card), QStringLiteral("21:40 · card"));
        PartialPayment mixed;
        mixed.payment_method = QStringLiteral("mixed");
        QCOMPARE(TablePaymentRules::summaryLine(mixed), QStringLiteral("Misto"));
        mixed.split = {PartialPaymentSplit{QStringLiteral("cash_on_delivery"), 10, std::nullopt},
                       PartialPaymentSplit{QStringLiteral("digital_payment"), 5, std::nullopt}};
        QCOMPARE(TablePaymentRules::summaryLine(mixed),
                 QStringLiteral("Dinheiro 10.00 + Digital 5.00"));
    }

    void feeCaptionsWriteTheirRate_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("caption");
        QTest::newRow("whole rate") << 0 << 10.0 << "Taxa de serviço (10%)";
        QTest::newRow("fractional rate") << 0 << 12.5 << "Taxa de serviço (12.50%)";
        QTest::newRow("value fee") << 1 << 8.0 << "Taxa de serviço";
    }
    void feeCaptionsWriteTheirRate() {
        QFETCH(int, type);
        QFETCH(double, amount);
        QFETCH(QString, caption);
        TableFee fee;
        fee.name = QStringLiteral("Taxa de serviço");
        fee.type = type == 0 ? TableFeeType::percent : TableFeeType::value;
        fee.amount = amount;
        QCOMPARE(TablePaymentRules::feeCaption(fee), caption);
        QCOMPARE(TablePaymentRules::feeAmount(fee, 200), type == 0 ? amount * 2 : amount);
    }

    // The item record counts a line at its unit price and its add-ons, never a removed line.
    void itemRecordsCountWhatTheLinesCost() {
        TableOrderData order;
        auto plain = std::make_shared<TableOrderItem>();
        plain->productId = 7;
        plain->productName = QStringLiteral("Suco");
        plain->quantity = 2;
        plain->price = 8;
        plain->discountedPrice = 0;
        plain->totalAddOnPrice = 3;
        plain->addOnNames = {QStringLiteral("Gelo")};
        auto gone = std::make_shared<TableOrderItem>(*plain);
        gone->removed = true;
        order.items = {plain, gone};
        const QList<Json> records = TablePaymentRules::closingItemRecords(&order);
        QCOMPARE(records.size(), 1);
        QCOMPARE(json::toText(records.first()),
                 QStringLiteral(R"({"product_id":7,"nome":"Suco","quantidade":2,)"
                                R"("preco_unitario":8.0,"subtotal":19.0,"note":null,)"
                                R"("add_on_names":["Gelo"],"variation_names":[]})"));
        QVERIFY(TablePaymentRules::closingItemRecords(nullptr).isEmpty());
    }

    void waitersShareByTheirItemsInOrderOfTheirFirstItem() {
        TableOrderData order;
        const auto line = [](qint64 qty, double price, std::optional<qint64> employee,
                             const char* name) {
            auto item = std::make_shared<TableOrderItem>();
            item->quantity = qty;
            item->price = item->discountedPrice = price;
            item->employeeId = employee;
            if (name) item->employeeName = QString::fromUtf8(name);
            return item;
        };
        order.items = {line(1, 50, 2, "Bia"), line(2, 50, 1, "Ana"), line(1, 30, std::nullopt, ""),
                       line(1, 50, 1, "Ana")};
        const QList<TableWaiterShare> shares = TablePaymentRules::waiterShares(&order);
        QCOMPARE(shares.size(), 2);
        QCOMPARE(shares[0].employeeId, qint64(2));
        QCOMPARE(shares[0].total, 50.0);
        QCOMPARE(shares[1].employeeId, qint64(1));
        QCOMPARE(shares[1].total, 150.0);
        QCOMPARE(TablePaymentRules::employeeNames(&order), std::optional<QString>("Bia, Ana"));
    }

    void theClosingSplitLeavesReversedPaymentsOut() {
        PartialPaymentSummary summary;
        PartialPayment reversed;
        reversed.payment_method = QStringLiteral("digital_payment");
        reversed.amount = 40;
        PartialPayment cash;
        cash.active = true;
        cash.payment_method = QStringLiteral("cash_on_delivery");
        cash.amount = 60;
        summary.payments = {reversed, cash};
        QList<Json> split = TablePaymentRules::paymentSplitOf(&summary);
        QCOMPARE(split.size(), 1);
        QCOMPARE(TablePaymentRules::methodOf(split), QStringLiteral("cash_on_delivery"));
        summary.payments[0].active = true;
        summary.payments[0].split = {
            PartialPaymentSplit{QStringLiteral("pix"), 25, QStringLiteral("sem nota")},
            PartialPaymentSplit{QStringLiteral("card"), 15, std::nullopt}};
        split = TablePaymentRules::paymentSplitOf(&summary);
        Json list = Json::array();
        for (const Json& part : split) list.push_back(part);
        QCOMPARE(json::toText(list), QStringLiteral(R"([{"method":"pix","amount":25.0},)"
                                                    R"({"method":"card","amount":15.0},)"
                                                    R"({"method":"cash_on_delivery",)"
                                                    R"("amount":60.0}])"));
        QCOMPARE(TablePaymentRules::methodOf(split), QStringLiteral("mixed"));
    }

    void walkInTablesAreNamedByTheirOrder() {
        RestaurantTableModel table;
        table.number = 4;
        QCOMPARE(TablePaymentRules::closeTitle(table), QStringLiteral("Fechar Mesa 4?"));
        QCOMPARE(TablePaymentRules::tableCaption(table), QStringLiteral("Mesa 4"));
        table.isAvulso = true;
        table.number = 0;
        QCOMPARE(TablePaymentRules::closeTitle(table), QStringLiteral("Fechar pedido avulso ?"));
        QCOMPARE(TablePaymentRules::tableCaption(table), QStringLiteral("Avulso novo"));
        QCOMPARE(TablePaymentRules::chargeDescription(table, QStringLiteral("Débito")),
                 QStringLiteral("Mesa 0 — Débito"));
        table.orderId = 812;
        QCOMPARE(TablePaymentRules::closeTitle(table),
                 QStringLiteral("Fechar pedido avulso #812?"));
        QCOMPARE(TablePaymentRules::tableCaption(table), QStringLiteral("Avulso #812"));
    }

    void anApprovedChargeNamesItsDetailsWhenThereAreAny() {
        QCOMPARE(TablePaymentRules::approvedChargeText(49.9, QStringLiteral("VISA"),
                                                       QStringLiteral("123")),
                 QStringLiteral("49.90  •  VISA · NSU 123"));
        QCOMPARE(TablePaymentRules::approvedChargeText(49.9, QString(), std::nullopt),
                 QStringLiteral("49.90"));
        QCOMPARE(TablePaymentRules::unitsBadge(1), QStringLiteral("1 item"));
        QCOMPARE(TablePaymentRules::unitsBadge(3), QStringLiteral("3 itens"));
    }
};

}  // namespace TablePaymentRulesTest

QTEST_GUILESS_MAIN(TablePaymentRulesTest::TestTablePaymentRules)
#include "tst_table_payment_rules.moc"
