/*
 * Builds the state dropdown, code field, labelled text field, section card and responsive row
 * directly, with no server behind them, and reads back what they show. Edits come back through
 * lambdas that fill local lists or counters, so a case can tell what the user changed from what
 * code set. Cases that depend on focus or geometry show the widget and wait for its exposure
 * first, because layout and key delivery can be relied on only then. The _data slots supply the
 * rows for the slot of the same name, which QtTest runs once per row.
 */
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "features/fiscal/widgets/fiscal_form_widgets.h"
#include "features/fiscal/widgets/fiscal_pending_widgets.h"
#include "features/fiscal/widgets/fiscal_section_card.h"
#include "support/program_assets.h"

namespace FiscalFormWidgetsTest {

class TestFiscalFormWidgets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(false); }

    void theStateDropdownShowsOnlyKnownStates_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lower case") << "sp"
                                    << "SP";
        QTest::newRow("unknown") << "XX"
                                 << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("last of the list") << "TO"
                                          << "TO";
    }
    void theStateDropdownShowsOnlyKnownStates() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QStringList written;
        UfDropdownField field(stored, [&written](const QString& uf) { written.append(uf); });
        // An absent choice is folded into the empty string, so "XX" and "" share one expected
        // value, while "sp" must come back in upper case.
        QCOMPARE(field.chosen().value_or(QString()), shown);
        QCOMPARE(field.dropdown()->count(), 27);
        // Nothing goes back until the user chooses.
        QVERIFY(written.isEmpty());
        // Emits the signal a user's pick would give; setting the current index from code does not
        // emit activated. Taking the index from fiscalUfCodes() also ties the dropdown to that
        // order, with no blank entry in front.
        field.dropdown()->activated(fiscalUfCodes().indexOf("RJ"));
        QCOMPARE(written, QStringList{"RJ"});
        // A value set from outside shows at once.
        field.setStateCode(QStringLiteral("mg"));
        QCOMPARE(field.chosen(), std::optional<QString>(QStringLiteral("MG")));
    }

    // A pending document's code shows as the document has it, listed or not.
    void aCodeFieldShowsTheCodeAsItIs_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("role");
        QTest::newRow("listed") << "5102"
                                << "5102"
                                << "bodyText";
        QTest::newRow("not one of the six") << "5949"
                                            << "5949"
                                            << "bodyText";
        QTest::newRow("empty") << ""
                               << "Selecionar"
                               << "hint";
    }
    void aCodeFieldShowsTheCodeAsItIs() {
        QFETCH(QString, code);
        QFETCH(QString, shown);
        QFETCH(QString, role);
        FiscalPendingWidgets::CodeField field(QStringLiteral("CFOP"), code);
        QCOMPARE(field.shownText(), shown);
        // The label is looked up once and kept, so the later setCode() calls have to update this
        // same label instead of building a new one.
        auto* text = field.findChild<QLabel*>(QStringLiteral("codeFieldText"));
        QCOMPARE(text->text(), shown);
        QCOMPARE(text->property("themeRole").toString(), role);
        // An absent code must fall back to the same placeholder as an empty one.
        field.setCode(std::nullopt);
        QCOMPARE(field.shownText(), QStringLiteral("Selecionar"));
        field.setCode(QStringLiteral("5405"));
        QCOMPARE(text->text(), QStringLiteral("5405"));
    }

    void theStatesKeepTheirOrder() {
        const QStringList& codes = fiscalUfCodes();
        QCOMPARE(codes.size(), 27);
        QCOMPARE(codes.mid(0, 4), (QStringList{"AC", "AL", "AP", "AM"}));
        // Index 21 plus six entries reaches index 26, the end of the 27. AP before AM and SP
        // before SE show that the list is not sorted by code, so sorting it would fail here.
        QCOMPARE(codes.mid(21, 6), (QStringList{"RO", "RR", "SC", "SP", "SE", "TO"}));
    }

    void aReadOnlyFieldNeverReports() {
        int reports = 0;
        auto* edit = new QLineEdit(QStringLiteral("***"));
        // The last argument makes the field read-only. The second field below leaves it out and
        // takes typing.
        LabeledTextField field(
            QStringLiteral("CSC (somente visualização)"), edit,
            [&reports](const QString&) { ++reports; }, nullptr, true);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("abc"));
        QCOMPARE(edit->text(), QStringLiteral("***"));
        QCOMPARE(reports, 0);
        // It can still be selected (and so copied).
        edit->selectAll();
        QCOMPARE(edit->selectedText(), QStringLiteral("***"));

        auto* editable = new QLineEdit;
        QStringList seen;
        LabeledTextField other(QStringLiteral("Id CSC"), editable,
                               [&seen](const QString& text) { seen.append(text); });
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        editable->setFocus();
        QTest::keyClicks(editable, QStringLiteral("12"));
        // A report carries the whole text after each keystroke, not the key alone: typing "12"
        // reports "1" and then "12".
        QCOMPARE(seen, (QStringList{"1", "12"}));
        QCOMPARE(other.findChild<QLabel*>()->text(), QStringLiteral("Id CSC"));
    }

    void aCardWithoutTitleStartsWithItsContent() {
        FiscalSectionCard untitled;
        QVERIFY(!untitled.findChild<QLabel*>("fiscalSectionTitle"));
        auto* content = new QLabel(QStringLiteral("conteúdo"));
        untitled.content()->addWidget(content);
        untitled.resize(300, 100);
        untitled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&untitled));
        // The position is relative to the parent widget, so a gap left for the absent title would
        // push this beyond 15.
        QCOMPARE(content->geometry().top(), 15);
        FiscalSectionCard titled(QStringLiteral("ICMS"));
        QCOMPARE(titled.findChild<QLabel*>("fiscalSectionTitle")->text(), QStringLiteral("ICMS"));
    }

    void fieldRowsStackBelowTheirWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        // 419 and 420 sit on either side of the switch and pin it as inclusive: a row of exactly
        // 420 is already side by side.
        QTest::newRow("narrow") << 419 << false;
        QTest::newRow("exactly wide") << 420 << true;
        QTest::newRow("wide") << 800 << true;
    }
    void fieldRowsStackBelowTheirWidth() {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        auto* first = new QLineEdit;
        auto* second = new QLineEdit;
        ResponsiveFieldRow row({first, second}, {1, 2});
        row.resize(width, 200);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        QTRY_COMPARE(row.isSideBySide(), sideBySide);
        if (sideBySide) {
            // The bound is loose because spacing and rounding keep the ratio from being exactly
            // two. Widths of 130 and 260 pass, as 260 is above 195, while equal widths fail.
            QCOMPARE(first->geometry().top(), second->geometry().top());
            // The flex factors share the width: the second field is about twice the first.
            QVERIFY(second->width() > first->width() * 3 / 2);
        } else {
            // QRect::bottom() is top plus height minus one, hence the extra 1. A first field at 0
            // with height 30 has bottom 29; a second at 45 gives 45 - 29 - 1 = 15.
            QCOMPARE(second->geometry().top() - first->geometry().bottom() - 1, 15);
        }
    }
};

}  // namespace FiscalFormWidgetsTest

QTEST_MAIN(FiscalFormWidgetsTest::TestFiscalFormWidgets)
#include "tst_fiscal_form_widgets.moc"
