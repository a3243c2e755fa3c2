/*
 * Checks VersionHelper::isOlderThan, which says whether one dotted version comes before another.
 * The rows show the rule: the first three parts are compared as numbers from left to right, the
 * first difference decides, and a missing or unreadable part counts as 0. An empty or absent
 * version on either side tested gives false.
 */
#include <QtTest>

#include "helper/text/version_helper.h"

namespace VersionHelperTest {

class TestVersionHelper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void isOlderThan_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("otherAbsent");
        QTest::addColumn<bool>("older");

        // As text 1.10.0 would sort before 1.9.9; as numbers 9 is below 10.
        QTest::newRow("minor compared as a number") << "1.9.9"
                                                    << "1.10.0" << false << true;
        QTest::newRow("newer minor is not older") << "1.10.0"
                                                  << "1.9.9" << false << false;
        QTest::newRow("missing part is 0") << "2.0"
                                           << "2.0.0" << false << false;
        QTest::newRow("missing part is 0, other way") << "2.0.0"
                                                      << "2.0" << false << false;
        QTest::newRow("equal") << "2.3.1"
                               << "2.3.1" << false << false;
        QTest::newRow("patch decides") << "2.3.1"
                                       << "2.3.2" << false << true;
        QTest::newRow("major decides before minor") << "1.99.99"
                                                    << "2.0.0" << false << true;
        // The comparison must stop at 3 against 2; the smaller 0 parts after it would otherwise
        // say older.
        QTest::newRow("major wins over later parts") << "3.0.0"
                                                     << "2.9.9" << false << false;
        QTest::newRow("empty other") << "2.0.1"
                                     << "" << false << false;
        QTest::newRow("absent other") << "2.0.1"
                                      << "" << true << false;
        // Read as 0.0.0 this would be older than 9.9.9, so an empty current version is a case of
        // its own.
        QTest::newRow("empty current never older") << ""
                                                   << "9.9.9" << false << false;
        // The dots split this into 2, 3+4 and 0. Taking the leading 3 would make it newer than
        // 2.1.0; the part counts as 0 instead, so 2.0.0 is older.
        QTest::newRow("part that is no whole number is 0") << "2.3+4.0"
                                                           << "2.1.0" << false << true;
        QTest::newRow("letters count as 0") << "2.0.beta"
                                            << "2.0.1" << false << true;
        QTest::newRow("only three parts count") << "2.0.0.9"
                                                << "2.0.0.1" << false << false;
        QTest::newRow("a fourth part does not make it newer") << "2.0.0.9"
                                                              << "2.0.1" << false << true;
        QTest::newRow("single number") << "2"
                                       << "2.4.0" << false << true;
        // The middle part is a blank and 5; were the blank trimmed, 2.5.0 would not be older than
        // 2.1.0.
        QTest::newRow("blank inside a part is no number") << "2. 5.0"
                                                          << "2.1.0" << false << true;
    }
    void isOlderThan() {
        QFETCH(QString, current);
        QFETCH(QString, other);
        QFETCH(bool, otherAbsent);
        QFETCH(bool, older);
        // The flag is needed because an empty text is a value too: only std::nullopt stands for no
        // version.
        const std::optional<QString> o = otherAbsent ? std::nullopt : std::optional<QString>(other);
        QCOMPARE(VersionHelper::isOlderThan(current, o), older);
    }
};

}  // namespace VersionHelperTest

QTEST_GUILESS_MAIN(VersionHelperTest::TestVersionHelper)
#include "tst_version_helper.moc"
