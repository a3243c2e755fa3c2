/*
 * Checks, mostly row by row, which characters a form field and a plain text field keep, where the
 * caret lands after filtering, and which autofill hint, keyboard, action and box height follow
 * from a field's settings. The filter test gets an optional pattern from TextInputRules and, when
 * there is one, passes the typed text through CharacterFilterFormatter, so rules and formatter are
 * tested together. Qt Test runs a data slot first and then its partner slot once per row.
 */
#include <QtTest>

#include "util/character_filter_formatter.h"
#include "util/text_input_rules.h"

// Lets QVariant carry the enum, which addColumn and QFETCH need. The macro specialises a Qt
// template, so it stands at global scope, ahead of the test class that uses the type.
Q_DECLARE_METATYPE(TextInputType)

namespace TextInputRulesTest {

class TestTextInputRules final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What each control keeps of a typed or pasted text when its caller gives no formatters.
    void builtInFilters_data() {
        QTest::addColumn<bool>("formField");
        QTest::addColumn<TextInputType>("type");
        QTest::addColumn<bool>("isAmount");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        const auto phone = TextInputType::phone;
        const auto text = TextInputType::text;
        const auto number = TextInputType::number;
        QTest::newRow("form phone") << true << phone << false << false << "+55 (11) 9876-5abc"
                                    << "+551198765";
        // With both the phone type and the amount flag set, the plus stays and the full stop goes,
        // so the phone type is decided first; the amount filter of the next row would have kept
        // the stop.
        QTest::newRow("form phone wins over amount") << true << phone << true << false << "1.5+"
                                                     << "15+";
        QTest::newRow("form amount keeps full stops") << true << text << true << false << "12,50.3"
                                                      << "1250.3";
        QTest::newRow("form plain number") << true << number << false << false << "1.2-3"
                                           << "123";
        QTest::newRow("form signed number is free")
            << true << TextInputType::numberSigned << false << false << "-1.5"
            << "-1.5";
        QTest::newRow("form text is free") << true << text << false << false << "Pão & Cia"
                                           << "Pão & Cia";
        QTest::newRow("field phone") << false << phone << false << false << "+1 (555) x"
                                     << "+1555";
        // The amount flag that keeps full stops in a form field leaves digits only here, so 12.50
        // becomes 1250.
        QTest::newRow("field amount digits only") << false << text << true << false << "12.50"
                                                  << "1250";
        // The number flag alone brings the digit filter in, whatever the type says.
        QTest::newRow("field number digits only")
            << false << TextInputType::emailAddress << false << true << "a1b2"
            << "12";
        QTest::newRow("field text is free") << false << text << false << false << "a.b"
                                            << "a.b";
    }
    void builtInFilters() {
        QFETCH(bool, formField);
        QFETCH(TextInputType, type);
        QFETCH(bool, isAmount);
        QFETCH(bool, isNumber);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        // An empty optional means no filter, and the text is then shown as typed. The form rule
        // takes no isNumber, so that column has no effect on form rows.
        const std::optional<QString> pattern =
            formField ? TextInputRules::formFieldFilter(type, isAmount)
                      : TextInputRules::textFieldFilter(type, isAmount, isNumber);
        const QString shown = pattern ? CharacterFilterFormatter(*pattern).filter(typed) : typed;
        QCOMPARE(shown, kept);
    }

    // The caret stays after the same kept character when a paste in the middle loses some.
    void caretFollowsTheKeptCharacters() {
        const CharacterFilterFormatter digits(QStringLiteral("[0-9+]"));
        // Six characters stand before the new caret. The blank and the opening bracket among them
        // are dropped, so four remain and the caret lands at 4; the closing bracket lies behind it
        // and does not count.
        const EditValue result = digits.editStep(EditValue{QStringLiteral("+5511"), 3, 3},
                                                 EditValue{QStringLiteral("+55 (1)1"), 6, 6});
        QCOMPARE(result.text, QStringLiteral("+5511"));
        QCOMPARE(result.selectionStart, 4);
        QCOMPARE(result.selectionEnd, 4);
    }

    void autofillHints_data() {
        QTest::addColumn<TextInputType>("type");
        QTest::addColumn<QString>("hint");
        QTest::newRow("name") << TextInputType::name << "name";
        QTest::newRow("email") << TextInputType::emailAddress << "email";
        QTest::newRow("phone") << TextInputType::phone << "telephoneNumber";
        QTest::newRow("street") << TextInputType::streetAddress << "fullStreetAddress";
        QTest::newRow("url") << TextInputType::url << "url";
        QTest::newRow("visible password") << TextInputType::visiblePassword << "password";
        QTest::newRow("number offers none") << TextInputType::number << "";
        QTest::newRow("text offers none") << TextInputType::text << "";
    }
    void autofillHints() {
        QFETCH(TextInputType, type);
        QFETCH(QString, hint);
        // A type without a hint yields an empty optional, which value_or turns into the empty
        // string used by the last two rows.
        QCOMPARE(TextInputRules::autofillHint(type).value_or(QString()), hint);
    }

    void keyboardActionAndBox() {
        QCOMPARE(TextInputRules::keyboardType(TextInputType::emailAddress, true),
                 TextInputType::number);
        QCOMPARE(TextInputRules::keyboardType(TextInputType::phone, false), TextInputType::phone);
        QCOMPARE(TextInputRules::formFieldAction(false, TextInputAction::next),
                 TextInputAction::done);
        QCOMPARE(TextInputRules::formFieldAction(false, TextInputAction::search),
                 TextInputAction::done);
        QCOMPARE(TextInputRules::formFieldAction(true, TextInputAction::search),
                 TextInputAction::search);
        // The height does not simply grow with the argument: of the values tried only 5 gives 100,
        // and 6 is back at 50.
        QCOMPARE(TextInputRules::formFieldBoxHeight(1), 50);
        QCOMPARE(TextInputRules::formFieldBoxHeight(3), 50);
        QCOMPARE(TextInputRules::formFieldBoxHeight(5), 100);
        QCOMPARE(TextInputRules::formFieldBoxHeight(6), 50);
    }
};

}  // namespace TextInputRulesTest

QTEST_GUILESS_MAIN(TextInputRulesTest::TestTextInputRules)
#include "tst_text_input_rules.moc"
