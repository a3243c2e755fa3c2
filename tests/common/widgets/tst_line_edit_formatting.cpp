/*
 * Simulated key presses and edits on real QLineEdits check how an attached formatter rewrites the
 * text and where it leaves the cursor. Each case builds a fresh field, attaches a single formatter
 * through LineEditFormatting::attach and compares the text after the edits. The two money cases
 * start from an empty field, while the phone case starts from text put in with setText().
 */
#include <QtTest>

#include <QLineEdit>

#include "common/widgets/line_edit_formatting.h"
#include "util/money_input_formatter.h"
#include "util/phone_mask_formatter.h"

namespace LineEditFormattingTest {

class TestLineEditFormatting final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typingIntoAMoneyField() {
        QLineEdit edit;
        LineEditFormatting::attach(&edit, {std::make_shared<MoneyInputFormatter>()});
        edit.show();
        QTest::keyClicks(&edit, QStringLiteral("12a3"));
        QCOMPARE(edit.text(), QStringLiteral("1,23"));
        QCOMPARE(edit.cursorPosition(), 4);
        QTest::keyClick(&edit, Qt::Key_5);
        // Digits enter from the right: 1, 2, 3 and 5 give "12,35", with the last two behind the
        // comma, and Backspace drops the 5 to give "1,23" again.
        QCOMPARE(edit.text(), QStringLiteral("12,35"));
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QStringLiteral("1,23"));
        edit.selectAll();
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.text(), QString());
    }

    void pastingIntoAMoneyField() {
        QLineEdit edit;
        LineEditFormatting::attach(&edit, {std::make_shared<MoneyInputFormatter>()});
        edit.show();
        edit.insert(QStringLiteral("R$ 12,34"));  // insert() is an edit, as a paste is
        QCOMPARE(edit.text(), QStringLiteral("12,34"));
    }

    // What the program sets is shown as set; the next keystroke is formatted from it.
    void programTextIsLeftAlone() {
        QLineEdit edit;
        LineEditFormatting::attach(&edit, {std::make_shared<PhoneMaskFormatter>()});
        edit.show();
        edit.setText(QStringLiteral("5511"));
        QCOMPARE(edit.text(), QStringLiteral("5511"));
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_9);
        QCOMPARE(edit.text(), QStringLiteral("+55 (11) 9"));
        QCOMPARE(edit.cursorPosition(), int(edit.text().size()));
    }
};

}  // namespace LineEditFormattingTest

QTEST_MAIN(LineEditFormattingTest::TestLineEditFormatting)
#include "tst_line_edit_formatting.moc"
