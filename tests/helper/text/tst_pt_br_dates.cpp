/*
 * Checks the Portuguese month names and the date texts built from them. One table covers the
 * twelve months in full and short form, another the three date patterns, and a last test the month
 * numbers outside 1 to 12. The names are compared as written, in lower case and with accents.
 */
#include <QtTest>

#include "helper/text/pt_br_dates.h"

namespace PtBrDatesTest {

class TestPtBrDates final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachMonthHasItsNames_data() {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("brief");
        const char* const full[] = {"janeiro",  "fevereiro", "março",    "abril",
                                    "maio",     "junho",     "julho",    "agosto",
                                    "setembro", "outubro",   "novembro", "dezembro"};
        // Each short form is three letters and a dot, maio included, and the dot stays when the
        // name is set inside a date, as in 05 mar. 2026.
        const char* const brief[] = {"jan.", "fev.", "mar.", "abr.", "mai.", "jun.",
                                     "jul.", "ago.", "set.", "out.", "nov.", "dez."};
        // Months count from 1 and the arrays from 0: month 3 reads index 2. The row title takes
        // the raw bytes, but the values need fromUtf8 to turn the ç of março into one character.
        for (int month = 1; month <= 12; ++month)
            QTest::newRow(full[month - 1]) << month << QString::fromUtf8(full[month - 1])
                                           << QString::fromUtf8(brief[month - 1]);
    }
    void eachMonthHasItsNames() {
        QFETCH(int, month);
        QFETCH(QString, full);
        QFETCH(QString, brief);
        QCOMPARE(PtBrDates::monthName(month), full);
        QCOMPARE(PtBrDates::shortMonthName(month), brief);
    }

    void datesAreWrittenWithThePatterns_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("dayMonthYear");
        QTest::addColumn<QString>("monthYear");
        QTest::addColumn<QString>("shortMonthYear");
        QTest::newRow("a single-digit day is padded") << QDate(2026, 3, 5) << "05 mar. 2026"
                                                      << "março 2026"
                                                      << "mar. 2026";
        QTest::newRow("the first page") << QDate(2020, 1, 1) << "01 jan. 2020"
                                        << "janeiro 2020"
                                        << "jan. 2020";
        QTest::newRow("a leap day") << QDate(2024, 2, 29) << "29 fev. 2024"
                                    << "fevereiro 2024"
                                    << "fev. 2024";
        // An invalid QDate gives empty texts in all three patterns, with no stray blanks or zeros.
        QTest::newRow("no date") << QDate() << ""
                                 << ""
                                 << "";
    }
    void datesAreWrittenWithThePatterns() {
        QFETCH(QDate, date);
        QFETCH(QString, dayMonthYear);
        QFETCH(QString, monthYear);
        QFETCH(QString, shortMonthYear);
        QCOMPARE(PtBrDates::dayShortMonthYear(date), dayMonthYear);
        QCOMPARE(PtBrDates::monthYear(date), monthYear);
        QCOMPARE(PtBrDates::shortMonthYear(date), shortMonthYear);
    }

    void aMonthOutsideTheYearHasNoName() {
        // 0 and 13 lie just outside the valid range and must yield an empty text rather than a
        // neighbouring month.
        QCOMPARE(PtBrDates::monthName(0), QString());
        QCOMPARE(PtBrDates::shortMonthName(13), QString());
    }
};

}  // namespace PtBrDatesTest

QTEST_GUILESS_MAIN(PtBrDatesTest::TestPtBrDates)
#include "tst_pt_br_dates.moc"
