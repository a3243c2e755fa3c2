/*
 * Compares four ways of writing the same amount, so that a change to one cannot quietly bring it
 * in line with another. brazilianMoney groups thousands and puts the minus before the symbol.
 * commaDecimals has neither symbol nor grouping, while printedMoney and pointMoney put the symbol
 * before the sign and differ in the decimal mark.
 */
#include <QtTest>

#include "util/money_text.h"

namespace MoneyTextTest {

class TestMoneyText final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One amount in every form side by side, so a row shows where the forms part.
    void forms_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("brazilian");
        QTest::addColumn<QString>("comma");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("point");
        QTest::newRow("thousands") << 1234.5 << "R$ 1.234,50"
                                   << "1234,50"
                                   << "R$ 1234,50"
                                   << "R$ 1234.50";
        // Cutting and rounding give the same cents for .891. The row with 0.005 tells them apart.
        QTest::newRow("millions cut to cents") << 1234567.891 << "R$ 1.234.567,89"
                                               << "1234567,89"
                                               << "R$ 1234567,89"
                                               << "R$ 1234567.89";
        QTest::newRow("below a thousand") << 49.9 << "R$ 49,90"
                                          << "49,90"
                                          << "R$ 49,90"
                                          << "R$ 49.90";
        QTest::newRow("zero") << 0.0 << "R$ 0,00"
                              << "0,00"
                              << "R$ 0,00"
                              << "R$ 0.00";
        // Half a cent becomes 0,01 in all four forms, so they round to cents and do not cut.
        QTest::newRow("half a cent goes up") << 0.005 << "R$ 0,01"
                                             << "0,01"
                                             << "R$ 0,01"
                                             << "R$ 0.01";
        QTest::newRow("negative") << -20.25 << "-R$ 20,25"
                                  << "-20,25"
                                  << "R$ -20,25"
                                  << "R$ -20.25";
        // The only row where sign and grouping meet: -R$ 1.234,50 beside R$ -1234,50.
        QTest::newRow("negative thousands") << -1234.5 << "-R$ 1.234,50"
                                            << "-1234,50"
                                            << "R$ -1234,50"
                                            << "R$ -1234.50";
        // The sign is decided after rounding: -0.004 comes to zero cents, and a minus before 0,00
        // would look like a debt.
        QTest::newRow("negative below a cent has no sign") << -0.004 << "R$ 0,00"
                                                           << "0,00"
                                                           << "R$ 0,00"
                                                           << "R$ 0.00";
        QTest::newRow("negative zero") << -0.0 << "R$ 0,00"
                                       << "0,00"
                                       << "R$ 0,00"
                                       << "R$ 0.00";
    }
    // QCOMPARE leaves the slot at the first mismatch, so a failure in one form hides the forms
    // after it until it is mended.
    void forms() {
        QFETCH(double, amount);
        QFETCH(QString, brazilian);
        QFETCH(QString, comma);
        QFETCH(QString, printed);
        QFETCH(QString, point);
        QCOMPARE(brazilianMoney(amount), brazilian);
        QCOMPARE(commaDecimals(amount), comma);
        QCOMPARE(printedMoney(amount), printed);
        QCOMPARE(pointMoney(amount), point);
    }
};

}  // namespace MoneyTextTest

QTEST_GUILESS_MAIN(MoneyTextTest::TestMoneyText)
#include "tst_money_text.moc"
