/*
 * Feeds a table of phone texts to CustomValidator::isPhoneValid and checks the verdict, the
 * calling code and the phone text it gives back. The check is asynchronous, so awaitTask has to
 * deliver the PhoneValid result before anything can be compared.
 */
#include <QtTest>

#include "helper/text/custom_validator.h"
#include "support/task_runner.h"

namespace CustomValidatorTest {

class TestCustomValidator final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void isPhoneValid_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("countryCode");
        QTest::newRow("Brazilian mobile") << "+5511987654321" << true << "55";
        QTest::newRow("Brazilian mobile, masked") << "+55 (11) 98765-4321" << true << "55";
        // Rejected for being a landline, yet the calling code 55 is still reported.
        QTest::newRow("Brazilian landline is no mobile") << "+551132654321" << false << "55";
        QTest::newRow("Portuguese mobile") << "+351912345678" << true << "351";
        QTest::newRow("shared mobile and fixed plan") << "+12015550123" << true << "1";
        QTest::newRow("too short for its country") << "+55119876" << false << "55";
        QTest::newRow("unreadable text") << "abc" << false << "";
        QTest::newRow("empty") << "" << false << "";
        // Without a leading + the digits are not tried as a local number, so no code is found.
        QTest::newRow("without calling code") << "11987654321" << false << "";
        QTest::newRow("unknown calling code") << "+999123456789" << false << "";
    }
    void isPhoneValid() {
        QFETCH(QString, number);
        QFETCH(bool, valid);
        QFETCH(QString, countryCode);
        const PhoneValid result = awaitTask(CustomValidator::isPhoneValid(number));
        QCOMPARE(result.isValid, valid);
        QCOMPARE(result.countryCode, countryCode);
        // The phone is returned as typed, mask included, even when invalid.
        QCOMPARE(result.phone, number);
    }
};

}  // namespace CustomValidatorTest

QTEST_GUILESS_MAIN(CustomValidatorTest::TestCustomValidator)
#include "tst_custom_validator.moc"
