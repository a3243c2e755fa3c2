/*
 * Checks how an order's payment data is reduced to a key such as "cash" or "crediario", to a
 * display label and to a note about change for cash. The _data slots build PaymentOrderView rows
 * with the helpers offline(), order() and t(), and Qt Test runs the slot of the matching name once
 * per row. The rows vary one source at a time, so a wrong result points to the source that was
 * read too early or too late. One label test uses the translation table behind Messages instead of
 * a lookup passed in, and empties that table when it is done.
 */
#include <QtTest>

#include "util/messages.h"
#include "util/payment_method_resolver.h"

// A test-data column stores its values through the meta-type system, so the type has to be
// declared there. The macro specialises a Qt template and therefore has to stand outside the
// namespace below.
Q_DECLARE_METATYPE(PaymentOrderView)

namespace PaymentMethodResolverTest {

namespace {

using Texts = QList<std::optional<QString>>;

// Without trocoPara the input list stays as the view creates it, which gives the "no input list"
// case. An empty text still builds the list. The amount comes second, so a lookup by position
// instead of by field name would find "sem cebola".
PaymentOfflineView offline(std::optional<QString> id, std::optional<QString> name,
                           std::optional<QString> trocoPara = std::nullopt) {
    PaymentOfflineView view;
    view.methodId = std::move(id);
    view.methodName = std::move(name);
    if (trocoPara) {
        view.input =
            QList<PaymentInputField>{{QStringLiteral("observacao"), QStringLiteral("sem cebola")},
                                     {QStringLiteral("troco_para"), *trocoPara}};
    }
    return view;
}

// The default for payments is an absent list, not an empty one. Label and method have the same
// type, so swapping them in a call compiles and only shows as a wrong key.
PaymentOrderView order(std::optional<PaymentOfflineView> off, std::optional<QString> label,
                       std::optional<QString> method, std::optional<Texts> payments = {}) {
    return PaymentOrderView{std::move(off), std::move(label), std::move(method),
                            std::move(payments)};
}

// The result holds a value even for t(""), so rows can tell an empty text from an absent one,
// which is std::nullopt. Decoding as UTF-8 keeps the accented letters intact.
std::optional<QString> t(const char* s) {
    return QString::fromUtf8(s);
}

}  // namespace

class TestPaymentMethodResolver final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows put a recognised offline payment ahead of the label, and a specific entry of the
    // payments list ahead of the order's own method. A source that matches nothing hands over to a
    // later one.
    void key_data() {
        QTest::addColumn<PaymentOrderView>("order");
        QTest::addColumn<QString>("key");
        // One name serves for the offline payment, the label and the method, because nullopt
        // converts to each of these optional types.
        const std::nullopt_t none = std::nullopt;
        // Offline payments: the id first, then the name.
        QTest::newRow("id wins over name")
            << order(offline(t("2"), t("Dinheiro")), none, none) << "pix";
        QTest::newRow("id 1") << order(offline(t("1"), none), none, none) << "cash";
        QTest::newRow("id 3") << order(offline(t("3"), none), none, none) << "credit";
        QTest::newRow("id 4") << order(offline(t("4"), none), none, none) << "debit";
        // Id 9 stands for no known method, so the name decides. It has to match although the word
        // is accented and follows other words.
        QTest::newRow("name with accents")
            << order(offline(t("9"), t("Cartão de Débito")), none, none) << "debit";
        QTest::newRow("name credito")
            << order(offline(none, t("CRÉDITO parcelado")), none, none) << "credit";
        // An offline name may carry more than the word itself, whereas the label "Pix online"
        // further down is not accepted as pix.
        QTest::newRow("name PIX") << order(offline(none, t("Pix QR")), none, none) << "pix";
        QTest::newRow("unknown offline falls through to the label")
            << order(offline(t("7"), t("Vale")), t("Crediário"), none) << "crediario";
        QTest::newRow("unknown offline, no label: order method")
            << order(offline(t("7"), t("Vale")), none, t("offline_payment")) << "cash";
        // Labels.
        QTest::newRow("label credit card") << order(none, t("Cartão de Crédito"), none) << "credit";
        QTest::newRow("label dinheiro") << order(none, t("Dinheiro"), none) << "cash";
        QTest::newRow("label cash") << order(none, t("CASH"), none) << "cash";
        QTest::newRow("label debito") << order(none, t("Débito"), none) << "debit";
        // "Crediário" and "Crédito" share their first letters once accents are gone, so a match on
        // the stem alone would mix up the two keys.
        QTest::newRow("label crediario") << order(none, t("Crediário"), none) << "crediario";
        QTest::newRow("label pix exactly") << order(none, t("PIX"), none) << "pix";
        // The method leads to a different key on purpose: "cash" shows that the label was passed
        // over.
        QTest::newRow("label containing pix is no label match")
            << order(none, t("Pix online"), t("cash_on_delivery")) << "cash";
        QTest::newRow("label with blanks is not trimmed")
            << order(none, t(" pix"), t("card")) << "card";
        // The specific method from the payments list.
        QTest::newRow("payments: customer credit")
            << order(none, none, none, Texts{t("cash_on_delivery"), t("credit_account")})
            << "crediario";
        // List and order method name the same thing, so the row holds whichever of the two
        // supplies the key.
        QTest::newRow("payments: digital payment only")
            << order(none, none, t("digital_payment"), Texts{t("digital_payment")}) << "pix";
        // The order method says cash, so "debit" can only come from the third entry.
        QTest::newRow("payments: generic ones skipped in any case")
            << order(none, none, t("cash"), Texts{t("CASH"), t("Offline_Payment"), t("debit_card")})
            << "debit";
        // With pix as the order method, "credit" shows that the scan goes on past entries without
        // text.
        QTest::newRow("payments: absent and empty entries skipped")
            << order(none, none, t("pix"), Texts{std::nullopt, t(""), t("credit_card")})
            << "credit";
        QTest::newRow("payments: only generic, order method used")
            << order(none, none, t("cash_on_delivery"), Texts{t("cash")}) << "cash";
        // The order's payment method.
        QTest::newRow("crediario before credit")
            << order(none, none, t("crediario_credit")) << "crediario";
        // Methods that contain two keywords fix the order of the checks. Testing credit before pix
        // would turn "pix_credit" into "credit".
        QTest::newRow("pix before credit") << order(none, none, t("pix_credit")) << "pix";
        QTest::newRow("credit before debit") << order(none, none, t("credit_debit")) << "credit";
        QTest::newRow("offline is cash") << order(none, none, t("offline_payment")) << "cash";
        QTest::newRow("online is pix") << order(none, none, t("online_gateway")) << "pix";
        // Case and accents are folded but the underscore stays, so the result can serve as a
        // translation key.
        QTest::newRow("unknown kept normalised")
            << order(none, none, t("Vale_Refeição")) << "vale_refeicao";
        QTest::newRow("nothing at all") << order(none, none, none) << "";
    }
    void key() {
        // QFETCH names the local after its column, so from here on `order` hides the helper
        // function and `key` hides this slot.
        QFETCH(PaymentOrderView, order);
        QFETCH(QString, key);
        QCOMPARE(PaymentMethodResolver::key(order), key);
    }

    // Known keys are expected with a fixed text. Brackets around a result mean that it went
    // through the lookup which label() passes in.
    void label_data() {
        QTest::addColumn<PaymentOrderView>("order");
        QTest::addColumn<QString>("label");
        const std::nullopt_t none = std::nullopt;
        QTest::newRow("cash") << order(offline(t("1"), none), none, none) << "Dinheiro";
        QTest::newRow("pix") << order(none, none, t("digital_payment")) << "PIX";
        QTest::newRow("credit") << order(none, none, t("credit_card")) << "Cartão de crédito";
        QTest::newRow("debit") << order(none, none, t("debit_card")) << "Cartão de débito";
        QTest::newRow("crediario") << order(none, none, t("credit_account")) << "Crediário";
        QTest::newRow("other: translated order method")
            << order(none, none, t("vale_refeicao")) << "[vale_refeicao]";
        // An absent method still reaches the lookup, as an empty key.
        QTest::newRow("other: no method") << order(none, none, none) << "[]";
    }
    void label() {
        QFETCH(PaymentOrderView, order);
        QFETCH(QString, label);
        const auto translate = [](const QString& key) {
            return QLatin1Char('[') + key + QLatin1Char(']');
        };
        QCOMPARE(PaymentMethodResolver::label(order, translate), label);
    }

    // Without a lookup of its own the label comes from the program's translation table.
    void labelFromTheProgramsTable() {
        // The table is filed under the same locale that is made current below; with two different
        // ones the lookup would miss the entry.
        const AppLocale locale = Messages::fallbackLocale();
        Messages::install(
            {{locale.key(), {{QStringLiteral("vale_refeicao"), QStringLiteral("Vale-refeição")}}}});
        Messages::setLocale(locale);
        QCOMPARE(
            PaymentMethodResolver::label(order(std::nullopt, std::nullopt, t("vale_refeicao"))),
            QStringLiteral("Vale-refeição"));
        // A key the table lacks is shown as the key.
        QCOMPARE(PaymentMethodResolver::label(order(std::nullopt, std::nullopt, t("ticket"))),
                 QStringLiteral("ticket"));
        // Slots that run later must not find this entry.
        Messages::install({});
    }

    // A note needs three things: a cash payment, an offline payment and a non-empty amount. The
    // optional column keeps "no note" apart from an empty note.
    void changeInfo_data() {
        QTest::addColumn<PaymentOrderView>("order");
        QTest::addColumn<std::optional<QString>>("note");
        const std::nullopt_t none = std::nullopt;
        QTest::newRow("whole number")
            << order(offline(t("1"), none, t("50")), none, none) << t("Troco para R$ 50,00");
        // The comma is read as the decimal separator and the amount is filled up to two places:
        // "50,5" becomes 50,50.
        QTest::newRow("comma decimal")
            << order(offline(t("1"), none, t("50,5")), none, none) << t("Troco para R$ 50,50");
        QTest::newRow("word kept as typed")
            << order(offline(t("1"), none, t("cinquenta")), none, none)
            << t("Troco para R$ cinquenta");
        QTest::newRow("grouped text is no number")
            << order(offline(t("1"), none, t("1.000,00")), none, none)
            << t("Troco para R$ 1.000,00");
        // Id 2 is pix, so the amount is ignored even though it is present.
        QTest::newRow("not cash") << order(offline(t("2"), none, t("50")), none, none)
                                  << std::optional<QString>();
        QTest::newRow("empty value")
            << order(offline(t("1"), none, t("")), none, none) << std::optional<QString>();
        QTest::newRow("no input list")
            << order(offline(t("1"), none), none, none) << std::optional<QString>();
        // The key is cash here too, but without an offline payment there are no input fields to
        // take an amount from.
        QTest::newRow("cash without offline payment")
            << order(none, none, t("cash_on_delivery")) << std::optional<QString>();
    }
    void changeInfo() {
        QFETCH(PaymentOrderView, order);
        QFETCH(std::optional<QString>, note);
        QCOMPARE(PaymentMethodResolver::changeInfo(order), note);
    }

    // Only the first "troco_para" field counts, and only when it holds something.
    void inputValue() {
        PaymentOfflineView view;
        QVERIFY(!view.inputValue());
        view.input = QList<PaymentInputField>{{t("troco_para"), t("")}, {t("troco_para"), t("20")}};
        QVERIFY(!view.inputValue());
        view.input = QList<PaymentInputField>{
            {t("nome"), t("x")}, {t("troco_para"), t("20")}, {t("troco_para"), t("30")}};
        QCOMPARE(view.inputValue(), t("20"));
    }

    // É and À lose their accents, while Ñ and å keep their marks and are at most lower-cased.
    // Outer blanks stay, in line with the key row where " pix" is no match.
    void normalizeFoldsOnlyItsOwnLetters() {
        QCOMPARE(PaymentMethodResolver::_normalize(QStringLiteral("CRÉDITO À Vista")),
                 QStringLiteral("credito a vista"));
        QCOMPARE(PaymentMethodResolver::_normalize(QStringLiteral(" Ñ å ")),
                 QStringLiteral(" ñ å "));
    }
};

}  // namespace PaymentMethodResolverTest

QTEST_GUILESS_MAIN(PaymentMethodResolverTest::TestPaymentMethodResolver)
#include "tst_payment_method_resolver.moc"
