/*
 * Feeds JSON text to the fromJson of two customer types and compares the fields read, the JSON
 * written back, or the exception thrown. The name and wrong-type cases are tables: the slot ending
 * in _data fills the rows and Qt Test runs the slot of the same name once for each, so the column
 * names and types have to match its QFETCH lines. The last case pins the exact text that a nearly
 * empty customer is written as.
 */
#include <QtTest>

#include "features/customer/domain/models/customer_model.h"
#include "support/test_metatypes.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace CustomerModelTest {

// The customer of an order or a review, and the counter's customer with its names taken from
// "nome" when the back end sends only that.
class TestCustomerModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void counterCustomerNames_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<std::optional<QString>>("first");
        QTest::addColumn<std::optional<QString>>("last");
        // Streaming std::nullopt itself would give the row a value of another type than its
        // column, so the empty value is typed here.
        const std::optional<QString> none;
        QTest::newRow("three words around blanks")
            << R"({"nome":"  Ana Maria Souza "})" << std::optional<QString>("Ana")
            << std::optional<QString>("Maria Souza");
        QTest::newRow("one word") << R"({"nome":"Joana"})" << std::optional<QString>("Joana")
                                  << none;
        // Only the first blank splits the text: "Ana  Souza" has two, so the second stays at the
        // front of the last name.
        QTest::newRow("blanks in a row stay in the join")
            << R"({"nome":"Ana  Souza"})" << std::optional<QString>("Ana")
            << std::optional<QString>(" Souza");
        // One name of its own switches the fallback off for both: the first name stays empty
        // although "nome" holds "Ana".
        QTest::newRow("l_name wins over nome") << R"({"l_name":"Souza","nome":"Ana Souza"})" << none
                                               << std::optional<QString>("Souza");
        QTest::newRow("null names fall back to nome")
            << R"({"f_name":null,"nome":"Ana Souza"})" << std::optional<QString>("Ana")
            << std::optional<QString>("Souza");
        QTest::newRow("nothing") << R"({"id":4})" << none << none;
    }
    void counterCustomerNames() {
        QFETCH(QString, input);
        QFETCH(std::optional<QString>, first);
        QFETCH(std::optional<QString>, last);
        const CustomerModel c = CustomerModel::fromJson(*json::parse(input.toStdString()));
        QCOMPARE(c.fName, first);
        QCOMPARE(c.lName, last);
        // "nome" is never written back.
        const Json out = c.toJson();
        QVERIFY(!out.contains("nome"));
        // Six keys come out whatever went in, even for {"id":4}, so an empty field must be written
        // rather than dropped.
        QCOMPARE(out.size(), std::size_t(6));
    }

    void wrongTypesFailTheRecord_data() {
        QTest::addColumn<QString>("input");
        QTest::newRow("customer id as text") << R"({"id":"7"})";
        QTest::newRow("customer phone as number") << R"({"phone":11999})";
    }
    void wrongTypesFailTheRecord() {
        QFETCH(QString, input);
        const Json value = *json::parse(input.toStdString());
        // The text is parsed before this point, so only the two readers can throw inside the
        // macros.
        QVERIFY_THROWS_EXCEPTION(JsonReadError, Customer::fromJson(value));
        QVERIFY_THROWS_EXCEPTION(JsonReadError, CustomerModel::fromJson(value));
    }

    void aCustomerWritesEveryKeyInOrder() {
        const Customer c = Customer::fromJson(*json::parse(R"({"id":3})"));
        const Json out = c.toJson();
        // Comparing the dumped text, and not the two values, is what pins the order of the keys.
        QCOMPARE(
            QString::fromStdString(out.dump()),
            QStringLiteral(R"({"id":3,"f_name":null,"l_name":null,"phone":null,)"
                           R"("email":null,"image":null,"created_at":null,"updated_at":null})"));
    }
};

}  // namespace CustomerModelTest

QTEST_GUILESS_MAIN(CustomerModelTest::TestCustomerModel)
#include "tst_customer_model.moc"
