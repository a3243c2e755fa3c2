/*
 * Checks that convertIntoListOfInteger picks the whole numbers out of a comma-separated text, with
 * or without parentheses, and drops entries it can't read without giving up on the others.
 */
#include <QtTest>

#include "helper/text/type_converter.h"

namespace TypeConverterTest {

class TestTypeConverter final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listOfInteger_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qint64>>("list");
        QTest::newRow("printed list") << "(1, 2, 3)" << QList<qint64>{1, 2, 3};
        QTest::newRow("empty text") << "" << QList<qint64>{};
        QTest::newRow("empty parentheses") << "()" << QList<qint64>{};
        // The ... stands as an entry of its own and is skipped like a word.
        QTest::newRow("shortened print") << "(1, 2, ..., 9)" << QList<qint64>{1, 2, 9};
        QTest::newRow("no parentheses, blanks") << " 4 ,5" << QList<qint64>{4, 5};
        QTest::newRow("signs") << "(-1, +2)" << QList<qint64>{-1, 2};
        QTest::newRow("fractions and words skipped") << "(1.5, x, 7)" << QList<qint64>{7};
        // A qint64 ends at 9223372036854775807; a larger entry is left out, not clamped or
        // wrapped.
        QTest::newRow("beyond 64 bits skipped") << "(99999999999999999999, 1)" << QList<qint64>{1};
        QTest::newRow("double sign skipped") << "(+-3, 4)" << QList<qint64>{4};
    }
    void listOfInteger() {
        QFETCH(QString, text);
        QFETCH(QList<qint64>, list);
        QCOMPARE(convertIntoListOfInteger(text), list);
    }
};

}  // namespace TypeConverterTest

QTEST_GUILESS_MAIN(TypeConverterTest::TestTypeConverter)
#include "tst_type_converter.moc"
