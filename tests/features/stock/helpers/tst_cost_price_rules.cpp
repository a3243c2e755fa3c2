/*
 * Checks the arithmetic that ties unit cost, other costs, margin and sale price together, first
 * through text fields and then through a keypad. The base is the unit cost raised by the other
 * costs, and the price is that base raised by the margin: 10,00 with 10 % and a margin of 50 % is
 * 10 × 1.1 × 1.5 = 16,50. The text rules write to the line at once and return the text for the
 * linked field. The keypad works on its own copy of the values, and the line changes only when it
 * is confirmed. Data tables feed most of the tests, so a new case is usually one more row.
 */
#include <QtTest>

#include "features/stock/domain/models/manual_entry_models.h"
#include "features/stock/helpers/cost_keypad.h"
#include "features/stock/helpers/cost_price_rules.h"
#include "util/json.h"

namespace CostPriceRulesTest {

namespace {

// The product's own price of 15 differs from the sale prices under test on purpose of no rule:
// without a sale price the line counts as priced at 0, not at 15.
ManualEntryLine costLine(double unitCost, double otherPct, std::optional<double> sale) {
    ManualEntryLine line;
    line.product.itemId = 7;
    line.product.name = QStringLiteral("Queijo");
    line.product.price = 15.0;
    line.quantity = 3;
    line.unitCost = unitCost;
    line.otherPct = otherPct;
    line.salePrice = sale;
    return line;
}

// One step of a keypad case: a key ("1", "00"), "<" for backspace, or "@sale", "@margin",
// "@other" to choose that value.
void runKeys(CostKeypad& keypad, const QStringList& keys) {
    // Names are matched first and everything else is pressed as a key, so a misspelt "@" name
    // would reach press() instead of failing here.
    for (const QString& key : keys) {
        if (key == QLatin1String("<"))
            keypad.backspace();
        else if (key == QLatin1String("@sale"))
            keypad.select(CostKeypad::Field::sale);
        else if (key == QLatin1String("@margin"))
            keypad.select(CostKeypad::Field::margin);
        else if (key == QLatin1String("@other"))
            keypad.select(CostKeypad::Field::other);
        else
            keypad.press(key);
    }
}

}  // namespace

// The numbers of the cost screen's fields, the way other costs, margin and sale price follow one
// another as they are typed, and the line editor's keypad.
class TestCostPriceRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numbersShowWithTwoDecimalsAndNoThousands_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("fraction") << 12.5 << "12,50";
        // No thousands mark is written, because a text such as "1.234,50" could not be read back
        // by parseNumber.
        QTest::newRow("thousands not grouped") << 1234.5 << "1234,50";
        QTest::newRow("no sale price") << -100.0 << "-100,00";
        QTest::newRow("zero") << 0.0 << "0,00";
        QTest::newRow("margin past 100") << 250.0 << "250,00";
        // Rounded to the nearest hundredth, not cut: cutting would give 33,32.
        QTest::newRow("long fraction") << 33.329999 << "33,33";
    }
    void numbersShowWithTwoDecimalsAndNoThousands() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(CostPriceRules::number(value), text);
    }

    void typedNumbersReadTheCommaAsThePoint_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("comma") << "10,5" << 10.5;
        QTest::newRow("point") << "10.5" << 10.5;
        QTest::newRow("as shown") << "33,33" << 33.33;
        QTest::newRow("above 100 kept") << "150" << 150.0;
        QTest::newRow("leading comma") << ",5" << 0.5;
        QTest::newRow("empty") << "" << 0.0;
        // Once its comma is read as a point this is "1.234.5", which is no number, so the result
        // is 0 like that of an empty or lettered text.
        QTest::newRow("two points") << "1.234,5" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
    }
    void typedNumbersReadTheCommaAsThePoint() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(CostPriceRules::parseNumber(text), value);
    }

    // Unit cost 10,00 with other costs 10: a margin of 50 gives 16,50; a price of 22,00 then
    // gives a margin of 100,00; other costs back to 0 keep the margin typed and give 20,00.
    void theValueTypedWins() {
        ManualEntryLine line = costLine(10, 10, std::nullopt);
        // A line without a sale price counts as a price of 0, and 0 against a cost of 11 is a
        // margin of -100.
        QCOMPARE(CostPriceRules::marginText(line), QStringLiteral("-100,00"));
        QCOMPARE(CostPriceRules::saleText(line), QStringLiteral("0,00"));
        // The cost with the other costs is 10 × 1.1 = 11, and 11 × 1.5 = 16.5. The call changes
        // the line and returns the text for the price field, so both are checked.
        QCOMPARE(CostPriceRules::marginTyped(line, QStringLiteral("50")), QStringLiteral("16,50"));
        QCOMPARE(*line.salePrice, 16.5);
        // Here the link runs the other way: 22 / 11 - 1 = 1, shown as 100,00.
        QCOMPARE(CostPriceRules::saleTyped(line, QStringLiteral("22,00")),
                 QStringLiteral("100,00"));
        QCOMPARE(*line.salePrice, 22.0);
        QString marginField = QStringLiteral("100,00");
        // Changing the other costs moves the price and not the margin: the cost falls from 11 to
        // 10, and 10 × 2 = 20. The margin comes from the text passed in, which is why the caller
        // hands over what its field shows.
        QCOMPARE(CostPriceRules::otherTyped(line, QStringLiteral("0"), marginField),
                 QStringLiteral("20,00"));
        QCOMPARE(line.otherPct, 0.0);
        QCOMPARE(*line.salePrice, 20.0);
        QCOMPARE(CostPriceRules::marginText(line), QStringLiteral("100,00"));
    }

    void linkedValues_data() {
        QTest::addColumn<double>("unitCost");
        QTest::addColumn<double>("otherPct");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("marginField");
        QTest::addColumn<double>("sale");
        QTest::addColumn<QString>("written");
        // The price of a margin is kept whole; only its text is to the cent.
        QTest::newRow("margin 33,33 of 10,00") << 10.0 << 0.0 << "margin"
                                               << "33,33"
                                               << "" << 13.333 << "13,33";
        // A price below the cost is accepted and gives a negative margin: 8 / 10 - 1 = -0.2.
        QTest::newRow("price under the cost") << 10.0 << 0.0 << "sale"
                                              << "8,00"
                                              << "" << 8.0 << "-20,00";
        // With a cost of 0 there is nothing to divide by, so the margin is set to 0 and the typed
        // price of 12 stands.
        QTest::newRow("no cost: margin 0") << 0.0 << 0.0 << "sale"
                                           << "12,00"
                                           << "" << 12.0 << "0,00";
        QTest::newRow("no cost: price 0") << 0.0 << 0.0 << "margin"
                                          << "50"
                                          << "" << 0.0 << "0,00";
        // An empty margin reads as 0, which leaves the cost with its other costs: 10 × 1.2 = 12.
        QTest::newRow("empty margin: price is the cost") << 10.0 << 20.0 << "margin"
                                                         << ""
                                                         << "" << 12.0 << "12,00";
        QTest::newRow("margin past 100") << 10.0 << 0.0 << "margin"
                                         << "250"
                                         << "" << 35.0 << "35,00";
        // 1000 × 1.2345 = 1234.5. Prices are written with a thousands point, unlike the
        // percentages.
        QTest::newRow("thousands in the price") << 1000.0 << 0.0 << "margin"
                                                << "23,45"
                                                << "" << 1234.5 << "1.234,50";
        // 10 × 1.255 × 1.4 = 17.57. The 40 can only come from the field's text, since the line
        // starts at a price of 5, which would be a margin of -50.
        QTest::newRow("other costs keep the margin") << 10.0 << 0.0 << "other"
                                                     << "25,5"
                                                     << "40" << 17.57 << "17,57";
        // The text reads as 0 and replaces the former 30, so the price is 10 × 1.1 = 11 and not
        // 14.30.
        QTest::newRow("unreadable other costs are 0") << 10.0 << 30.0 << "other"
                                                      << "1.234,5"
                                                      << "10" << 11.0 << "11,00";
    }
    void linkedValues() {
        QFETCH(double, unitCost);
        QFETCH(double, otherPct);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, marginField);
        QFETCH(double, sale);
        QFETCH(QString, written);
        // The starting price of 5 is expected by none of the rows, so a call that left the line
        // untouched would be noticed.
        ManualEntryLine line = costLine(unitCost, otherPct, 5.0);
        QString shown;
        if (field == QLatin1String("sale"))
            shown = CostPriceRules::saleTyped(line, typed);
        else if (field == QLatin1String("margin"))
            shown = CostPriceRules::marginTyped(line, typed);
        else
            shown = CostPriceRules::otherTyped(line, typed, marginField);
        QVERIFY(line.salePrice.has_value());
        // Products of decimal fractions are seldom exact in a double, so a small difference is
        // allowed. On failure 17 digits are printed, enough to tell two doubles apart.
        QVERIFY2(qAbs(*line.salePrice - sale) < 1e-9,
                 qPrintable(QString::number(*line.salePrice, 'g', 17)));
        QCOMPARE(shown, written);
    }

    // A price worked out from a margin is sent with all its decimals.
    void aPriceFromAMarginIsSentWhole() {
        ManualEntryLine line = costLine(10, 0, std::nullopt);
        CostPriceRules::marginTyped(line, QStringLiteral("33,33"));
        const Json item = line.toItemJson();
        // The value expected is about 13.333. The check after it makes sure that the two-decimal
        // text did not find its way into what is sent.
        QCOMPARE(item.at("sale_price").get<double>(), 10 * (1 + 33.33 / 100));
        QVERIFY(item.at("sale_price").get<double>() != 13.33);
    }

    void keypad_data() {
        QTest::addColumn<double>("unitCost");
        QTest::addColumn<double>("otherPct");
        QTest::addColumn<double>("salePrice");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<double>("sale");
        QTest::addColumn<double>("margin");
        QTest::addColumn<double>("other");
        QTest::addColumn<QString>("digits");
        // The keys build a whole number of hundredths, so 5 is 0.05. The first key replaces the
        // 12.00 the keypad opened with, and the margin follows: 0.05 / 10 - 1 = -99.5 %.
        QTest::newRow("opens on the price: 5 is 0,05")
            << 10.0 << 0.0 << 12.0 << QStringList{"5"} << 0.05 << -99.5 << 0.0 << "5";
        QTest::newRow("hundredths") << 10.0 << 0.0 << 12.0 << QStringList{"1", "2", "5", "0"}
                                    << 12.5 << 25.0 << 0.0 << "1250";
        QTest::newRow("00 multiplies by 100")
            << 10.0 << 0.0 << 12.0 << QStringList{"2", "00"} << 2.0 << -80.0 << 0.0 << "200";
        // The margin takes hundredths too, so 5000 is 50.00, and 10 × 1.1 × 1.5 = 16.5.
        QTest::newRow("margin moves the price")
            << 10.0 << 10.0 << 12.0 << QStringList{"@margin", "5", "0", "0", "0"} << 16.5 << 50.0
            << 10.0 << "5000";
        // A price of 20 on a cost of 10 is a margin of 100. With other costs of 10 the cost is 11,
        // and the kept margin makes the price 22.
        QTest::newRow("other costs keep the margin")
            << 10.0 << 0.0 << 20.0 << QStringList{"@other", "1", "0", "0", "0"} << 22.0 << 100.0
            << 10.0 << "1000";
        // With eight digits typed, "00" would make ten, so the key is dropped whole and not cut to
        // a single zero.
        QTest::newRow("00 past 8 characters is ignored")
            << 10.0 << 0.0 << 0.0 << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "00"}
            << 123456.78 << 1234467.8 << 0.0 << "12345678";
        // Nine digits is the limit: the tenth key changes nothing and the value stays at
        // 9999999.99.
        QTest::newRow("the largest value")
            << 1.0 << 0.0 << 0.0 << QStringList{"9", "9", "9", "9", "9", "9", "9", "9", "9", "0"}
            << 9999999.99 << 999999899.0 << 0.0 << "999999999";
        // Choosing a field empties the typed digits but keeps its value, here a margin of 50.
        // Backspace then has nothing to remove and sets the margin to 0, which brings the price
        // down to the cost.
        QTest::newRow("backspace on empty sets 0")
            << 10.0 << 0.0 << 15.0 << QStringList{"@margin", "<"} << 10.0 << 0.0 << 0.0 << "";
        // 1500 loses its last digit and becomes 150, so the price goes from 15.00 to 1.50.
        QTest::newRow("backspace drops the last key")
            << 10.0 << 0.0 << 15.0 << QStringList{"1", "5", "0", "0", "<"} << 1.5 << -85.0 << 0.0
            << "150";
        QTest::newRow("choosing keeps the values and empties the keys")
            << 10.0 << 0.0 << 15.0 << QStringList{"2", "0", "0", "0", "@other"} << 20.0 << 100.0
            << 0.0 << "";
        QTest::newRow("no cost: margin 0")
            << 0.0 << 0.0 << 0.0 << QStringList{"9", "0", "0"} << 9.0 << 0.0 << 0.0 << "900";
        QTest::newRow("margin past 100")
            << 10.0 << 0.0 << 0.0 << QStringList{"@margin", "2", "5", "0", "0", "0"} << 35.0
            << 250.0 << 0.0 << "25000";
    }
    void keypad() {
        QFETCH(double, unitCost);
        QFETCH(double, otherPct);
        QFETCH(double, salePrice);
        QFETCH(QStringList, keys);
        QFETCH(double, sale);
        QFETCH(double, margin);
        QFETCH(double, other);
        QFETCH(QString, digits);
        const ManualEntryLine line = costLine(unitCost, otherPct, salePrice);
        CostKeypad keypad(line);
        // The keypad opens on the sale price, so rows without an "@" step type into that.
        QCOMPARE(keypad.selected(), CostKeypad::Field::sale);
        runKeys(keypad, keys);
        // The tolerance is wider than in the text tests because the largest margin here is close
        // to 1e9, where doubles lie about 1e-7 apart.
        QVERIFY2(qAbs(keypad.sale() - sale) < 1e-6,
                 qPrintable(QString::number(keypad.sale(), 'g', 17)));
        QVERIFY2(qAbs(keypad.margin() - margin) < 1e-6,
                 qPrintable(QString::number(keypad.margin(), 'g', 17)));
        QCOMPARE(keypad.otherPct(), other);
        QCOMPARE(keypad.digits(), digits);
    }

    // The line changes only on confirm; a price of 0 stays 0 and is then not sent as a price.
    void confirmWritesTheLine() {
        ManualEntryLine line = costLine(10, 5, 18.0);
        CostKeypad keypad(line);
        QCOMPARE(keypad.margin(), line.marginPct());
        // 18 on a cost of 10.5 is a margin of about 71.43. Other costs of 20 raise the cost to 12,
        // so the keypad's price becomes about 20.57 while the line still says 18.
        runKeys(keypad, {"@other", "2", "0", "0", "0"});
        QCOMPARE(line.otherPct, 5.0);
        QCOMPARE(*line.salePrice, 18.0);
        keypad.confirm(line);
        QCOMPARE(line.otherPct, 20.0);
        QVERIFY(qAbs(*line.salePrice - keypad.sale()) < 1e-12);
        QVERIFY(qAbs(line.marginPct() - keypad.margin()) < 1e-9);

        // A new keypad opens on the price with no digits typed, so a single backspace sets it to
        // 0.
        CostKeypad zero(line);
        runKeys(zero, {"<"});
        zero.confirm(line);
        // The line ends with a price of 0 and not with an empty optional; leaving out the key is
        // the work of toItemJson.
        QCOMPARE(line.salePrice, std::optional<double>(0.0));
        QVERIFY(!line.toItemJson().contains("sale_price"));
    }
};

}  // namespace CostPriceRulesTest

// No window system is needed, as the keypad tested here is plain logic. The moc include must
// follow the class, because Q_OBJECT is used in this .cpp.
QTEST_GUILESS_MAIN(CostPriceRulesTest::TestCostPriceRules)
#include "tst_cost_price_rules.moc"
