/*
 * Checks three separate number presentations: the shortest text that reads back as the same
 * double, the discount tag built from a number, a currency symbol and a suffix, and the fill of
 * five rating stars in tenths. All are called with plain arguments, so the tests need no setup and
 * their order doesn't matter.
 */
#include <QtTest>

#include <limits>

#include "helper/text/discount_tag_text.h"
#include "util/double_text.h"
#include "util/rating_stars.h"

namespace DiscountTagTextTest {

class TestDiscountTagText final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shortestDoubles_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 10.0 << "10.0";
        QTest::newRow("half") << 12.5 << "12.5";
        QTest::newRow("tenth") << 0.1 << "0.1";
        // The sum is not exactly 0.3, and all 17 digits are needed to read the same double back.
        QTest::newRow("shortest round trip") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("large whole stays plain") << 1e16 << "10000000000000000.0";
        // Large values stay plain below 1e21, small ones down to 0.000001; whole numbers in plain
        // form keep a trailing .0.
        QTest::newRow("exponent from 1e21") << 1e21 << "1e+21";
        QTest::newRow("small plain") << 0.000001 << "0.000001";
        QTest::newRow("exponent below 1e-6") << 1e-7 << "1e-7";
        QTest::newRow("negative") << -2.25 << "-2.25";
    }
    void shortestDoubles() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(shortestDoubleText(value), text);
    }

    void tagText_data() {
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("amount in money") << 15.0 << "amount"
                                         << "15.0R$ de desconto";
        QTest::newRow("percent") << 12.5 << "percent"
                                 << "12.5% de desconto";
        // The empty type is shown as money, just like amount; the percent sign needs the type
        // percent.
        QTest::newRow("any other type is money") << 3.0 << ""
                                                 << "3.0R$ de desconto";
        QTest::newRow("zero shows nothing") << 0.0 << "percent"
                                            << "";
        QTest::newRow("negative shows nothing") << -5.0 << "percent"
                                                << "";
        // A NaN compares false with everything, so a test for discount <= 0 alone would let it
        // through.
        QTest::newRow("not a number shows nothing")
            << std::numeric_limits<double>::quiet_NaN() << "percent"
            << "";
    }
    void tagText() {
        QFETCH(double, discount);
        QFETCH(QString, type);
        QFETCH(QString, text);
        QCOMPARE(
            discountTagText(discount, type, QStringLiteral("R$"), QStringLiteral("de desconto")),
            text);
    }

    void stars_data() {
        QTest::addColumn<double>("rating");
        QTest::addColumn<QList<int>>("tenths");
        QTest::newRow("none") << 0.0 << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("four") << 4.0 << QList<int>{10, 10, 10, 10, 0};
        // The fifth star holds 0.25, or 2.5 tenths, and a started tenth counts whole: 3.
        QTest::newRow("four and a quarter") << 4.25 << QList<int>{10, 10, 10, 10, 3};
        // 2.1 - 2 is a little above 0.1 in double precision: the star shows two tenths.
        QTest::newRow("two point one") << 2.1 << QList<int>{10, 10, 2, 0, 0};
        QTest::newRow("five") << 5.0 << QList<int>{10, 10, 10, 10, 10};
        QTest::newRow("above five") << 7.5 << QList<int>{10, 10, 10, 10, 10};
        QTest::newRow("negative counts as none") << -1.0 << QList<int>{0, 0, 0, 0, 0};
    }
    void stars() {
        QFETCH(double, rating);
        QFETCH(QList<int>, tenths);
        const auto stars = ratingStarTenths(rating);
        QCOMPARE(QList<int>(stars.begin(), stars.end()), tenths);
    }
};

}  // namespace DiscountTagTextTest

QTEST_GUILESS_MAIN(DiscountTagTextTest::TestDiscountTagText)
#include "tst_discount_tag_text.moc"
