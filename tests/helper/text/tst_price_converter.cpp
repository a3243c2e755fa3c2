/*
 * Pins how PriceConverter writes amounts as money and works out discounts. convertPrice applies an
 * optional discount, cuts to the configured number of decimals, groups the thousands and adds the
 * currency symbol on the configured side. Symbol, side and digit count come from the splash
 * configuration held through Get, so a test installs one first and cleanup removes it.
 * convertWithDiscount, calculation and toFixed return plain numbers and are tested with no
 * configuration installed.
 */
#include <QtTest>

#include "helper/text/price_converter.h"
#include "support/splash_config_fixture.h"

namespace PriceConverterTest {

class TestPriceConverter final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Get::reset(); }

    void convertPrice_data() {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("direction");
        QTest::addColumn<qint64>("digits");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        const QString rs = QStringLiteral("R$");
        const QString left = QStringLiteral("left");
        QTest::newRow("thousands grouped")
            << rs << left << qint64(2) << 1234.5 << QStringLiteral("R$ 1,234.50");
        QTest::newRow("millions, third decimal cut")
            << rs << left << qint64(2) << 1234567.891 << QStringLiteral("R$ 1,234,567.89");
        // Extra decimals are dropped: 10.999 becomes 10.99, where rounding would show 11.00.
        QTest::newRow("cut, not rounded")
            << rs << left << qint64(2) << 10.999 << QStringLiteral("R$ 10.99");
        // 0.29 times 100 is 28.999999999999996 in double precision, so a plain cut would show
        // 0.28; the cut has to tolerate that error.
        QTest::newRow("noise absorbed")
            << rs << left << qint64(2) << 0.29 << QStringLiteral("R$ 0.29");
        QTest::newRow("whole amount")
            << rs << left << qint64(2) << 5.0 << QStringLiteral("R$ 5.00");
        QTest::newRow("symbol after the number") << rs << QStringLiteral("right") << qint64(2)
                                                 << 1234.5 << QStringLiteral("1,234.50 R$");
        // The side is matched with its case: RIGHT is not right, and an unrecognised side puts the
        // symbol first.
        QTest::newRow("unknown side is before")
            << rs << QStringLiteral("RIGHT") << qint64(2) << 1.0 << QStringLiteral("R$ 1.00");
        // With zero decimals the amount is rounded instead of cut: 1234.5 gives 1,235.
        QTest::newRow("no decimals rounds")
            << rs << left << qint64(0) << 1234.5 << QStringLiteral("R$ 1,235");
        QTest::newRow("four decimals, never grouped")
            << rs << left << qint64(4) << 1234.5 << QStringLiteral("R$ 1,234.5000");
        // The minus sign stays with the number, after the symbol, and is not counted when
        // grouping.
        QTest::newRow("negative grouped")
            << rs << left << qint64(2) << -1234567.5 << QStringLiteral("R$ -1,234,567.50");
        // The cut goes towards the lower value, not towards zero: -29.5 hundredths become -30.
        QTest::newRow("negative cut downwards")
            << rs << left << qint64(2) << -0.295 << QStringLiteral("R$ -0.30");
        QTest::newRow("three whole digits")
            << rs << left << qint64(2) << 999.999 << QStringLiteral("R$ 999.99");
        QTest::newRow("other symbol") << QStringLiteral("$") << left << qint64(2) << 1000000.0
                                      << QStringLiteral("$ 1,000,000.00");
    }
    void convertPrice() {
        QFETCH(QString, symbol);
        QFETCH(QString, direction);
        QFETCH(qint64, digits);
        QFETCH(double, amount);
        QFETCH(QString, expected);
        installSplashConfig(moneyConfig(symbol, direction, digits));
        QCOMPARE(PriceConverter::convertPrice(amount), expected);
    }

    void discount_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<std::optional<double>>("discount");
        QTest::addColumn<std::optional<QString>>("type");
        QTest::addColumn<QString>("expected");
        QTest::newRow("percent") << 100.0 << std::optional<double>(10)
                                 << std::optional<QString>(QStringLiteral("percent"))
                                 << QStringLiteral("R$ 90.00");
        QTest::newRow("amount") << 100.0 << std::optional<double>(10)
                                << std::optional<QString>(QStringLiteral("amount"))
                                << QStringLiteral("R$ 90.00");
        // A discount without a type can't be read as percent or amount, so the price stays at 100.
        QTest::newRow("no type: no discount")
            << 100.0 << std::optional<double>(10) << std::optional<QString>()
            << QStringLiteral("R$ 100.00");
        QTest::newRow("no discount: type ignored")
            << 100.0 << std::optional<double>() << std::optional<QString>(QStringLiteral("amount"))
            << QStringLiteral("R$ 100.00");
        QTest::newRow("unknown type")
            << 100.0 << std::optional<double>(10) << std::optional<QString>(QStringLiteral("fixed"))
            << QStringLiteral("R$ 100.00");
        // 15 percent of 9.99 is 1.4985, leaving 8.4915, and only then comes the cut; cutting the
        // discount first to 1.49 would give 8.50.
        QTest::newRow("percent then cut")
            << 9.99 << std::optional<double>(15)
            << std::optional<QString>(QStringLiteral("percent")) << QStringLiteral("R$ 8.49");
        // The result is not held at zero: 5 minus 7.5 shows as -2.50.
        QTest::newRow("discount above the price")
            << 5.0 << std::optional<double>(7.5) << std::optional<QString>(QStringLiteral("amount"))
            << QStringLiteral("R$ -2.50");
    }
    void discount() {
        QFETCH(double, amount);
        QFETCH(std::optional<double>, discount);
        QFETCH(std::optional<QString>, type);
        QFETCH(QString, expected);
        installSplashConfig(moneyConfig(QStringLiteral("R$"), std::nullopt, 2));
        QCOMPARE(PriceConverter::convertPrice(amount, discount, type), expected);
    }

    // The configuration is read at every call: a new one shows at once.
    void followsTheConfigurationHeld() {
        // Kept as a reference so that the new configuration goes into the installed object, not
        // into a copy.
        auto& splash = installSplashConfig(moneyConfig(QStringLiteral("R$"), std::nullopt, 2));
        QCOMPARE(PriceConverter::convertPrice(1.5), QStringLiteral("R$ 1.50"));
        splash.setConfigModel(moneyConfig(QStringLiteral("€"), QStringLiteral("right"), 3));
        QCOMPARE(PriceConverter::convertPrice(1.5), QStringLiteral("1.500 €"));
    }

    void withoutConfiguration() {
        // With nothing installed, and with a splash object lacking a configuration, the result is
        // the bare number with two decimals and no symbol or blank.
        Get::reset();
        QCOMPARE(PriceConverter::convertPrice(1234.5), QStringLiteral("1,234.50"));
        installSplashConfig(std::nullopt);
        QCOMPARE(PriceConverter::convertPrice(10.999), QStringLiteral("10.99"));
        // A configuration without a digit count keeps two decimals.
        ConfigModel symbolOnly;
        symbolOnly.currencySymbol = QStringLiteral("R$");
        installSplashConfig(symbolOnly);
        QCOMPARE(PriceConverter::convertPrice(3), QStringLiteral("R$ 3.00"));
    }

    void convertWithDiscount_data() {
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("expected");
        QTest::newRow("amount") << 2.5 << QStringLiteral("amount") << 10.0 << 7.5;
        QTest::newRow("percent") << 25.0 << QStringLiteral("percent") << 10.0 << 7.5;
        QTest::newRow("other type") << 25.0 << QStringLiteral("") << 10.0 << 10.0;
    }
    void convertWithDiscount() {
        QFETCH(double, discount);
        QFETCH(QString, type);
        QFETCH(double, price);
        QFETCH(double, expected);
        // QCOMPARE treats doubles as equal within a tiny relative difference, so the last bits
        // needn't match.
        QCOMPARE(PriceConverter::convertWithDiscount(discount, type, price), expected);
    }

    void calculationIsNotRounded() {
        // 10 percent of 55.55 is 5.555 and stays so; a two-decimal cut would give 5.55.
        QCOMPARE(PriceConverter::calculation(10, 55.55), 10.0 / 100 * 55.55);
        QCOMPARE(PriceConverter::calculation(12.5, 8), 1.0);
    }

    void toFixedCuts() {
        QCOMPARE(PriceConverter::toFixed(2, 12.3456), 12.34);
        QCOMPARE(PriceConverter::toFixed(2, 0.29), 0.29);
        // As in convertPrice, zero decimals round: 2.7 gives 3, not 2.
        QCOMPARE(PriceConverter::toFixed(0, 2.7), 3.0);
    }
};

}  // namespace PriceConverterTest

QTEST_GUILESS_MAIN(PriceConverterTest::TestPriceConverter)
#include "tst_price_converter.moc"
