/*
 * Reads wallet records from JSON, writes them back, and checks the rules that turn them into
 * buttons, request bodies and list rows. Most checks are tables: a slot ending in _data fills the
 * rows, and the slot of the same name runs once for each row and picks the columns up with QFETCH.
 * The column names in the two must therefore match exactly, and so must their types. Expected user
 * texts are looked up through the same Messages and PriceConverter calls, so rewording a message
 * does not break a row.
 */
#include <QtTest>

#include "common/models/config_model.h"
#include "features/payment/domain/models/wallet_payment_model.h"
#include "features/payment/domain/models/widthdrow_method_model.h"
#include "features/payment/domain/models/withdraw_model.h"
#include "features/payment/helpers/wallet_rules.h"
#include "features/profile/domain/models/profile_model.h"
#include "helper/text/price_converter.h"
#include "support/program_assets.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"

// Lets the list travel in a QVariant as a test column. The macro specialises a template of Qt's
// own, so it has to stand outside every namespace and before the first addColumn that uses the
// type.
Q_DECLARE_METATYPE(QList<MethodFields>)

namespace WalletRecordsTest {

namespace {

// Plain texts of one method field, with the optionals already resolved. The required flag is not
// carried, so the comparisons built on this cover type, name and placeholder.
struct Field {
    QString type;
    QString name;
    QString hint;
};

// An unset list and an empty one both come out empty here, which is why callers check has_value
// separately. An unset text becomes "-", so it stays distinct from a text that is present but
// empty.
QList<Field> fieldsOf(const std::optional<QList<MethodFields>>& fields) {
    QList<Field> out;
    for (const MethodFields& f : fields.value_or(QList<MethodFields>()))
        out.append(
            {f.inputType.value_or("-"), f.inputName.value_or("-"), f.placeholder.value_or("-")});
    return out;
}

// One line for the whole list, such as "phone|-|Telefone, email|-|E-mail", so a failed comparison
// prints everything at once. An empty list gives an empty text.
QString describe(const QList<Field>& fields) {
    QStringList parts;
    for (const Field& f : fields) parts.append(f.type + "|" + f.name + "|" + f.hint);
    return parts.join(", ");
}

// The placeholder stays unset. Names and types are read as Latin-1, so keep them to plain ASCII.
MethodFields field(const char* name, qint64 required, const char* type = "string") {
    MethodFields f;
    f.inputName = QString::fromLatin1(name);
    f.inputType = QString::fromLatin1(type);
    f.isRequired = required;
    return f;
}

ProfileModel figures(double balance, double cash) {
    ProfileModel p;
    p.balance = balance;
    p.cashInHands = cash;
    return p;
}

}  // namespace

// The wallet's records and the rules its screens apply, without a window.
class TestWalletRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ProgramAssets::installTexts(); }

    // hasList tells a missing list from an empty one, a difference the fields column cannot show
    // because both describe as "".
    void methodFieldsAreReadInEitherShape_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("hasList");
        QTest::addColumn<QString>("fields");
        QTest::newRow("absent") << R"({"id": 1})" << false << "";
        QTest::newRow("null") << R"({"id": 1, "method_fields": null})" << false << "";
        // A value of the wrong shape, object or bare text, still counts as a list that was sent:
        // it is present with nothing in it.
        QTest::newRow("an object") << R"({"method_fields": {"input_type": "phone"}})" << true << "";
        QTest::newRow("a text") << R"({"method_fields": "phone"})" << true << "";
        QTest::newRow("empty list") << R"({"method_fields": []})" << true << "";
        // Flat texts are taken two at a time as type and placeholder, and the name stays unset.
        // "email" has no partner here, so one field comes out of three texts.
        QTest::newRow("flat pairs, odd last ignored")
            << R"({"method_fields": ["phone", "Telefone", "email"]})" << true << "phone|-|Telefone";
        QTest::newRow("flat two pairs")
            << R"({"method_fields": ["phone", "Telefone", "email", "E-mail"]})" << true
            << "phone|-|Telefone, email|-|E-mail";
        // One object in the array selects the other shape: 7 and "x" are dropped, and the second
        // object lacks a placeholder, hence its closing "-".
        QTest::newRow("objects only, others skipped")
            << R"({"method_fields": [{"input_type": "number", "input_name": "account_no",
                  "placeholder": "Conta", "is_required": 1}, 7, "x",
                 {"input_type": "date", "input_name": "day"}]})"
            << true << "number|account_no|Conta, date|day|-";
    }
    void methodFieldsAreReadInEitherShape() {
        QFETCH(QString, method);
        QFETCH(bool, hasList);
        QFETCH(QString, fields);
        // The parse result is dereferenced unchecked, so the method column must hold valid JSON in
        // each row.
        const WidthDrawMethodModel model =
            WidthDrawMethodModel::fromJson(*json::parse(method.toStdString()));
        QCOMPARE(model.methodFields.has_value(), hasList);
        QCOMPARE(describe(fieldsOf(model.methodFields)), fields);
        // Written back only when there is a list.
        QCOMPARE(model.toJson().contains("method_fields"), hasList);
    }

    void recordsWriteTheirKeysInOrder() {
        const Json request = *json::parse(R"({"id": 4, "amount": 150.5, "status": "Approved",
            "bank_name": "Itaú", "requested_at": "2024-05-02 10:00:00"})");
        // Comparing the written text makes key order part of the check. updated_at is absent from
        // the input yet appears as null in third place, so the order is the model's own and not
        // that of the request.
        QCOMPARE(json::toText(WithdrawModel::fromJson(request).toJson()),
                 QStringLiteral(R"({"id":4,"amount":150.5,"updated_at":null,"status":"Approved",)"
                                R"("bank_name":"Itaú","requested_at":"2024-05-02 10:00:00"})"));
        const Json payments = *json::parse(R"({"total_size": 1, "limit": 25, "offset": 1,
            "transactions": [{"id": 9, "amount": 20, "method": "digital_payment"}]})");
        const WalletPaymentModel model = WalletPaymentModel::fromJson(payments);
        QCOMPARE(model.transactions->size(), 1);
        const Json written = model.transactions->first().toJson();
        // Three keys were read and fourteen are written, so unset members are written too. The
        // size, the first key and the last one pin the record without listing it whole.
        QCOMPARE(written.size(), std::size_t(14));
        QCOMPARE(written.begin().key(), std::string("id"));
        QCOMPARE(std::prev(written.end()).key(), std::string("payment_time"));
        // Without a "transactions" key the list stays unset instead of becoming empty.
        QVERIFY(!WalletPaymentModel::fromJson(Json::object()).transactions);
    }

    void theButtonsFollowTheFigures_data() {
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("cash");
        QTest::addColumn<QString>("payout");
        QTest::addColumn<bool>("withdraw");
        QTest::addColumn<bool>("payNow");
        QTest::newRow("B 100 C 40 manual") << 100.0 << 40.0 << "manual" << true << false;
        // Automated payout takes the withdraw button away without putting pay-now in its place.
        QTest::newRow("B 100 C 40 automated") << 100.0 << 40.0 << "automated" << false << false;
        QTest::newRow("B 40 C 100") << 40.0 << 100.0 << "manual" << false << true;
        QTest::newRow("equal figures") << 70.0 << 70.0 << "manual" << false << false;
        QTest::newRow("nothing at all") << 0.0 << 0.0 << "manual" << false << false;
        // The two figures are compared with each other, not with zero: cash of -5 is above a
        // balance of -10, so pay-now shows.
        QTest::newRow("a debt in cash") << -10.0 << -5.0 << "manual" << false << true;
    }
    void theButtonsFollowTheFigures() {
        QFETCH(double, balance);
        QFETCH(double, cash);
        QFETCH(QString, payout);
        QFETCH(bool, withdraw);
        QFETCH(bool, payNow);
        ConfigModel config;
        config.disbursementType = payout;
        const WalletRules::Buttons shown = WalletRules::buttons(figures(balance, cash), &config);
        QCOMPARE(shown.withdraw, withdraw);
        QCOMPARE(shown.payNow, payNow);
        QVERIFY(!(shown.withdraw && shown.payNow));
    }

    // The outcome travels as an int, which needs no metatype declaration. The slot always pays
    // 100, so the minimum column is to be read against that figure.
    void aTapOnPayNowFollowsTheConfiguration_data() {
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("gateway");
        QTest::addColumn<bool>("digital");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<int>("outcome");
        using P = WalletRules::PayNow;
        // The flag wins over everything else: there is no gateway, digital payment is off and 500
        // exceeds the 100 due, yet the sheet opens.
        QTest::newRow("flag on") << true << false << false << 500.0 << int(P::openSheet);
        // This row and the next each lack one half: a gateway and digital payment are both needed.
        QTest::newRow("no gateway") << false << false << true << 0.0 << int(P::noPaymentOptions);
        QTest::newRow("digital off") << false << true << false << 0.0 << int(P::noPaymentOptions);
        QTest::newRow("minimum 150") << false << true << true << 150.0 << int(P::belowMinimum);
        QTest::newRow("minimum 50") << false << true << true << 50.0 << int(P::nothing);
        // Exactly the minimum is enough; only an amount under it is refused.
        QTest::newRow("minimum 100, equal") << false << true << true << 100.0 << int(P::nothing);
    }
    void aTapOnPayNowFollowsTheConfiguration() {
        QFETCH(bool, flag);
        QFETCH(bool, gateway);
        QFETCH(bool, digital);
        QFETCH(double, minimum);
        QFETCH(int, outcome);
        ConfigModel config;
        if (gateway) {
            PaymentBody body;
            body.gateway = QStringLiteral("mercadopago");
            config.activePaymentMethodList = QList<PaymentBody>{body};
        }
        config.digitalPayment = digital;
        config.minAmountToPayRestaurant = minimum;
        const WalletRules::PayNow got = WalletRules::payNow(flag, 100, &config);
        QCOMPARE(int(got), outcome);
        // The expected text names 150, the minimum of the one row that gets here. Another row
        // below its minimum would need its own figure.
        if (got == WalletRules::PayNow::belowMinimum)
            QCOMPARE(WalletRules::payNowMessage(got, &config),
                     Messages::text("you_do_not_have_sufficient_balance_to_pay_the_minimum_"
                                    "payable_balance_is") +
                         " " + PriceConverter::convertPrice(150));
        // No configuration at all is answered like one without payment options.
        QCOMPARE(int(WalletRules::payNow(false, 100, nullptr)),
                 int(WalletRules::PayNow::noPaymentOptions));
    }

    void theWithdrawBodyKeepsTheOrderOfItsKeys_data() {
        QTest::addColumn<QList<MethodFields>>("fields");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("body");
        const QList<MethodFields> bank{field("bank_name", 1), field("account_no", 1, "number"),
                                       field("note", 0)};
        // The id is a number but is written as the text "7". The optional note stays in the body
        // as an empty text, and account_no stays text although its type is number.
        QTest::newRow("trimmed, in order")
            << bank << QStringList{" Itaú ", "123", ""} << " 250 "
            << ""
            << R"({"id":"7","amount":"250","bank_name":"Itaú","account_no":"123","note":""})";
        // The third field overwrites "1" with "3", but the key keeps its first place, ahead of
        // bank.
        QTest::newRow("a later equal name replaces in place")
            << QList<MethodFields>{field("account", 0), field("bank", 0), field("account", 0)}
            << QStringList{"1", "2", "3"} << "10"
            << ""
            << R"({"id":"7","amount":"10","account":"3","bank":"2"})";
        // Fields are written after id and amount, so an equal name overwrites the typed amount of
        // 10.
        QTest::newRow("a field named amount replaces the amount")
            << QList<MethodFields>{field("amount", 0)} << QStringList{"99"} << "10"
            << ""
            << R"({"id":"7","amount":"99"})";
        QTest::newRow("no fields") << QList<MethodFields>{} << QStringList{} << "42"
                                   << ""
                                   << R"({"id":"7","amount":"42"})";
        QTest::newRow("a required field of blanks")
            << bank << QStringList{"   ", "123", ""} << "250"
            << "required_fields_can_not_be_empty"
            << "";
        // Both faults are present, and the required field is reported first.
        QTest::newRow("a required field empty before an empty amount")
            << bank << QStringList{"Itaú", "", ""} << ""
            << "required_fields_can_not_be_empty"
            << "";
        QTest::newRow("an empty amount") << bank << QStringList{"Itaú", "1", ""} << "  "
                                         << "enter_amount"
                                         << "";
    }
    void theWithdrawBodyKeepsTheOrderOfItsKeys() {
        QFETCH(QList<MethodFields>, fields);
        QFETCH(QStringList, texts);
        QFETCH(QString, amount);
        QFETCH(QString, error);
        QFETCH(QString, body);
        WidthDrawMethodModel method;
        method.id = 7;
        // Texts belong to fields by position, so both lists need the same length and order.
        const WalletRules::WithdrawBody built =
            WalletRules::withdrawBody(method, fields, texts, amount);
        QCOMPARE(built.errorKey, error);
        // A refused row is judged by its error key alone; its body column is only a filler.
        if (error.isEmpty()) QCOMPARE(json::toText(built.body), body);
    }

    void rowsSayWhatTheListsCarry() {
        Transactions payment;
        payment.amount = 1234.5;
        payment.method = QStringLiteral("DIGITAL_payment__now");
        payment.paymentTime = QStringLiteral("02 May 2024 10:15");
        const WalletRules::RowFace row = WalletRules::paymentRow(payment);
        QCOMPARE(row.amount, PriceConverter::convertPrice(1234.5));
        // Each underscore becomes one space, so the double one leaves two, and every word is put
        // in lower case with a capital first letter.
        QCOMPARE(row.detail, Messages::text("paid_via") + " Digital Payment  Now");
        QCOMPARE(row.time, payment.paymentTime.value());
        QCOMPARE(WalletRules::paymentMethodText(std::nullopt), QString());

        WithdrawModel request;
        request.status = QStringLiteral("Approved");
        request.bankName = QStringLiteral("Nubank");
        // A date that cannot be read is shown as it came instead of being blanked.
        request.requestedAt = QStringLiteral("not a date");
        const WalletRules::RowFace withdraw = WalletRules::withdrawRow(request);
        QCOMPARE(withdraw.tone, WalletRules::StatusTone::approved);
        QCOMPARE(withdraw.detail, Messages::text("transferred_to") + " Nubank");
        QCOMPARE(withdraw.time, QStringLiteral("not a date"));
        // Status matching is case-sensitive: "Approved" has its tone, "approved" falls to other.
        request.status = QStringLiteral("approved");
        QCOMPARE(WalletRules::withdrawRow(request).tone, WalletRules::StatusTone::other);
        QCOMPARE(WalletRules::fieldTitle(field("account_holder_name", 1)),
                 QStringLiteral("account holder name"));
    }
};

}  // namespace WalletRecordsTest

// Runs on a QCoreApplication, so nothing here may create a widget. The moc include below is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(WalletRecordsTest::TestWalletRecords)
#include "tst_wallet_records.moc"
