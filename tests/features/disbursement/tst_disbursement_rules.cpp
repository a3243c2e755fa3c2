/*
 * Checks the payout rules as plain functions, with no back end or controller: each case passes
 * values in and compares the error key, the JSON body or the display text that comes out. The
 * small builders at the top turn short string lists into the input types the rules take. Most
 * rules are fed from data rows, and bodies are compared as dumped text, so the order of the keys
 * counts as much as their values. The last cases parse sample answers into records and test what
 * is derived from them.
 */
#include <QtTest>

#include "features/disbursement/domain/models/disbursement_method_model.h"
#include "features/disbursement/domain/models/disbursement_report_model.h"
#include "features/disbursement/helpers/disbursement_helper.h"
#include "features/disbursement/helpers/payout_report_texts.h"
#include "features/disbursement/helpers/withdraw_method_rules.h"
#include "features/payment/helpers/bank_info_rules.h"
#include "util/json.h"
#include "util/messages.h"

namespace DisbursementRulesTest {

namespace {

using Values = BankInfoRules::Values;
using Inputs = BankInfoRules::Inputs;

// The order is bank, branch, holder, account, and inputs are matched to it by position.
const Values savedBank = {QStringLiteral("Banco do Brasil"), QStringLiteral("0001"),
                          QStringLiteral("Maria Souza"), QStringLiteral("12345")};

// "name" for an optional field, "name*" for a required one.
QList<MethodFields> fieldsOf(const QStringList& names) {
    QList<MethodFields> fields;
    // Taken by value because the star is cut off the copy.
    for (QString name : names) {
        MethodFields f;
        // The star has to be read before the next line removes it, or every field would come out
        // optional.
        f.isRequired = name.endsWith(QLatin1Char('*')) ? 1 : 0;
        if (name.endsWith(QLatin1Char('*'))) name.chop(1);
        f.inputName = name;
        fields.append(f);
    }
    return fields;
}

// Missing texts leave their inputs empty and anything past the fourth is ignored, so an empty list
// stands for a sheet with nothing filled in.
Inputs inputsOf(const QStringList& texts) {
    Inputs inputs;
    for (qsizetype i = 0; i < texts.size() && i < 4; ++i) inputs[std::size_t(i)] = texts.at(i);
    return inputs;
}

// Only the id is filled in, as it is the one value of the kind that the expected bodies contain.
WidthDrawMethodModel kind(qint64 id) {
    WidthDrawMethodModel k;
    k.id = id;
    return k;
}

}  // namespace

// The bank sheet's check, the store body of a saved payout method, the default test of the
// payout-method check, and the records as the back end writes them.
class TestDisbursementRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row names the first rule that fails. An edit is tested for a change first, then bank,
    // branch, holder and account are tested for being empty, in that order; an empty key means
    // that the input is accepted.
    void theBankSheetChecksInOrder_data() {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("error");
        QTest::newRow("unchanged")
            << true << QStringList{"Banco do Brasil", "0001", "Maria Souza", "12345"}
            << "change_something_to_update";
        // Blanks at either end are dropped before the comparison, so "Banco do Brasil " equals the
        // saved name and the edit counts as unchanged.
        QTest::newRow("a trailing blank is no change")
            << true << QStringList{"Banco do Brasil ", " 0001", "Maria Souza", "12345  "}
            << "change_something_to_update";
        // Empty inputs equal the empty saved values used when adding, yet the bank name is asked
        // for: the test for a change must not apply when nothing is saved.
        QTest::newRow("adding with all empty") << false << QStringList{} << "enter_bank_name";
        QTest::newRow("blanks only are empty")
            << false << QStringList{"   ", "", "", ""} << "enter_bank_name";
        // Branch, holder and account are all empty here, but only the branch is reported because
        // it comes first.
        QTest::newRow("branch emptied")
            << true << QStringList{"Banco do Brasil", "", "", ""} << "enter_branch_name";
        QTest::newRow("holder emptied")
            << true << QStringList{"Banco do Brasil", "0001", " ", "12345"} << "enter_holder_name";
        QTest::newRow("account emptied")
            << true << QStringList{"Banco do Brasil", "0001", "Maria Souza", ""}
            << "enter_account_no";
        QTest::newRow("changed") << true << QStringList{"Itaú", "0001", "Maria Souza", "12345"}
                                 << "";
    }
    void theBankSheetChecksInOrder() {
        QFETCH(bool, editing);
        QFETCH(QStringList, inputs);
        QFETCH(QString, error);
        // Adding is expressed by passing empty saved values; there is no separate flag.
        const BankInfoRules::Outcome outcome =
            BankInfoRules::check(editing ? savedBank : Values{}, inputsOf(inputs));
        QCOMPARE(outcome.errorKey, error);
    }

    // What goes out is trimmed, in the back end's key order.
    void theBankBodyIsTrimmed() {
        // Blanks stand before, after and on both sides of the texts, so trimming at one end only
        // would fail.
        const BankInfoRules::Outcome outcome =
            BankInfoRules::check({}, inputsOf({" Nubank ", "0260 ", " Ana Lima", "998877 "}));
        QVERIFY(outcome.errorKey.isEmpty());
        QCOMPARE(QString::fromStdString(outcome.body.toJson().dump()),
                 QStringLiteral(R"({"bank_name":"Nubank","branch":"0260","holder_name":"Ana Lima",)"
                                R"("account_no":"998877"})"));
    }

    // The id of the kind comes first and as text, followed by the fields in their order, each
    // paired by position with its entry in `texts`. An optional field left empty is still sent,
    // with an empty value.
    void theStoreBody_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("key order")
            << QStringList{"bank_name*", "account_no*", "branch"}
            << QStringList{" Itaú ", "1234", ""}
            << R"({"withdraw_method_id":"4","bank_name":"Itaú","account_no":"1234","branch":""})"
            << "";
        // The object keeps one entry per name: "pix_key" is placed first with "first", and the
        // third field then overwrites its value with "second" without moving it behind "holder".
        QTest::newRow("two fields with one name: the later value where the first stood")
            << QStringList{"pix_key", "holder", "pix_key"} << QStringList{"first", "Ana", "second"}
            << R"({"withdraw_method_id":"4","pix_key":"second","holder":"Ana"})"
            << "";
        QTest::newRow("a kind without fields")
            << QStringList{} << QStringList{} << R"({"withdraw_method_id":"4"})"
            << "";
        // Trimming comes before the test for emptiness, so three blanks do not satisfy a required
        // field.
        QTest::newRow("a required field of blanks is empty")
            << QStringList{"bank_name*"} << QStringList{"   "} << ""
            << "required_fields_can_not_be_empty";
        QTest::newRow("an optional field of blanks goes out empty")
            << QStringList{"note"} << QStringList{"  "} << R"({"withdraw_method_id":"4","note":""})"
            << "";
    }
    void theStoreBody() {
        QFETCH(QStringList, fields);
        QFETCH(QStringList, texts);
        QFETCH(QString, body);
        QFETCH(QString, error);
        const WithdrawMethodRules::AddBody built =
            WithdrawMethodRules::addBody(kind(4), fieldsOf(fields), texts);
        QCOMPARE(built.errorKey, error);
        // The body column means nothing for a rejected input, so it is compared only when no error
        // is expected.
        if (error.isEmpty()) QCOMPARE(QString::fromStdString(built.body.dump()), body);
    }

    void theMakeDefaultBodyCarriesTexts() {
        Methods method;
        method.id = 7;
        // Both values go out as text, although the id is a number in the record.
        QCOMPARE(QString::fromStdString(WithdrawMethodRules::makeDefaultBody(method).dump()),
                 QStringLiteral(R"({"id":"7","is_default":"1"})"));
        // The title is the input name with its underscores turned into spaces.
        QCOMPARE(WithdrawMethodRules::userInputTitle(QStringLiteral("account_holder_name")),
                 QStringLiteral("account holder name"));
    }

    // An empty list and an absent one both count as lacking a default.
    void aDefaultIsLookedFor_data() {
        QTest::addColumn<QString>("methods");
        QTest::addColumn<bool>("lacks");
        QTest::newRow("none saved") << R"({"total_size": 0, "methods": []})" << true;
        QTest::newRow("no list") << R"({"total_size": 0})" << true;
        QTest::newRow("none default")
            << R"({"methods": [{"id": 1, "is_default": 0}, {"id": 2, "is_default": 0}]})" << true;
        QTest::newRow("a default")
            << R"({"methods": [{"id": 1, "is_default": 0}, {"id": 2, "is_default": 1}]})" << false;
        // The flag may arrive as the text "1" as well as the number 1, and reading it must treat
        // both as a default.
        QTest::newRow("the flag as text")
            << R"({"methods": [{"id": 1, "is_default": "1"}]})" << false;
    }
    void aDefaultIsLookedFor() {
        QFETCH(QString, methods);
        QFETCH(bool, lacks);
        const DisbursementMethodBody body =
            DisbursementMethodBody::fromJson(Json::parse(methods.toStdString()));
        QCOMPARE(DisbursementHelper::lacksDefaultMethod(body), lacks);
    }

    // The method inside a payout carries its fields as an object; a deleted one is absent, and
    // the row and the dialog then say so.
    void aPayoutReadsItsMethod() {
        // The sample mixes types on purpose of coverage: limit is a number and offset a text,
        // amounts come whole and with decimals, and the second payout lacks several keys.
        const Json answer = Json::parse(R"({
            "total_size": 2, "limit": 10, "offset": "1", "pending": 12, "completed": 30.5,
            "canceled": 0, "complete_day": 7,
            "disbursements": [
              {"id": 901, "disbursement_id": 41, "disbursement_amount": 150, "status": "completed",
               "created_at": "2024-05-19T14:30:00.000000Z",
               "withdraw_method": {"id": 3, "method_name": "PIX", "is_default": 1,
                                   "method_fields": {"transaction_id": "TX9"}}},
              {"id": 902, "disbursement_amount": 20.25, "status": "pending",
               "created_at": "2024-05", "withdraw_method": null}]})");
        const DisbursementReportModel report = DisbursementReportModel::fromJson(answer);
        QCOMPARE(report.pending, 12.0);
        // Sent as the number 10 but held as text.
        QCOMPARE(report.limit, QStringLiteral("10"));
        QCOMPARE(report.disbursements->size(), 2);
        const Disbursements& first = report.disbursements->at(0);
        // Here method_fields is a single object, unlike the list of fields a saved method carries.
        QCOMPARE(first.withdrawMethod->methodFields->transactionId, QStringLiteral("TX9"));
        QVERIFY(first.isCompleted());
        QCOMPARE(PayoutReportTexts::methodLine(first),
                 Messages::text("payment_method") + QStringLiteral(" : PIX"));
        // A full timestamp is shortened to day, month and year: 2024-05-19T14:30 becomes "19 May,
        // 2024".
        QCOMPARE(PayoutReportTexts::dateText(first), QStringLiteral("19 May, 2024"));
        // This payout has a null method, so both texts fall back to the deleted notice. On writing
        // back, keys it never had, such as disbursement_id, appear as null, whereas
        // withdraw_method is dropped entirely.
        const Disbursements& second = report.disbursements->at(1);
        QVERIFY(!second.withdrawMethod);
        QCOMPARE(PayoutReportTexts::methodLine(second), Messages::text("payment_method_deleted"));
        QCOMPARE(PayoutReportTexts::methodName(second), Messages::text("payment_method_deleted"));
        // A time the back end wrote short is shown as it came.
        QCOMPARE(PayoutReportTexts::dateText(second), QStringLiteral("2024-05"));
        // Written back with the same keys in the same order, the deleted method left out.
        QCOMPARE(QString::fromStdString(second.toJson().dump()),
                 QStringLiteral(R"({"id":902,"disbursement_id":null,"restaurant_id":null,)"
                                R"("delivery_man_id":null,"disbursement_amount":20.25,)"
                                R"("payment_method":null,"status":"pending",)"
                                R"("created_at":"2024-05","updated_at":null})"));
    }
};

}  // namespace DisbursementRulesTest

// No GUI application is created, as the rules work on values and texts alone.
QTEST_GUILESS_MAIN(DisbursementRulesTest::TestDisbursementRules)
#include "tst_disbursement_rules.moc"
