/*
 * Pins down how a search text is normalised and split, and when a parsed query matches a row's
 * text. Parsing gives three forms of the query: the normalised text, its tokens, and a compact
 * form without blanks or punctuation. The matching rows show that a text can be found through its
 * tokens or through the compact form, while a blank query matches everything. Later tests reuse
 * one parsed query over many rows and over lists of optional fields.
 */
#include <QtTest>

#include "util/text_normalize_helper.h"

namespace TextNormalizeHelperTest {

class TestTextNormalizeHelper final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void normalize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("capitals folded") << "ÁGUA"
                                         << "agua";
        QTest::newRow("every a") << "áàâãäåÁÀÂÃÄÅ"
                                 << "aaaaaaaaaaaa";
        QTest::newRow("every e, i, o, u") << "éèêë íìîï óòôõö úùûü"
                                          << "eeee iiii ooooo uuuu";
        QTest::newRow("cedilla and tilde n") << "Ação Ñandu"
                                             << "acao nandu";
        // Only the outer blanks go, the tab included; the two blanks between the words stay two.
        QTest::newRow("trimmed, inner blanks kept") << "  Pão  de Queijo \t"
                                                    << "pao  de queijo";
        QTest::newRow("punctuation kept") << "Coca-Cola 2L (lata)"
                                          << "coca-cola 2l (lata)";
        // Lower case applies to Ø, but neither ø nor ß is replaced by plain letters.
        QTest::newRow("other letters kept") << "Øl Straße"
                                            << "øl straße";
        // Lower case reaches all these letters, while accents are removed only within Latin-1: Ó
        // becomes o, but ź and έ keep theirs.
        QTest::newRow("beyond Latin-1") << "ŁÓDŹ Ωμέγα"
                                        << "łodź ωμέγα";
        QTest::newRow("only blanks") << "   "
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void normalize() {
        QFETCH(QString, text);
        QFETCH(QString, normalized);
        QCOMPARE(TextNormalizeHelper::normalize(text), normalized);
    }

    void parse() {
        const SearchTerms terms = SearchTerms::parse(QStringLiteral("  X-Tudo  Espécial "));
        QCOMPARE(terms.normalized(), QStringLiteral("x-tudo  especial"));
        // The hyphen separates tokens just as blanks do, and the double blank produces no empty
        // token.
        QCOMPARE(terms.tokens(), (QStringList{"x", "tudo", "especial"}));
        QCOMPARE(terms.compact(), QStringLiteral("xtudoespecial"));
        QVERIFY(terms.isNotEmpty());

        const SearchTerms blanks = SearchTerms::parse(QStringLiteral("   "));
        QVERIFY(!blanks.isNotEmpty());
        QVERIFY(blanks.tokens().isEmpty());
        QVERIFY(blanks.compact().isEmpty());

        // Separators alone leave no tokens and an empty compact form, yet the normalised text is
        // not empty. Such a query must therefore not be treated as blank.
        const SearchTerms dashes = SearchTerms::parse(QStringLiteral("--"));
        QCOMPARE(dashes.normalized(), QStringLiteral("--"));
        QVERIFY(dashes.tokens().isEmpty());
        QVERIFY(dashes.compact().isEmpty());
    }

    void matches_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("match");
        QTest::newRow("accents and case") << "pao de queijo"
                                          << "Pão de Queijo (6 un.)" << true;
        // The query as a whole occurs nowhere in the text, so this passes only because each token
        // is looked up on its own.
        QTest::newRow("tokens in any order") << "queijo pao"
                                             << "Pão de Queijo (6 un.)" << true;
        QTest::newRow("accented query") << "PÃO"
                                        << "pao frances" << true;
        // The hyphen keeps cocacola out of the normalised text; it is found in the compact text,
        // cocacola2l.
        QTest::newRow("compact form") << "cocacola"
                                      << "Coca-Cola 2L" << true;
        QTest::newRow("tokens across a hyphen") << "coca cola"
                                                << "Coca-Cola 2L" << true;
        QTest::newRow("hyphenated query") << "x-tudo"
                                          << "X Tudo Especial" << true;
        // Tokens are not used up by a match: in banana, ana starts at index 1 and na at index 2,
        // sharing letters.
        QTest::newRow("tokens overlap") << "ana na"
                                        << "Banana" << true;
        QTest::newRow("token inside a word") << "quei"
                                             << "Pão de Queijo" << true;
        QTest::newRow("a token missing") << "pao de presunto"
                                         << "Pão de Queijo" << false;
        QTest::newRow("compact across words") << "paodequeijo"
                                              << "Pão de Queijo" << true;
        // The compact text is paodequeijo, so leaving out the middle word breaks the run of
        // letters, and the query is a single token that is not found either.
        QTest::newRow("compact broken") << "paoqueijo"
                                        << "Pão de Queijo" << false;
        QTest::newRow("blanks match everything") << "   "
                                                 << "Qualquer coisa" << true;
        QTest::newRow("blanks match the empty text") << "   "
                                                     << "" << true;
        QTest::newRow("empty query") << ""
                                     << "" << true;
        // With no tokens and no compact form, only the normalised text can decide, and it must
        // hold both dashes side by side.
        QTest::newRow("dashes need dashes") << "--"
                                            << "a--b" << true;
        QTest::newRow("dashes without dashes") << "--"
                                               << "a-b" << false;
        // Every string contains the empty string, so an empty compact query must not count as
        // found; otherwise this row would match.
        QTest::newRow("dashes in the compact text are no help") << "--"
                                                                << "" << false;
        QTest::newRow("non-empty query, empty text") << "pao"
                                                     << "" << false;
        QTest::newRow("digits") << "2l"
                                << "Coca-Cola 2L" << true;
        QTest::newRow("row beyond Latin-1") << "queijo pao"
                                            << "Pão de Queijo – Promoção" << true;
        // The long dash is dropped from the compact text like a hyphen, which joins the two words
        // into paopromocao.
        QTest::newRow("compact across a dash beyond Latin-1") << "paopromocao"
                                                              << "Pão – Promoção" << true;
        QTest::newRow("letter beyond Latin-1 is not folded") << "lodz"
                                                             << "ŁÓDŹ" << false;
        QTest::newRow("unfolded letter needs itself") << "o"
                                                      << "Øl" << false;
    }
    void matches() {
        QFETCH(QString, query);
        QFETCH(QString, text);
        QFETCH(bool, match);
        QCOMPARE(SearchTerms::parse(query).matches(text), match);
        // The static helper takes the text first and the query second, and must agree with the
        // parsed form on every row.
        QCOMPARE(TextNormalizeHelper::matches(text, query), match);
    }

    // One parsed query serves many rows; every row is normalised on its own.
    void parsedOnceMatchedMany() {
        const SearchTerms terms = SearchTerms::parse(QStringLiteral("cocacola"));
        // Cola and Coca are only parts of the query and stay out: the row must contain the query,
        // not the other way round.
        const QStringList rows{"Coca-Cola 2L", "Guaraná", "COCA COLA ZERO", "Cola", "Coca"};
        QStringList found;
        for (const QString& row : rows) {
            if (terms.matches(row)) found << row;
        }
        QCOMPARE(found, (QStringList{"Coca-Cola 2L", "COCA COLA ZERO"}));
    }

    void matchesAny() {
        const SearchTerms terms = SearchTerms::parse(QStringLiteral("joao"));
        QVERIFY(!terms.matchesAny({std::nullopt, QString()}));
        QVERIFY(!terms.matchesAny({}));
        // One matching field is enough; the missing one and the one that does not match are passed
        // over.
        QVERIFY(terms.matchesAny({std::nullopt, QStringLiteral("123"), QStringLiteral("João")}));
        QVERIFY(!terms.matchesAny({QStringLiteral("Maria"), QStringLiteral("9999")}));

        const SearchTerms none = SearchTerms::parse(QString());
        // A blank query matches even with no fields to look at, so this must be settled before the
        // fields are searched.
        QVERIFY(none.matchesAny({}));
        QVERIFY(none.matchesAny({std::nullopt}));

        // A query made of separators only: an empty text never contains it.
        QVERIFY(!SearchTerms::parse(QStringLiteral("--")).matchesAny({QString()}));
    }
};

}  // namespace TextNormalizeHelperTest

QTEST_GUILESS_MAIN(TextNormalizeHelperTest::TestTextNormalizeHelper)
#include "tst_text_normalize_helper.moc"
