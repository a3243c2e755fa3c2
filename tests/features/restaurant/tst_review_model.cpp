/*
 * Checks how the review and cuisine records are read from JSON and written back. Texts are parsed,
 * turned into records with fromJson, and compared again through toJson and dump, so key order and
 * null members count as much as the values. Wrongly typed members must raise a JsonReadError.
 */
#include <QtTest>

#include "features/restaurant/domain/models/cuisine_model.h"
#include "features/restaurant/domain/models/review_model.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace ReviewModelTest {

namespace {

Json parsed(const char* text) {
    return Json::parse(text);
}

// The keys stand in the order in which toJson writes them, because the round trip compares text.
// The null members, such as reply and the customer's phone, check that an absent value is written
// back as null.
const char* fullReview = R"({"id":1,"comment":"Ótima","rating":5,"food_name":"Pizza",)"
                         R"("food_image":"1.png","customer_name":"João","created_at":"2024-05-02",)"
                         R"("updated_at":"2024-05-03","customer":{"id":41,"f_name":"João",)"
                         R"("l_name":"Silva","phone":null,"email":null,"image":"joao.png",)"
                         R"("created_at":null,"updated_at":null},"order_id":100231,)"
                         R"("reply":null,"customer_phone":"+5511977776666"})";

}  // namespace

// The review and cuisine records the catalogue's store calls hold.
class TestReviewModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void reviewWritesWhatItReads() {
        const ReviewModel review = ReviewModel::fromJson(parsed(fullReview));
        QCOMPARE(review.customer->lName, QStringLiteral("Silva"));
        QCOMPARE(review.toJson().dump(), parsed(fullReview).dump());
        // Equal text alone would not show that the written form can be read again, so the record
        // is also rebuilt from its own output and compared.
        QVERIFY(ReviewModel::fromJson(review.toJson()) == review);
    }

    // The nested customer is treated differently from the plain members: when it is absent its key
    // is left out, while the others are written as null.
    void reviewWithoutCustomer() {
        const ReviewModel review = ReviewModel::fromJson(parsed(R"({"id":2,"customer":null})"));
        QVERIFY(!review.customer);
        QCOMPARE(review.toJson().dump(),
                 std::string(R"({"id":2,"comment":null,"rating":null,"food_name":null,)"
                             R"("food_image":null,"customer_name":null,"created_at":null,)"
                             R"("updated_at":null,"order_id":null,"reply":null,)"
                             R"("customer_phone":null})"));
    }

    void malformedReviewFails_data() {
        // No conversion is attempted for these members: a text "5" is not a rating, and 1.5 is not
        // cut down to an order id. A fault inside the nested customer fails the whole review.
        QTest::addColumn<QByteArray>("review");
        QTest::newRow("rating as text") << QByteArray(R"({"rating":"5"})");
        QTest::newRow("order id as fraction") << QByteArray(R"({"order_id":1.5})");
        QTest::newRow("comment as number") << QByteArray(R"({"comment":5})");
        QTest::newRow("customer not an object") << QByteArray(R"({"customer":"João"})");
        QTest::newRow("customer id as text") << QByteArray(R"({"customer":{"id":"41"}})");
        QTest::newRow("not an object") << QByteArray(R"([])");
    }
    void malformedReviewFails() {
        QFETCH(QByteArray, review);
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 ReviewModel::fromJson(Json::parse(review.toStdString())));
    }

    void cuisineList() {
        const CuisineModel model = CuisineModel::fromJson(
            parsed(R"({"Cuisines":[{"id":1,"name":"Brasileira","status":1},{"id":2}]})"));
        QCOMPARE(model.cuisines->size(), 2);
        QCOMPARE(model.cuisines->at(0).name, QStringLiteral("Brasileira"));
        QCOMPARE(model.toJson().dump(),
                 std::string(R"({"Cuisines":[{"id":1,"name":"Brasileira","image":null,)"
                             R"("status":1,"slug":null,"created_at":null,"updated_at":null},)"
                             R"({"id":2,"name":null,"image":null,"status":null,"slug":null,)"
                             R"("created_at":null,"updated_at":null}]})"));
        // Only the capitalised key holds the list.
        QVERIFY(!CuisineModel::fromJson(parsed(R"({"cuisines":[{"id":1}]})")).cuisines);
        // An absent list leaves its key out, so an empty record is written as "{}" and not with a
        // null list.
        QCOMPARE(CuisineModel().toJson().dump(), std::string("{}"));
        // One malformed cuisine makes reading the whole list fail.
        QVERIFY_THROWS_EXCEPTION(JsonReadError,
                                 CuisineModel::fromJson(parsed(R"({"Cuisines":[{"id":"1"}]})")));
    }
};

}  // namespace ReviewModelTest

QTEST_GUILESS_MAIN(ReviewModelTest::TestReviewModel)
#include "tst_review_model.moc"
