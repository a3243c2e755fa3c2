/*
 * Calls the customer controller against a scripted back end, then checks both the value it returns
 * and the requests that were recorded. A Fixture chains API client, repository, service and
 * controller, and awaitTask hands back the result of each asynchronous call. Answers have to be
 * scripted before the call that uses them, and requests are read after it. The password and the
 * reading of the created id are also tried directly on the repository, with no fixture.
 */
#include <QtTest>

#include "features/customer/controllers/customer_controller.h"
#include "features/customer/domain/repositories/customer_repository.h"
#include "features/customer/domain/services/customer_service.h"
#include "support/api_fixture.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "util/app_constants.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace CustomerRepositoryTest {

namespace {

// Each layer holds on to the one declared above it, so the order of the members matters: they are
// built downwards and destroyed upwards. The destructor's body runs before any member goes, so
// settle() is called while all the layers still exist.
struct Fixture {
    ApiFixture api;
    CustomerRepository repository{api.client(), {QStringLiteral("balcao.test")}};
    CustomerService service{repository};
    CustomerController controller{service};
    ~Fixture() { api.settle(); }
};

}  // namespace

// The platform's customer accounts from the counter: the lookup by phone and the quick account,
// as the requests go out and as their answers are read.
class TestCustomerRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theLookupAsksByTheDigits() {
        Fixture f;
        // The answers are handed out in this order, one for each lookup below: the boolean true,
        // the text "true", then a list.
        f.api.backend().respondSequence(
            "GET", AppConstants::customerLookupUri,
            {ScriptedResponse::json(200, Json{{"found", true}, {"customer", {{"id", 9}}}}),
             ScriptedResponse::json(200, Json{{"found", "true"}}),
             ScriptedResponse::json(200, Json::array({1, 2}))});
        const std::optional<Json> found =
            awaitTask(f.controller.lookupCustomer(QStringLiteral("5511987654321")));
        QVERIFY(CustomerController::isFound(found));
        const QList<RecordedRequest> sent =
            f.api.backend().requestsTo(AppConstants::customerLookupUri);
        // Checked before first(), which must not be called on an empty list, and before the other
        // lookups add requests of their own.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().query, QStringLiteral("phone=5511987654321"));
        // Only the boolean true is "found"; a list is no answer at all.
        const std::optional<Json> textual =
            awaitTask(f.controller.lookupCustomer(QStringLiteral("5511987654322")));
        // The answer itself comes through, since the optional holds a value; only isFound turns
        // the text "true" down. The list in the next check gives an empty optional instead.
        QVERIFY(textual && !CustomerController::isFound(textual));
        QVERIFY(!awaitTask(f.controller.lookupCustomer(QStringLiteral("5511987654323"))));
    }

    void theQuickAccountBody_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("passwordLength");
        // The mask leaves 13 digits, 5511987654321, which make the e-mail's local part and set the
        // length of the password.
        QTest::newRow("one word, masked phone") << "Joana"
                                                << "+55 (11) 98765-4321"
                                                << "Joana"
                                                << ""
                                                << "5511987654321@balcao.test" << 13;
        QTest::newRow("three words around blanks") << "  Ana Maria Souza "
                                                   << "5511987654321"
                                                   << "Ana"
                                                   << "Maria Souza"
                                                   << "5511987654321@balcao.test" << 13;
        QTest::newRow("short phone, six digits at least") << "Ana"
                                                          << "123"
                                                          << "Ana"
                                                          << ""
                                                          << "123@balcao.test" << 6;
    }
    void theQuickAccountBody() {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, email);
        QFETCH(int, passwordLength);
        Fixture f;
        // The id is sent as the text "41", and the caller must still get the number 41.
        f.api.backend().respond("POST", AppConstants::customerStoreUri,
                                ScriptedResponse::json(201, Json{{"customer", {{"id", "41"}}}}));
        // A creation answered 201 gives its id too.
        QCOMPARE(awaitTask(f.controller.createCustomerAndGetId(name, phone)),
                 std::optional<qint64>(41));
        const QList<RecordedRequest> sent =
            f.api.backend().requestsTo(AppConstants::customerStoreUri);
        QCOMPARE(sent.size(), 1);
        const Json body = sent.first().json();
        // The keys are listed in the order the body holds them, so an extra, a missing or a moved
        // key all fail the comparison.
        QStringList keys;
        for (const auto& [key, value] : body.items()) keys.append(QString::fromStdString(key));
        QCOMPARE(keys, (QStringList{"f_name", "l_name", "email", "phone", "password"}));
        QCOMPARE(QString::fromStdString(body["f_name"]), first);
        QCOMPARE(QString::fromStdString(body["l_name"]), last);
        QCOMPARE(QString::fromStdString(body["email"]), email);
        // The phone goes out as it was typed, mask included; only the e-mail is built from its
        // bare digits.
        QCOMPARE(QString::fromStdString(body["phone"]), phone);
        const QString password = QString::fromStdString(body["password"]);
        // The password changes from one account to the next, so only its length and its characters
        // can be compared.
        QCOMPARE(password.size(), passwordLength);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9]+$")).match(password).hasMatch());
    }

    void aPhoneWithoutDigitsSendsNothing() {
        Fixture f;
        // Nothing is left of this phone once the signs are dropped, so there is no e-mail to
        // build; the result is empty and the store address is never called.
        QVERIFY(!awaitTask(
            f.controller.createCustomerAndGetId(QStringLiteral("Ana"), QStringLiteral("+ ( ) -"))));
        QVERIFY(f.api.backend().requestsTo(AppConstants::customerStoreUri).isEmpty());
    }

    // Thirteen digits keep the case steady: if they are drawn evenly, two equal ones turn up about
    // once in 10^13 runs. A length of one or two would make it fail by chance.
    void passwordsDiffer() {
        // Drawn anew for each account: two in a row being equal would be a fixed one.
        QVERIFY(CustomerRepository::quickAccountPassword(13) !=
                CustomerRepository::quickAccountPassword(13));
    }

    void theCreatedId_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<std::optional<qint64>>("id");
        QTest::newRow("integer") << R"({"customer":{"id":7}})" << std::optional<qint64>(7);
        // A number written as text is accepted, so "12" gives 12, while "doze" in the next row
        // gives no id.
        QTest::newRow("text of a number")
            << R"({"customer":{"id":"12"}})" << std::optional<qint64>(12);
        QTest::newRow("text that is no number")
            << R"({"customer":{"id":"doze"}})" << std::optional<qint64>();
        // A fraction is refused, not cut down to 7, which could be the id of another customer.
        QTest::newRow("fraction") << R"({"customer":{"id":7.5}})" << std::optional<qint64>();
        // An id at the top level is not taken: it counts only inside "customer".
        QTest::newRow("no customer") << R"({"id":7})" << std::optional<qint64>();
    }
    void theCreatedId() {
        QFETCH(QString, answer);
        QFETCH(std::optional<qint64>, id);
        QCOMPARE(CustomerRepository::createdId(*json::parse(answer.toStdString())), id);
    }
};

}  // namespace CustomerRepositoryTest

QTEST_GUILESS_MAIN(CustomerRepositoryTest::TestCustomerRepository)
#include "tst_customer_repository.moc"
