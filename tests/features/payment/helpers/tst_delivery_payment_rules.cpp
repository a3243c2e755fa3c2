/*
 * Checks the payment rules as plain functions: a label or an amount goes in, and a kind, a number
 * of cents, a text or a whole finalisation plan comes out. The larger cases are tables, where a
 * slot ending in _data fills the rows and the slot of the same name runs once for each. The one
 * thing the cases share is the splash configuration, installed before each run and removed after
 * it, which sets how money is written.
 */
#include <QtTest>

#include "features/order/domain/models/order_model.h"
#include "features/payment/helpers/delivery_payment_rules.h"
#include "support/splash_config_fixture.h"
#include "support/test_metatypes.h"
#include "util/json.h"
#include "util/money_input_formatter.h"

// QtTest keeps its columns in QVariant, which needs the list type declared as a metatype. The
// macro has to stand outside any namespace, so it comes before the test's own.
Q_DECLARE_METATYPE(QList<DeliveryPayLine>)

namespace DeliveryPaymentRulesTest {

namespace {

using Lines = QList<DeliveryPayLine>;

// Cash is the method that can give change: in the plans below an excess is taken off these shares
// and no others.
DeliveryPayLine cash(double amount) {
    return {QStringLiteral("Dinheiro"), QStringLiteral("cash_on_delivery"), amount};
}
DeliveryPayLine pix(double amount) {
    return {QStringLiteral("Pix"), QStringLiteral("digital_payment"), amount};
}
// Shares its method with pix(), so the label is all that tells a card, a voucher or a house
// account from PIX.
DeliveryPayLine card(const char* label, double amount) {
    return {QString::fromUtf8(label), QStringLiteral("digital_payment"), amount};
}

// Turns the list into one JSON array so that a whole split, order included, is compared with a
// row's expected value in a single step.
Json splitOf(const QList<Json>& split) {
    Json out = Json::array();
    for (const Json& entry : split) out.push_back(entry);
    return out;
}

}  // namespace

// What the delivery payment sheet works out with no state: the labels' kinds, the cents, the
// amount mask, and what a finalisation sends for a set of entries.
class TestDeliveryPaymentRules final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { installSplashConfig(moneyConfig(QStringLiteral("R$"), std::nullopt, 2)); }
    void cleanup() { Get::reset(); }

    void labelsTellTheKind_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("normalized");
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<int>("tipo");
        // The type is 3 for debit and 2 in the other rows, cash and PIX included.
        QTest::newRow("cash") << "Dinheiro"
                              << "dinheiro"
                              << "dinheiro" << 2;
        QTest::newRow("pix") << "Pix"
                             << "pix"
                             << "pix" << 2;
        QTest::newRow("credit") << "Crédito"
                                << "credito"
                                << "credito" << 2;
        QTest::newRow("credit card") << "Cartão Crédito"
                                     << "credito"
                                     << "credito" << 2;
        QTest::newRow("debit") << "Débito"
                               << "debito"
                               << "debito" << 3;
        QTest::newRow("debit card") << "Cartão Débito"
                                    << "debito"
                                    << "debito" << 3;
        QTest::newRow("house account") << "Crediário"
                                       << "crediario"
                                       << "crediario" << 2;
        // "Crediário" holds no "crédito": it is not a credit card.
        QTest::newRow("voucher") << "Vale Alimentação" << QString() << "vale" << 2;
        // Neither the missing accent nor the capitals change the kind, so "CREDITO" and "Crédito"
        // end at the same key.
        QTest::newRow("unaccented") << "CREDITO"
                                    << "credito"
                                    << "credito" << 2;
    }
    void labelsTellTheKind() {
        QFETCH(QString, label);
        QFETCH(QString, normalized);
        QFETCH(QString, caixa);
        QFETCH(int, tipo);
        // value_or() would let a missing key pass for an empty one, so the next check compares
        // has_value() on its own.
        QCOMPARE(DeliveryPaymentRules::normalizeEntryLabel(label).value_or(QString()), normalized);
        QCOMPARE(DeliveryPaymentRules::normalizeEntryLabel(label).has_value(),
                 !normalized.isNull());
        // The method passed is digital_payment for each row, yet "Dinheiro" still gives dinheiro:
        // a label that is recognised decides, not the method.
        QCOMPARE(DeliveryPaymentRules::caixaKey(label, QStringLiteral("digital_payment")), caixa);
        QCOMPARE(DeliveryPaymentRules::tipoPagamento(label), tipo);
    }

    void prefillFollowsThePaymentKind() {
        // The short name "cash" prefills the same entry as the order's cash_on_delivery.
        QCOMPARE(DeliveryPaymentRules::prefillKind(QStringLiteral("cash"))->label,
                 QStringLiteral("Dinheiro"));
        QCOMPARE(DeliveryPaymentRules::prefillKind(QStringLiteral("cash"))->method,
                 QStringLiteral("cash_on_delivery"));
        QCOMPARE(DeliveryPaymentRules::prefillKind(QStringLiteral("credit"))->label,
                 QStringLiteral("Cartão Crédito"));
        QCOMPARE(DeliveryPaymentRules::prefillKind(QStringLiteral("debit"))->label,
                 QStringLiteral("Cartão Débito"));
        // The prefilled house account is dark orange, the button's red.
        QVERIFY(DeliveryPaymentRules::prefillKind(QStringLiteral("crediario"))->color !=
                DeliveryPaymentRules::crediario().color);
        // An unknown or null kind gives no entry, which leaves the sheet to start empty.
        QVERIFY(!DeliveryPaymentRules::prefillKind(QStringLiteral("wallet")));
        QVERIFY(!DeliveryPaymentRules::prefillKind(QString()));
    }

    void centsOfAnAmount_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<qint64>("cents");
        // 12.345 is 1234.5 cents, and the half goes up to 1235.
        QTest::newRow("12.345 rounds up") << 12.345 << qint64(1235);
        QTest::newRow("80.004") << 80.004 << qint64(8000);
        QTest::newRow("30 + 50") << 30.0 + 50.0 << qint64(8000);
        // The sum is slightly above 0.3 as a double; rounding to whole cents brings it to exactly
        // 30.
        QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << qint64(30);
        QTest::newRow("zero") << 0.0 << qint64(0);
    }
    void centsOfAnAmount() {
        QFETCH(double, amount);
        QFETCH(qint64, cents);
        QCOMPARE(DeliveryPaymentRules::toCents(amount), cents);
    }

    void theButtonRuleCountsCents() {
        // 80.004 is 8000 cents: 80,00 paid is enough.
        QVERIFY(DeliveryPaymentRules::canFinalize(80.0, 80.004));
        QVERIFY(!DeliveryPaymentRules::canFinalize(79.99, 80.0));
        // Nothing to pay still needs something paid.
        QVERIFY(!DeliveryPaymentRules::canFinalize(0, 0));
        QVERIFY(DeliveryPaymentRules::canFinalize(0.01, 0));
        // remaining() works on the plain doubles and leaves about 0.004 here, although
        // canFinalize() accepts the same figures. Comparing it with 0 is therefore no way to
        // decide whether an order is paid.
        QCOMPARE(DeliveryPaymentRules::remaining(80.0, 80.004) > 0, true);
        QVERIFY(DeliveryPaymentRules::remaining(80.0, 80.004) < 0.005);
        // An overpayment does not turn into a negative remainder, and a payment still short does
        // not turn into negative change: each figure stops at 0.
        QCOMPARE(DeliveryPaymentRules::remaining(100, 80), 0.0);
        QCOMPARE(DeliveryPaymentRules::changeShown(100, 80), 20.0);
        QCOMPARE(DeliveryPaymentRules::changeShown(50, 80), 0.0);
    }

    void amountTexts_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousands unmarked") << 1234.5 << "1234,50";
        QTest::newRow("cents") << 0.05 << "0,05";
        // A zero or negative amount leaves the field blank instead of showing 0,00.
        QTest::newRow("zero is empty") << 0.0 << "";
        QTest::newRow("negative is empty") << -3.0 << "";
    }
    void amountTexts() {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(DeliveryPaymentRules::amountText(amount), text);
    }

    // The amount fields' nine-digit mask, and both forms read back.
    void theCurrencyMask_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Typed digits are read as cents, so a single 5 is five cents.
        QTest::newRow("5") << "5"
                           << "0,05";
        QTest::newRow("12345") << "12345"
                               << "123,45";
        QTest::newRow("123456789") << "123456789"
                                   << "1.234.567,89";
        // The marks are dropped first, leaving 1234567890; the digit past the ninth is cut and
        // 123456789 is written out again.
        QTest::newRow("a tenth digit") << "1.234.567,890"
                                       << "1.234.567,89";
        QTest::newRow("the largest") << "9.999.999,999"
                                     << "9.999.999,99";
        // Text without a digit gives an empty field, not 0,00.
        QTest::newRow("no digits") << "R$ ,"
                                   << "";
        // The digits 0056 are 56 cents, so the zeros in front disappear as more is typed.
        QTest::newRow("a digit after 0,05") << "0,056"
                                            << "0,56";
        // A prefilled 1234,50 with a 5 typed after it holds the digits 1234505, which read as
        // cents give 12.345,05. The text without thousands marks thus joins the masked form at the
        // first key press.
        QTest::newRow("the first text typed into") << "1234,505"
                                                   << "12.345,05";
    }
    void theCurrencyMask() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const MoneyInputFormatter mask(MoneyInputFormatter::kPaymentDigits);
        // One edit step from an empty field to the typed text, with the caret at its end.
        const EditValue after = mask.editStep({}, EditValue::caretAtEnd(typed));
        QCOMPARE(after.text, shown);
        // The caret has to follow the rewritten text to its end. Equal start and end mean nothing
        // is selected, so the next digit does not overwrite the amount.
        QCOMPARE(after.selectionStart, int(shown.size()));
        QCOMPARE(after.selectionEnd, int(shown.size()));
    }
    // Entries hold either the prefilled form or the masked one, and both have to give the same
    // number: dots are thousands marks and the comma starts the cents.
    void bothTextFormsRead_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("amount");
        QTest::newRow("first text") << "1234,50" << 1234.5;
        QTest::newRow("masked") << "1.234,50" << 1234.5;
        QTest::newRow("empty") << "" << 0.0;
        // Text that is not a number counts as 0 and raises no error, the same as an emptied field.
        QTest::newRow("not a number") << "abc" << 0.0;
    }
    void bothTextFormsRead() {
        QFETCH(QString, text);
        QFETCH(double, amount);
        QCOMPARE(DeliveryPaymentRules::readAmount(text), amount);
    }

    void theItemsChip() {
        // The first argument is the number shown and the second picks the word, so 3 with 1 reads
        // "3 item". A second argument of 0 takes the plural.
        QCOMPARE(DeliveryPaymentRules::unitsChip(3, 1), QStringLiteral("3 item"));
        QCOMPARE(DeliveryPaymentRules::unitsChip(3, 2), QStringLiteral("3 itens"));
        QCOMPARE(DeliveryPaymentRules::unitsChip(1, 0), QStringLiteral("1 itens"));
    }

    void theOrdersFigures() {
        const OrderModel order = OrderModel::fromJson(Json{{"id", 1520},
                                                           {"order_amount", 87.5},
                                                           {"coupon_discount_amount", 5},
                                                           {"restaurant_discount_amount", 2.5},
                                                           {"total_tax_amount", 3},
                                                           {"delivery_charge", 7}});
        QCOMPARE(DeliveryPaymentRules::orderTotal(order), 87.5);
        // The coupon's 5 and the restaurant's 2.5 add up to 7.5.
        QCOMPARE(DeliveryPaymentRules::discount(order), 7.5);
        // Works back from the total: the discount is added again, then tax and delivery are taken
        // off, 87.5 + 7.5 - 3 - 7 = 85.
        QCOMPARE(DeliveryPaymentRules::subtotal(order), 87.5 + 7.5 - 3 - 7);
        // An order that carries no amount counts as 0.
        QCOMPARE(DeliveryPaymentRules::orderTotal(OrderModel::withId(3)), 0.0);
    }

    // The finalisations of a total of 80: what each set of entries sends.
    void theFinalisationTable_data() {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("label");
        QTest::addColumn<Json>("split");
        QTest::addColumn<Json>("caixa");
        QTest::addColumn<double>("troco");
        QTest::addColumn<bool>("excess");
        // Builds one share in the form both splits use, so a row can be read as method and amount
        // pairs.
        const auto s = [](const char* method, double amount) {
            return Json{{"method", method}, {"amount", amount}};
        };
        // 100 in cash against 80: the share is booked as 80 and the 20 goes to troco, so nothing
        // is left in excess.
        QTest::newRow("cash over") << Lines{cash(100)} << "cash_on_delivery"
                                   << "dinheiro" << Json::array({s("cash_on_delivery", 80)})
                                   << Json::array({s("dinheiro", 80)}) << 20.0 << false;
        // Together 100 is paid, and the 20 too much comes off the cash, not off the last entry: 50
        // becomes 30 and the PIX stays at 50.
        QTest::newRow("cash then pix")
            << Lines{cash(50), pix(50)} << "mixed"
            << "dinheiro" << Json::array({s("cash_on_delivery", 30), s("digital_payment", 50)})
            << Json::array({s("dinheiro", 30), s("pix", 50)}) << 20.0 << false;
        // The 20 of change uses up the whole cash share, which then drops out. One share is left,
        // so the method is not mixed and the label is pix.
        QTest::newRow("pix then cash") << Lines{pix(80), cash(20)} << "digital_payment"
                                       << "pix" << Json::array({s("digital_payment", 80)})
                                       << Json::array({s("pix", 80)}) << 20.0 << false;
        // With two cash entries the change comes off the later one, so the first keeps 50 and the
        // second falls to 30. Two shares count as mixed even when their method is the same.
        QTest::newRow("two cash") << Lines{cash(50), cash(50)} << "mixed"
                                  << "dinheiro"
                                  << Json::array(
                                         {s("cash_on_delivery", 50), s("cash_on_delivery", 30)})
                                  << Json::array({s("dinheiro", 50), s("dinheiro", 30)}) << 20.0
                                  << false;
        QTest::newRow("cash and card")
            << Lines{cash(10), card("Crédito", 75)} << "mixed"
            << "dinheiro" << Json::array({s("cash_on_delivery", 5), s("digital_payment", 75)})
            << Json::array({s("dinheiro", 5), s("credito", 75)}) << 5.0 << false;
        // There is no cash to take the 20 from, so the card keeps its 100, troco stays 0 and the
        // excess flag is set. The model refuses such a set of entries.
        QTest::newRow("card over") << Lines{card("Crédito", 100)} << "digital_payment"
                                   << "credito" << Json::array({s("digital_payment", 100)})
                                   << Json::array({s("credito", 100)}) << 0.0 << true;
        QTest::newRow("pix over") << Lines{pix(100)} << "digital_payment"
                                  << "pix" << Json::array({s("digital_payment", 100)})
                                  << Json::array({s("pix", 100)}) << 0.0 << true;
        // A voucher has no normalised label, so the payment label is missing, while the register
        // still books it under vale.
        QTest::newRow("voucher alone") << Lines{card("Vale Alimentação", 80)} << "digital_payment"
                                       << QString() << Json::array({s("digital_payment", 80)})
                                       << Json::array({s("vale", 80)}) << 0.0 << false;
        // A card share of a mixed split is booked as a card, not under the first label.
        QTest::newRow("debit and house account")
            << Lines{card("Cartão Débito", 30), card("Crediário", 50)} << "mixed"
            << "debito" << Json::array({s("digital_payment", 30), s("digital_payment", 50)})
            << Json::array({s("debito", 30), s("crediario", 50)}) << 0.0 << false;
        // An entry with amount 0 is dropped before the rest is worked out. The label therefore
        // comes from the PIX entry, and one share alone is not mixed.
        QTest::newRow("an emptied voucher first")
            << Lines{card("Vale Alimentação", 0), pix(80)} << "digital_payment"
            << "pix" << Json::array({s("digital_payment", 80)}) << Json::array({s("pix", 80)})
            << 0.0 << false;
    }
    void theFinalisationTable() {
        QFETCH(Lines, lines);
        QFETCH(QString, method);
        QFETCH(QString, label);
        QFETCH(Json, split);
        QFETCH(Json, caixa);
        QFETCH(double, troco);
        QFETCH(bool, excess);
        // The total is the same 80 for each row; the amounts in the table make sense only against
        // it.
        const DeliveryFinalizePlan plan = DeliveryPaymentRules::plan(lines, 80);
        QCOMPARE(plan.paymentMethod, method);
        // A row with a null label expects no label at all, so the value and its presence are
        // compared separately.
        QCOMPARE(plan.paymentLabel.value_or(QString()), label);
        QCOMPARE(plan.paymentLabel.has_value(), !label.isNull());
        QCOMPARE(splitOf(plan.paymentSplit), split);
        QCOMPARE(splitOf(plan.caixaSplit), caixa);
        QCOMPARE(plan.troco, troco);
        QCOMPARE(plan.excessLeft, excess);
    }

    void theConfirmationText() {
        // Change of 20 brings in the lines for the amount received and the change. Amounts here
        // have a decimal point, as the configured money style writes them, unlike the comma in the
        // entry fields.
        QCOMPARE(DeliveryPaymentRules::confirmationText(80, 100, 20),
                 QStringLiteral("Total do pedido: R$ 80.00\nRecebido: R$ 100.00\nTroco: R$ 20.00\n"
                                "O pedido será marcado como Finalizado e sairá da lista de "
                                "ativos."));
        // With no change both lines are left out, since the amount received would only repeat the
        // total.
        QCOMPARE(DeliveryPaymentRules::confirmationText(80, 80, 0),
                 QStringLiteral("Total do pedido: R$ 80.00\nO pedido será marcado como "
                                "Finalizado e sairá da lista de ativos."));
    }

    void whatTheTerminalShows() {
        // The same text serves the charge on the terminal and the pre-sale, so a change here also
        // shows in the request bodies that the model's test compares.
        QCOMPARE(DeliveryPaymentRules::chargeDescription(1520, QStringLiteral("Crédito")),
                 QStringLiteral("Pedido #1520 — Crédito"));
    }
};

}  // namespace DeliveryPaymentRulesTest

// Needs no GUI application, since the rules are plain functions. The .moc include belongs after
// the class, which is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(DeliveryPaymentRulesTest::TestDeliveryPaymentRules)
#include "tst_delivery_payment_rules.moc"
