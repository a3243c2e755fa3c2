/*
 * Table-driven check of a single edit in a phone field: each row pairs the text as the edit left
 * it with the text the formatter must show. The value before the edit is the bare prefix in every
 * row, so the outcome may depend only on the new text. Qt Test runs editStep() once for each row
 * of editStep_data().
 */
#include <QtTest>

#include "util/brazil_phone_mask_formatter.h"

// The counter's phone field: "+55 " that stays, then the landline or mobile mask.
class TestBrazilPhoneMaskFormatter final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editStep_data() {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the prefix alone") << "+55 "
                                          << "+55 ";
        // A backspace took the prefix's blank. The 55 left over still belongs to the prefix and
        // must not return as an area code, "+55 (55".
        QTest::newRow("deleting into the prefix") << "+55"
                                                  << "+55 ";
        QTest::newRow("everything deleted") << ""
                                            << "+55 ";
        QTest::newRow("one digit") << "+55 1"
                                   << "+55 (1";
        QTest::newRow("two digits") << "+55 11"
                                    << "+55 (11";
        QTest::newRow("three digits") << "+55 119"
                                      << "+55 (11) 9";
        // Five digits after the area code still stand without a hyphen; with one digit more, the
        // next row, it comes after the fourth.
        QTest::newRow("seven digits") << "+55 (11) 98765"
                                      << "+55 (11) 98765";
        QTest::newRow("eight digits") << "+55 11987654"
                                      << "+55 (11) 9876-54";
        QTest::newRow("landline, ten") << "+55 1133334444"
                                       << "+55 (11) 3333-4444";
        QTest::newRow("mobile, eleven") << "+55 (11) 98765-4321"
                                        << "+55 (11) 98765-4321";
        // The first eleven digits, 11987654321, are kept and the trailing 99 is cut.
        QTest::newRow("thirteen pasted keep eleven") << "+55 1198765432199"
                                                     << "+55 (11) 98765-4321";
        QTest::newRow("pasted with the country code") << "5511987654321"
                                                      << "+55 (11) 98765-4321";
        QTest::newRow("pasted without it") << "11987654321"
                                           << "+55 (11) 98765-4321";
        // Ten digits follow the prefix, so their leading 55 is kept: (55) 3222-1111. Dropping
        // every leading 55 would lose the area code.
        QTest::newRow("a 55 after the prefix is an area code") << "+55 5532221111"
                                                               << "+55 (55) 3222-1111";
    }
    void editStep() {
        QFETCH(QString, edited);
        QFETCH(QString, shown);
        const EditValue result = BrazilPhoneMaskFormatter().editStep(
            EditValue::caretAtEnd(QStringLiteral("+55 ")), EditValue::caretAtEnd(edited));
        QCOMPARE(result.text, shown);
        QCOMPARE(result.selectionStart, static_cast<int>(shown.size()));
        QCOMPARE(result.selectionEnd, result.selectionStart);
    }
};

QTEST_GUILESS_MAIN(TestBrazilPhoneMaskFormatter)
#include "tst_brazil_phone_mask_formatter.moc"
