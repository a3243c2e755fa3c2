/*
 * Pins a fixed table of 246 countries and the lookups made on it: the row for a given text, the
 * favourites, the search and the flag's path. The row lookups return positions rather than rows,
 * so the tests map them back through rows(). The table's order is therefore part of the contract,
 * above all where several rows share a dialling code.
 */
#include <QtTest>

#include <QSet>

#include "util/country_code_list.h"

namespace CountryCodeListTest {

class TestCountryCodeList final : public QObject {
    Q_OBJECT

    static const QList<CountryCode>& rows() { return CountryCodeList::rows(); }

private Q_SLOTS:
    // Positions count from zero, so the last of 246 rows is 245. A row inserted or moved in the
    // table shifts the positions after it and makes these fail.
    void tellingRows_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("iso3");
        QTest::addColumn<QString>("dial");
        QTest::newRow("first") << 0 << "افغانستان"
                               << "AF"
                               << "AFG"
                               << "+93";
        // Names are spelled as in the country itself, so the table's order cannot be taken for an
        // alphabetical order of the names.
        QTest::newRow("Åland") << 1 << "Åland"
                               << "AX"
                               << "ALA"
                               << "+358";
        QTest::newRow("Brasil") << 30 << "Brasil"
                                << "BR"
                                << "BRA"
                                << "+55";
        QTest::newRow("Heard") << 94 << "Heard Island and McDonald Islands"
                               << "HM"
                               << "HMD"
                               << "+0";
        QTest::newRow("Kosovo") << 117 << "Republika e Kosovës"
                                << "XK"
                                << "KOS"
                                << "+383";
        // One country can fill two rows that differ only in the dialling code, so "PR" alone does
        // not identify a row.
        QTest::newRow("Puerto Rico 1939") << 177 << "Puerto Rico"
                                          << "PR"
                                          << "PRI"
                                          << "+1939";
        QTest::newRow("Puerto Rico 1787") << 178 << "Puerto Rico"
                                          << "PR"
                                          << "PRI"
                                          << "+1787";
        QTest::newRow("last") << 245 << "Zimbabwe"
                              << "ZW"
                              << "ZWE"
                              << "+263";
    }
    void tellingRows() {
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, code);
        QFETCH(QString, iso3);
        QFETCH(QString, dial);
        // Checked before the indexing below, since a shorter list would make rows()[position] read
        // out of bounds.
        QCOMPARE(rows().size(), 246);
        QCOMPARE(rows()[position], (CountryCode{name, code, iso3, dial}));
    }

    // Only these dialling codes stand on more than one row.
    void sharedDiallingCodes() {
        // Counts rows for each complete code: the first sight of a code creates a zero that is
        // then raised to 1. "+1939" and "+1787" are keys of their own and do not count towards
        // "+1".
        QHash<QString, int> seen;
        for (const CountryCode& c : rows()) ++seen[c.dialCode];
        QSet<QString> shared;
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            if (it.value() > 1) shared.insert(it.key());
        // Sets compare without regard to order. A new row that repeats a dialling code used once
        // so far makes this fail until the code is added here.
        QCOMPARE(shared, (QSet<QString>{"+1", "+7", "+44", "+47", "+61", "+262", "+358", "+500",
                                        "+590", "+64", "+672"}));
        for (const CountryCode& c : rows()) {
            QVERIFY2(c.code.size() == 2 && c.iso3Code.size() == 3, qPrintable(c.code));
            QVERIFY2(c.dialCode.startsWith(u'+'), qPrintable(c.code));
        }
    }

    void selection_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("given");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("dial");
        QTest::newRow("+55") << "+55" << true << "BR"
                             << "+55";
        QTest::newRow("br in lower case") << "br" << true << "BR"
                                          << "+55";
        QTest::newRow("name in capitals") << "BRASIL" << true << "BR"
                                          << "+55";
        // Three rows carry "+1", as favoritesInListOrder() shows, and Canada is the first of them
        // in the list.
        QTest::newRow("+1 is Canada") << "+1" << true << "CA"
                                      << "+1";
        QTest::newRow("+44 is Guernsey") << "+44" << true << "GG"
                                         << "+44";
        QTest::newRow("+7 is Kazakhstan") << "+7" << true << "KZ"
                                          << "+7";
        // Without its plus sign "55" selects nothing and the choice falls back to row 0,
        // Afghanistan, whereas search() does find Brasil by the same digits.
        QTest::newRow("a dialling code must match exactly") << "55" << true << "AF"
                                                            << "+93";
        QTest::newRow("unknown code") << "+999" << true << "AF"
                                      << "+93";
        QTest::newRow("absent") << "" << false << "AF"
                                << "+93";
    }
    void selection() {
        QFETCH(QString, text);
        QFETCH(bool, given);
        QFETCH(QString, code);
        QFETCH(QString, dial);
        // `given` tells an absent text from a present one, which the QString column cannot do;
        // with false the row's text is not used and nullopt is passed.
        const int index = CountryCodeList::selectedIndex(
            rows(), given ? std::optional<QString>(text) : std::nullopt);
        QCOMPARE(rows()[index].code, code);
        QCOMPARE(rows()[index].dialCode, dial);
    }

    // One dialling code can bring in several rows, and they come in the table's order.
    void favoritesInListOrder() {
        QStringList names;
        for (int i : CountryCodeList::favoriteIndices(rows(), {QStringLiteral("+1")}))
            names.append(rows()[i].name);
        QCOMPARE(names, (QStringList{"Canada", "República Dominicana", "United States"}));
        // A favourite may also be a country code in lower case. "us" gives one row and "+55" one,
        // hence 2.
        QCOMPARE(CountryCodeList::favoriteIndices(rows(), {QStringLiteral("us"), "+55"}).size(), 2);
    }

    void search_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("among");
        QTest::addColumn<QStringList>("notAmong");
        // The digits may stand anywhere in the dialling code: +55 for Brasil, +355 for Shqipëria,
        // +255 for Tanzania.
        QTest::newRow("digits find dialling codes")
            << "55" << QStringList{"Brasil", "Shqipëria", "Tanzania"} << QStringList{"Canada"};
        QTest::newRow("name start") << "bra" << QStringList{"Brasil"} << QStringList{"Canada"};
        QTest::newRow("accents ignored both ways")
            << "aland" << QStringList{"Åland"} << QStringList{"Brasil"};
        QTest::newRow("typed accents ignored")
            << "MÉXICO" << QStringList{"México"} << QStringList{};
        // "gb" does not occur in the name "United Kingdom", so the match has to come from the
        // country code.
        QTest::newRow("two-letter code") << "gb" << QStringList{"United Kingdom"} << QStringList{};
    }
    void search() {
        QFETCH(QString, typed);
        QFETCH(QStringList, among);
        QFETCH(QStringList, notAmong);
        QStringList names;
        // Only membership is checked below: further hits are allowed unless `notAmong` names them,
        // so the rows do not fix the full result or its order.
        for (int i : CountryCodeList::searchIndices(rows(), typed)) names.append(rows()[i].name);
        for (const QString& n : among) QVERIFY2(names.contains(n), qPrintable(n));
        for (const QString& n : notAmong) QVERIFY2(!names.contains(n), qPrintable(n));
    }

    void emptyAndFruitlessSearches() {
        // An empty search keeps the whole list, while one without a match gives an empty list and
        // not the fallback to row 0 that selectedIndex() makes.
        QCOMPARE(CountryCodeList::searchIndices(rows(), QString()).size(), 246);
        QVERIFY(CountryCodeList::searchIndices(rows(), QStringLiteral("zzqq")).isEmpty());
    }

    void flagAssetByCode() {
        // The code is lowered for the file name, which matters wherever paths are case-sensitive.
        QCOMPARE(CountryCodeList::flagAsset(QStringLiteral("BR")),
                 QStringLiteral("assets/flags/br.png"));
    }
};

}  // namespace CountryCodeListTest

QTEST_GUILESS_MAIN(CountryCodeListTest::TestCountryCodeList)
#include "tst_country_code_list.moc"
