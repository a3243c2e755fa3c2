/*
 * Covers the rules behind a picker for several options, apart from any widget: which options are
 * chosen, which chips stand for them, which labels a search leaves visible, and the texts around
 * them. The rules work on row indices and fetch labels through a function, so selected feeds its
 * indices to chips, and visible returns indices too.
 */
#include <QtTest>

#include "util/option_picker_rules.h"
#include "util/text_normalize_helper.h"

namespace OptionPickerRulesTest {

namespace {

// The rows below refer to these labels by position, so reordering them or adding one changes the
// expected lists.
const QStringList labels{"Pão de Queijo", "Coxinha", "Café", "Suco de Laranja", "Água", "Bolo"};

QString labelOf(int i) {
    // value gives an empty string for an index out of range, where operator[] would assert.
    return labels.value(i);
}

}  // namespace

class TestOptionPickerRules final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void chips_data() {
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("more");
        QTest::newRow("none") << QList<int>{} << QStringList{} << "";
        QTest::newRow("exactly three")
            << QList<int>{0, 2, 4} << QStringList{"Pão de Queijo", "Café", "Água"} << "";
        // Three chips are the limit and the rest is only counted: five chosen leave 5 - 3 = 2.
        // Exactly three leave no counter, not +0.
        QTest::newRow("five: first three and +2")
            << QList<int>{1, 2, 3, 4, 5} << QStringList{"Coxinha", "Café", "Suco de Laranja"}
            << "+2";
    }
    void chips() {
        QFETCH(QList<int>, chosen);
        QFETCH(QStringList, shown);
        QFETCH(QString, more);
        const QList<int> selected = OptionPickerRules::selected(
            int(labels.size()), [&](int i) { return chosen.contains(i); });
        // selected walks the indices upwards, so the chosen lists in the rows have to be in
        // ascending order to match.
        QCOMPARE(selected, chosen);
        const auto chips = OptionPickerRules::chips(selected, labelOf);
        QCOMPARE(chips.labels, shown);
        QCOMPARE(chips.more, more);
    }

    void searchShowsMatchingLabels_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("visible");
        QTest::newRow("nothing typed") << "" << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("only blanks") << "   " << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::newRow("no accents typed") << "pao" << QList<int>{0};
        QTest::newRow("capitals and accents") << "CAFÉ" << QList<int>{2};
        // The typed words are looked for one by one, since "laranja suco" does not occur as a
        // phrase in the label.
        QTest::newRow("words in any order") << "laranja suco" << QList<int>{3};
        QTest::newRow("no match") << "pizza" << QList<int>{};
    }
    void searchShowsMatchingLabels() {
        QFETCH(QString, typed);
        QFETCH(QList<int>, visible);
        QCOMPARE(OptionPickerRules::visible(int(labels.size()), labelOf,
                                            TextNormalizeHelper::normalize(typed)),
                 visible);
    }

    void texts() {
        QCOMPARE(OptionPickerRules::countLine(0), QStringLiteral("Nenhum selecionado"));
        QCOMPARE(OptionPickerRules::countLine(2), QStringLiteral("2 selecionado(s)"));
        QCOMPARE(OptionPickerRules::searchHint(42), QStringLiteral("Filtrar (42)..."));
        QCOMPARE(OptionPickerRules::searchHint(0), QStringLiteral("Filtrar (0)..."));
        // The typed text is quoted as it was entered, with its capital and accent, and not in the
        // normalized form used for searching.
        QCOMPARE(OptionPickerRules::nothingFound(QStringLiteral("Pizza Ã")),
                 QStringLiteral("Nada encontrado para \"Pizza Ã\""));
    }
};

}  // namespace OptionPickerRulesTest

QTEST_GUILESS_MAIN(OptionPickerRulesTest::TestOptionPickerRules)
#include "tst_option_picker_rules.moc"
