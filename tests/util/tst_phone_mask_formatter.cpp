/*
 * Checks the mask that turns typed digits into a phone number such as +55 (11) 98765-4321. Each
 * edit step gets the old and the new value, and the expected text follows from the digits of the
 * new one, with the caret placed at the end.
 */
#include <QtTest>

#include "util/phone_mask_formatter.h"

namespace PhoneMaskFormatterTest {

class TestPhoneMaskFormatter final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editStep_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nothing") << ""
                                 << "+";
        QTest::newRow("1 digit") << "5"
                                 << "+5";
        QTest::newRow("2 digits") << "55"
                                  << "+55";
        // A separator appears only together with the digit after it: the opening bracket with the
        // third digit, the closing one with the fifth, the dash with the tenth.
        QTest::newRow("3 digits") << "551"
                                  << "+55 (1";
        QTest::newRow("4 digits") << "5511"
                                  << "+55 (11";
        QTest::newRow("5 digits") << "55119"
                                  << "+55 (11) 9";
        QTest::newRow("9 digits") << "551198765"
                                  << "+55 (11) 98765";
        QTest::newRow("10 digits") << "5511987654"
                                   << "+55 (11) 98765-4";
        // The dash stays behind the fifth subscriber digit, so 32654321 is split into five and
        // three.
        QTest::newRow("12 digits: eight-digit subscriber keeps one layout") << "551132654321"
                                                                            << "+55 (11) 32654-321";
        QTest::newRow("13 digits") << "5511987654321"
                                   << "+55 (11) 98765-4321";
        QTest::newRow("masked text pasted back") << "+55 (11) 98765-4321"
                                                 << "+55 (11) 98765-4321";
        QTest::newRow("15 digits keep the first 13") << "551198765432199"
                                                     << "+55 (11) 98765-4321";
        QTest::newRow("letters and blanks dropped") << "tel: 55 11 9"
                                                    << "+55 (11) 9";
        QTest::newRow("only the plus left") << "+"
                                            << "+";
    }
    void editStep() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The old value is the same in every row and the new one has its position at 1, so neither
        // may show in the result.
        const EditValue result = PhoneMaskFormatter().editStep(
            EditValue::caretAtEnd(QStringLiteral("+55 (1")), EditValue{typed, 1, 1});
        QCOMPARE(result, EditValue::caretAtEnd(shown));
    }

    // Deleting the ") " that the mask wrote takes no digit with it: the mask writes it again.
    void deletingAMaskCharacter() {
        // The bracket at index 7 is gone, but the digits 55119 are all still there and lead to the
        // same text.
        const EditValue result = PhoneMaskFormatter().editStep(
            EditValue::caretAtEnd(QStringLiteral("+55 (11) 9")), EditValue{"+55 (11 9", 7, 7});
        QCOMPARE(result.text, QStringLiteral("+55 (11) 9"));
    }
};

}  // namespace PhoneMaskFormatterTest

QTEST_GUILESS_MAIN(PhoneMaskFormatterTest::TestPhoneMaskFormatter)
#include "tst_phone_mask_formatter.moc"
