/*
 * Checks a money field whose digits fill in from the cents upwards: the formatter picks the digits
 * out of the field's text, drops leading zeros and lays the mask over them again, with points
 * between thousands and a comma before the cents. Typing goes through editStep, tried with single
 * edits, a chain of edits and a digit cap. The static format and parse turn a double into such
 * text and back, and a round trip ties the two together. A slot ending in _data supplies the rows
 * on which Qt Test runs the slot of the same name.
 */
#include <QtTest>

#include "util/money_input_formatter.h"

namespace MoneyInputFormatterTest {

namespace {

// The new value comes in with its selection at 0, so a caret found at the end of the result was
// put there by the formatter and not carried over from the input.
EditValue step(const QString& oldText, const QString& newText) {
    return MoneyInputFormatter().editStep(EditValue::caretAtEnd(oldText), EditValue{newText, 0, 0});
}

}  // namespace

class TestMoneyInputFormatter final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editStep_data() {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("shown");
        QTest::newRow("first digit is a cent") << ""
                                               << "1"
                                               << "0,01";
        // The zeros of the old mask come back as part of the text: 0,012 gives the digits 0012,
        // which shrink to 12 and are shown as 0,12.
        QTest::newRow("two digits") << "0,01"
                                    << "0,012"
                                    << "0,12";
        QTest::newRow("three digits") << "0,12"
                                      << "0,123"
                                      << "1,23";
        QTest::newRow("typing 5 after 1,23") << "1,23"
                                             << "1,235"
                                             << "12,35";
        QTest::newRow("thousands") << ""
                                   << "123456"
                                   << "1.234,56";
        QTest::newRow("millions") << ""
                                  << "123456789"
                                  << "1.234.567,89";
        QTest::newRow("leading zeros dropped") << ""
                                               << "00012"
                                               << "0,12";
        // Zeros are digits and give 0,00, while text without a digit gives an empty field, as the
        // lone letter and the cleared field below show.
        QTest::newRow("only zeros") << ""
                                    << "000"
                                    << "0,00";
        QTest::newRow("one zero") << ""
                                  << "0"
                                  << "0,00";
        QTest::newRow("letter typed changes nothing") << "1,23"
                                                      << "1,23a"
                                                      << "1,23";
        QTest::newRow("letter into empty field") << ""
                                                 << "a"
                                                 << "";
        QTest::newRow("pasted with symbol") << ""
                                            << "R$ 12,34"
                                            << "12,34";
        QTest::newRow("pasted with grouping") << ""
                                              << "1.234.567,89"
                                              << "1.234.567,89";
        // A delete shifts the remaining digits right: 0,0 leaves 00, shown as 0,00. The next
        // delete leads to 0,00 again, so deleting from the end stops at zero and does not empty
        // the field.
        QTest::newRow("delete last of 0,01") << "0,01"
                                             << "0,0"
                                             << "0,00";
        QTest::newRow("delete again from 0,00") << "0,00"
                                                << "0,0"
                                                << "0,00";
        QTest::newRow("delete a cent digit") << "1.234,56"
                                             << "1.234,5"
                                             << "123,45";
        // Only the point is gone and the digits are still 123456, so the mask puts the point back
        // and the amount stays the same.
        QTest::newRow("delete the grouping point") << "1.234,56"
                                                   << "1234,56"
                                                   << "1.234,56";
        QTest::newRow("cleared") << "12,35"
                                 << ""
                                 << "";
        // QChar::isDigit accepts the first two characters as well, so a filter built on it would
        // let them through. Only the 3 may stay.
        QTest::newRow("non-latin digits dropped") << ""
                                                  << "١٢3"
                                                  << "0,03";
        // Twenty-three digits are more than a 64-bit integer holds or a double keeps exactly, so
        // this row fails if the mask ever goes through either. It also shows that a default
        // formatter has no nine-digit cap.
        QTest::newRow("long number") << ""
                                     << "12345678901234567890123"
                                     << "123.456.789.012.345.678.901,23";
    }
    void editStep() {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, shown);
        const EditValue result = step(oldText, newText);
        QCOMPARE(result.text, shown);
        QCOMPARE(result.selectionStart, int(shown.size()));
        QCOMPARE(result.selectionEnd, int(shown.size()));
    }

    // A field edited one keystroke after another, each result fed back as the next old value.
    void typingThenDeleting() {
        MoneyInputFormatter formatter;
        EditValue value;
        QStringList shown;
        for (const QChar c : QStringLiteral("1050")) {
            // The character lands behind the masked text, as a key press would put it: 0,01 and a
            // 0 make 0,010, digits 0010, shown as 0,10.
            value = formatter.editStep(value, EditValue::caretAtEnd(value.text + c));
            shown << value.text;
        }
        QCOMPARE(shown, (QStringList{"0,01", "0,10", "1,05", "10,50"}));
        shown.clear();
        // Four digits were typed but five are deleted, so the last round starts from 0,00 and has
        // to stay there.
        for (int i = 0; i < 5; ++i) {
            value = formatter.editStep(value, EditValue::caretAtEnd(value.text.chopped(1)));
            shown << value.text;
        }
        QCOMPARE(shown, (QStringList{"1,05", "0,10", "0,01", "0,00", "0,00"}));
    }

    // The payment fields' cap: the first nine digits typed count, leading zeros among them.
    void cappedMask_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("largest value") << "999999999" << "9.999.999,99";
        QTest::newRow("tenth digit ignored") << "9999999991" << "9.999.999,99";
        // The cap is applied before leading zeros are dropped: the first nine digits are all
        // zeros, so 1234 never counts. The other order would show 12,34.
        QTest::newRow("leading zeros count") << "0000000001234" << "0,00";
        QTest::newRow("pasted with symbol") << "R$ 12,34" << "12,34";
        QTest::newRow("zeros") << "0000" << "0,00";
        QTest::newRow("no digits") << "abc" << "";
    }
    void cappedMask() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const MoneyInputFormatter capped(MoneyInputFormatter::kPaymentDigits);
        QCOMPARE(capped.editStep(EditValue{}, EditValue::caretAtEnd(typed)).text, shown);
        // The static mask has to agree with the edit path under the same cap, so that text set by
        // the program looks like text typed by hand.
        QCOMPARE(MoneyInputFormatter::mask(typed, MoneyInputFormatter::kPaymentDigits), shown);
    }

    void format_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("thousands") << 1234.5 << "1.234,50";
        QTest::newRow("millions, rounded") << 1234567.891 << "1.234.567,89";
        QTest::newRow("zero") << 0.0 << "0,00";
        QTest::newRow("half a cent rounds up") << 0.005 << "0,01";
        QTest::newRow("sign dropped") << -5.0 << "5,00";
        QTest::newRow("float noise") << (0.1 + 0.2) << "0,30";
        // The double nearest 2.675 lies a little below it, but times 100 it comes out as exactly
        // 267.5, which rounds to 268 cents.
        QTest::newRow("half a cent after scaling") << 2.675 << "2,68";
        // Here the product is 100.49999999999999, so it rounds to 100 cents. Adding a tolerance to
        // the rounding would turn this into 1,01.
        QTest::newRow("scaling noise is not absorbed") << 1.005 << "1,00";
    }
    void format() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(MoneyInputFormatter::format(value), text);
    }

    void parse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("grouped") << "1.234,50" << 1234.5;
        QTest::newRow("one decimal") << "12,3" << 12.3;
        // Points are dropped before reading, even where they could pass for a decimal point, so
        // 1.000 is a thousand and not one.
        QTest::newRow("point is always thousands") << "1.000" << 1000.0;
        QTest::newRow("empty") << "" << 0.0;
        // Unreadable text gives 0.0, the same as empty text, so a caller cannot tell either from a
        // real zero. The mask, unlike parse, skips the symbol.
        QTest::newRow("with symbol is unreadable") << "R$ 1,00" << 0.0;
        QTest::newRow("blanks around") << " 7,25 " << 7.25;
        QTest::newRow("two commas") << "1,2,3" << 0.0;
        // parse keeps a sign that format drops, so a negative amount does not survive the way
        // through both.
        QTest::newRow("negative") << "-3,50" << -3.5;
    }
    void parse() {
        QFETCH(QString, text);
        QFETCH(double, value);
        // QCOMPARE lets doubles differ by about one part in 10^12, but an expected 0.0 has to be
        // met exactly.
        QCOMPARE(MoneyInputFormatter::parse(text), value);
    }

    // The values are non-negative and have at most two decimals, since format would lose a sign or
    // a fraction of a cent.
    void formatThenParseRoundTrips() {
        for (const double v : {0.0, 0.01, 19.9, 1234.56, 98765432.1})
            QCOMPARE(MoneyInputFormatter::parse(MoneyInputFormatter::format(v)), v);
    }
};

}  // namespace MoneyInputFormatterTest

// Runs on a QCoreApplication, so no display is needed. The moc include comes after the class
// because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(MoneyInputFormatterTest::TestMoneyInputFormatter)
#include "tst_money_input_formatter.moc"
