/*
 * Checks the texts of the store page and its review rows: discount banner, average and count of
 * ratings, and the picture and names of a review. Each case starts as JSON, goes through the
 * model's fromJson and then through the text helper, so a wrong reading of a key shows up here as
 * well. The helpers depend on an installed configuration for money format and image addresses,
 * which init sets up and cleanup removes around each row. Translated words are looked up by key,
 * so the cases hold whatever the wording is.
 */
#include <QtTest>

#include "features/profile/domain/models/restaurant.h"
#include "features/restaurant/helpers/review_row_texts.h"
#include "features/restaurant/helpers/store_page_texts.h"
#include "support/splash_config_fixture.h"
#include "util/json.h"
#include "util/messages.h"

namespace StorePageTextsTest {

namespace {

// Gives the text the program shows for a message key, for building expected lines.
QString key(const char* name) {
    return Messages::text(QString::fromLatin1(name));
}

}  // namespace

class TestStorePageTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test fills a data table before init runs for its rows, so the tables must not depend on
    // this configuration; prices in them are written out, such as "R$ 50.00".
    void init() {
        ConfigModel config = moneyConfig(QStringLiteral("R$"), QStringLiteral("left"), 2);
        BaseUrls urls;
        urls.productImageUrl = QStringLiteral("https://img/product");
        urls.customerImageUrl = QStringLiteral("https://img/customer");
        config.baseUrls = urls;
        installSplashConfig(config);
    }
    void cleanup() { Get::reset(); }

    void discountBanner_data() {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QStringList>("lines");
        // The percentage has one decimal even when it is whole: 10 becomes "10.0%".
        const QString first = "10.0% " + key("off");
        const QString second = key("enjoy") + " 10.0% " + key("off_on_all_categories");
        // The empty third line is the gap before the limits. A minimum of 0 gets no line, and the
        // type "amount" does not change the percent sign.
        QTest::newRow("maximum only, after the gap")
            << R"({"discount": 10, "min_purchase": 0, "max_discount": 50, "discount_type": "amount"})"
            << QStringList{first, second, "", "[ " + key("maximum_discount") + ": R$ 50.00 ]"};
        // With no limit to show, the gap goes as well and two lines are left.
        QTest::newRow("both 0: no gap")
            << R"({"discount": 10, "min_purchase": 0, "max_discount": 0})"
            << QStringList{first, second};
        // With both limits set there is still one gap, and the minimum comes before the maximum.
        QTest::newRow("both") << R"({"discount": 12.5, "min_purchase": 30, "max_discount": 15})"
                              << QStringList{
                                     "12.5% " + key("off"),
                                     key("enjoy") + " 12.5% " + key("off_on_all_categories"), "",
                                     "[ " + key("minimum_purchase") + ": R$ 30.00 ]",
                                     "[ " + key("maximum_discount") + ": R$ 15.00 ]"};
    }
    void discountBanner() {
        QFETCH(QString, discount);
        QFETCH(QStringList, lines);
        QCOMPARE(
            StorePageTexts::discountBanner(Discount::fromJson(Json::parse(discount.toStdString()))),
            lines);
    }

    // The store page's answers name the count with a trailing blank, the profile's without; the
    // record reads both and writes the plain key.
    void theRatingCountOfEitherKey_data() {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("shown");
        // 4.25 is exact in binary, so "4.3" shows that a half is rounded up; rounding halves to
        // even would give 4.2.
        QTest::newRow("with the blank") << R"({"avg_rating": 4.25, "rating_count ": 8})"
                                        << "4.3|8 " + key("ratings");
        QTest::newRow("without it") << R"({"avg_rating": 4, "rating_count": 312})"
                                    << "4.0|312 " + key("ratings");
        // When both keys are present, 3 is taken from the one with the blank and 5 is ignored. The
        // average is missing and reads as 0.0.
        QTest::newRow("the blank one wins") << R"({"rating_count ": 3, "rating_count": 5})"
                                            << "0.0|3 " + key("ratings");
        QTest::newRow("neither") << "{}"
                                 << "0.0|0 " + key("ratings");
    }
    void theRatingCountOfEitherKey() {
        QFETCH(QString, store);
        QFETCH(QString, shown);
        const Restaurant r = Restaurant::fromJson(Json::parse(store.toStdString()));
        // Average and count are joined with a bar so that one column can hold both, as in
        // "4.0|312" and the word for ratings.
        QCOMPARE(StorePageTexts::averageRating(r.avgRating) + "|" +
                     StorePageTexts::ratingCount(r.ratingCount),
                 shown);
        // Holds for the empty record too: the plain key is written even when no count was read.
        const Json written = r.toJson();
        QVERIFY(written.contains("rating_count"));
        QVERIFY(!written.contains("rating_count "));
    }

    void reviewRows_data() {
        QTest::addColumn<QString>("review");
        QTest::addColumn<bool>("productForm");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("second");  // "-": none
        const QString customer =
            R"("customer": {"f_name": "João", "l_name": "Silva", "image": "joao.png"})";
        // In the product form the row is about the dish: its picture and name come first, and the
        // customer's name moves to the second line.
        QTest::newRow("product form")
            << R"({"food_name": "Pizza", "food_image": "p.png", "customer_name": "João", "rating": 5})"
            << true << "https://img/product/p.png"
            << "Pizza" << false << "João";
        // Without a picture the address ends at the slash after the base. Only the second line
        // says that the customer is missing, so the flag for the main name stays false.
        QTest::newRow("product form, no customer name")
            << R"({"food_name": "Pizza", "rating": 4})" << true << "https://img/product/"
            << "Pizza" << false << key("customer_not_found");
        // The name is put together from the customer object, and the separate customer_name beside
        // it is not used. This form has no second line.
        QTest::newRow("customer form")
            << "{" + customer + R"(, "customer_name": "Outro", "rating": 3})" << false
            << "https://img/customer/joao.png"
            << "João Silva" << false << "-";
        // Even a filled customer_name does not stand in for the missing customer object, so the
        // name is the "not found" text and the flag is set.
        QTest::newRow("customer form, no customer")
            << R"({"customer_name": "Ana", "rating": 2})" << false << "https://img/customer/"
            << key("customer_not_found") << true << "-";
    }
    void reviewRows() {
        QFETCH(QString, review);
        QFETCH(bool, productForm);
        QFETCH(QString, picture);
        QFETCH(QString, name);
        QFETCH(bool, missing);
        QFETCH(QString, second);
        // productForm alone decides how the review is read; the record itself does not say which
        // form it belongs to.
        const ReviewRowTexts row = ReviewRowTexts::of(
            ReviewModel::fromJson(Json::parse(review.toStdString())), productForm);
        QCOMPARE(row.picture, picture);
        QCOMPARE(row.name, name);
        QCOMPARE(row.nameMissing, missing);
        // A missing second line is turned into "-", the table's sign for none.
        QCOMPARE(row.secondLine.value_or(QStringLiteral("-")), second);
    }
};

}  // namespace StorePageTextsTest

// The helpers only produce strings, so the test runs without a graphical application.
QTEST_GUILESS_MAIN(StorePageTextsTest::TestStorePageTexts)
#include "tst_store_page_texts.moc"
