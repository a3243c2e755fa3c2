/*
 * Checks the mask for NCM codes, up to eight digits written as 2202.10.00. editStep and the static
 * format have to give the same text for the same input, and unformat takes the points out again to
 * get the bare code. Format is strict about what it keeps, while unformat removes nothing but
 * points.
 */
#include <QtTest>

#include "util/ncm_input_formatter.h"

namespace NcmInputFormatterTest {

class TestNcmInputFormatter final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editStep_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("emptied") << ""
                                 << "";
        QTest::newRow("4 digits") << "2202"
                                  << "2202";
        // A point is written only once a digit follows it, so four digits show none and the fifth
        // brings it in. A point at the end would come back after each delete and block the
        // backspace key.
        QTest::newRow("5 digits") << "22021"
                                  << "2202.1";
        QTest::newRow("6 digits") << "220210"
                                  << "2202.10";
        QTest::newRow("7 digits") << "2202100"
                                  << "2202.10.0";
        QTest::newRow("8 digits") << "22021000"
                                  << "2202.10.00";
        QTest::newRow("masked code pasted back") << "2202.10.00"
                                                 << "2202.10.00";
        // The surplus is dropped from the end, so a further key press leaves a full code as it
        // was.
        QTest::newRow("9 digits keep the first 8") << "220210001"
                                                   << "2202.10.00";
        QTest::newRow("other characters dropped") << "NCM 2202-10/00"
                                                  << "2202.10.00";
        QTest::newRow("only separators") << "..."
                                         << "";
    }
    void editStep() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        // The old text 22 is unrelated to the rows and must not show in the result. The new caret
        // is at 0, so the end position has to come from the formatter.
        const EditValue result = NcmInputFormatter().editStep(
            EditValue::caretAtEnd(QStringLiteral("22")), EditValue{typed, 0, 0});
        QCOMPARE(result, EditValue::caretAtEnd(shown));
        QCOMPARE(NcmInputFormatter::format(typed), shown);
    }

    void unformat_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bare");
        QTest::newRow("masked") << "2202.10.00"
                                << "22021000";
        QTest::newRow("partial") << "2202.1"
                                 << "22021";
        QTest::newRow("bare already") << "22021000"
                                      << "22021000";
        // The blank stays, so unformat suits text that is already masked and does not clean up
        // free input.
        QTest::newRow("only points go") << "22.02 10"
                                        << "2202 10";
    }
    void unformat() {
        QFETCH(QString, text);
        QFETCH(QString, bare);
        QCOMPARE(NcmInputFormatter::unformat(text), bare);
    }

    void formatThenUnformatGivesTheStoredCode() {
        const QString code = QStringLiteral("19059090");
        QCOMPARE(NcmInputFormatter::unformat(NcmInputFormatter::format(code)), code);
    }
};

}  // namespace NcmInputFormatterTest

QTEST_GUILESS_MAIN(NcmInputFormatterTest::TestNcmInputFormatter)
#include "tst_ncm_input_formatter.moc"
