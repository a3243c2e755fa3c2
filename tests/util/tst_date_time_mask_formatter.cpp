/*
 * Drives a date-and-time mask through single keys and through whole replacements of the text, then
 * checks the conversion between text and moment. The typing test feeds each result back as the
 * next old value, so a wrong separator at one key carries on into the following ones. parse() and
 * format() are held to be inverses: a text that parses must be written back unchanged.
 */
#include <QtTest>

#include "support/test_metatypes.h"
#include "util/date_time_mask_formatter.h"

namespace DateTimeMaskFormatterTest {

// The typed moment "dd/MM/yyyy HH:mm": the digits laid out as they are typed one by one, a text
// pasted or cut, a backspace over a separator, and which texts name a moment.
class TestDateTimeMaskFormatter final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each key typed at the end of what the field shows.
    void typingLaysTheDigitsOut_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one digit") << "0"
                                   << "0";
        // The separator appears as soon as its group is full, not with the next digit, so two keys
        // show three characters.
        QTest::newRow("the day") << "01"
                                 << "01/";
        QTest::newRow("day and month") << "0103"
                                       << "01/03/";
        QTest::newRow("the year") << "01032025"
                                  << "01/03/2025 ";
        QTest::newRow("the hour") << "0103202509"
                                  << "01/03/2025 09:";
        QTest::newRow("all twelve") << "010320250930"
                                    << "01/03/2025 09:30";
        QTest::newRow("a thirteenth is cut") << "0103202509301"
                                             << "01/03/2025 09:30";
        // The typed slash meets the one the mask has already set: "01//" still holds just the
        // digits 01 and is shown as "01/" again.
        QTest::newRow("letters are dropped") << "0a1/0b3"
                                             << "01/03/";
    }
    void typingLaysTheDigitsOut() {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        const DateTimeMaskFormatter mask;
        EditValue value;
        // Appending to the shown text, separators included, is what a key at the end of the field
        // does; the mask has to pick the digits out again each time.
        for (const QChar key : keys)
            value = mask.editStep(value, EditValue::caretAtEnd(value.text + key));
        QCOMPARE(value, EditValue::caretAtEnd(shown));
    }

    void aWholeTextIsLaidOutAtOnce_data() {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("pasted digits") << ""
                                       << "010320250930"
                                       << "01/03/2025 09:30";
        QTest::newRow("pasted with its marks") << ""
                                               << "01/03/2025 09:30"
                                               << "01/03/2025 09:30";
        // Of fourteen digits the last two, the seconds, are cut.
        QTest::newRow("more than twelve digits") << ""
                                                 << "31122025235959"
                                                 << "31/12/2025 23:59";
        // Needs the old text: laid out from its digits alone, "01/03" would get its slash back,
        // and backspace could never get past a separator.
        QTest::newRow("a backspace over a separator") << "01/03/"
                                                      << "01/03"
                                                      << "01/03";
        QTest::newRow("a backspace over the blank") << "01/03/2025 "
                                                    << "01/03/2025"
                                                    << "01/03/2025";
        // The later digits move up to fill the gap: 01 0 2025 0930 becomes 01 02 0250 93 0. The
        // mask only arranges digits, so an hour of 93 may stand here; judging the text is left to
        // parse().
        QTest::newRow("a digit taken from the middle") << "01/03/2025 09:30"
                                                       << "01/0/2025 09:30"
                                                       << "01/02/0250 93:0";
        QTest::newRow("emptied") << "01/"
                                 << ""
                                 << "";
    }
    void aWholeTextIsLaidOutAtOnce() {
        QFETCH(QString, old);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The caret is handed in at 3, mostly away from the end, so a result with the caret at the
        // end shows that the formatter set it. For the emptied text 3 lies beyond the end, and 0
        // must come out.
        const EditValue result =
            DateTimeMaskFormatter().editStep(EditValue::caretAtEnd(old), EditValue{typed, 3, 3});
        QCOMPARE(result, EditValue::caretAtEnd(shown));
    }

    void onlyAWholeValidTextNamesAMoment_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QDateTime>>("moment");
        using M = std::optional<QDateTime>;
        QTest::newRow("1 March 2025 09:30")
            << "01/03/2025 09:30" << M(QDateTime(QDate(2025, 3, 1), QTime(9, 30)));
        QTest::newRow("the last minute")
            << "31/12/2025 23:59" << M(QDateTime(QDate(2025, 12, 31), QTime(23, 59)));
        QTest::newRow("29 February of a leap year")
            << "29/02/2024 00:00" << M(QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
        // M() is an empty optional: the text names no moment. The rows from here on are either
        // unfinished or hold a day, month, hour or minute that does not exist.
        QTest::newRow("incomplete") << "01/03/" << M();
        QTest::newRow("without minutes") << "01/03/2025 09:" << M();
        QTest::newRow("31 February") << "31/02/2025 10:00" << M();
        QTest::newRow("29 February of a common year") << "29/02/2025 10:00" << M();
        QTest::newRow("month 13") << "01/13/2025 10:00" << M();
        // Hours run from 0 to 23; midnight is written 00:00, as in the leap-year row.
        QTest::newRow("hour 24") << "01/03/2025 24:00" << M();
        QTest::newRow("minute 60") << "01/03/2025 10:60" << M();
        QTest::newRow("empty") << "" << M();
    }
    void onlyAWholeValidTextNamesAMoment() {
        QFETCH(QString, text);
        QFETCH(std::optional<QDateTime>, moment);
        QCOMPARE(DateTimeMaskFormatter::parse(text), moment);
        // Runs only for a parsed moment, because format() turns an absent one into an empty text,
        // which would not equal a refused text such as "01/03/".
        if (moment) QCOMPARE(DateTimeMaskFormatter::format(moment), text);
    }

    void noMomentIsAnEmptyText() {
        QCOMPARE(DateTimeMaskFormatter::format(std::nullopt), QString());
    }
};

}  // namespace DateTimeMaskFormatterTest

QTEST_GUILESS_MAIN(DateTimeMaskFormatterTest::TestDateTimeMaskFormatter)
#include "tst_date_time_mask_formatter.moc"
