/*
 * Checks the text of the three caixa documents (movement, opening and closing) at 48 and 32
 * columns. Whole documents are compared with golden files, while the narrower tests switch on one
 * section or pass bare arguments and look at single lines. Qt Test runs a slot ending in _data
 * first, then calls the slot of the same name once per row, and QFETCH reads the columns by name
 * and type. Expected lines are spelled as label, run of spaces and amount, which together fill the
 * paper width.
 */
#include <QtTest>

#include "features/print_template/helpers/receipt_builder.h"
#include "features/print_template/receipt_test_support.h"

namespace ReceiptBuilderCaixaTest {

namespace {

// The amounts add up to 2518.4, the figure the closing document in goldenDocuments gets just
// before the width. Change one and the other has to follow for the sample to stay consistent.
const ReceiptBuilder::TotalsByMethod byMethod{{QStringLiteral("dinheiro"), 1275.5},
                                              {QStringLiteral("pix"), 830.0},
                                              {QStringLiteral("credito"), 412.9}};

// Empty parts are kept, so the line feeds that frame a receipt show up as empty strings: a text of
// two line feeds gives three of them.
QStringList linesOf(const QString& text) {
    return text.split(QLatin1Char('\n'));
}

}  // namespace

class TestReceiptBuilderCaixa : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void goldenDocuments_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("golden");
        QTest::newRow("withdrawal, 48") << "movement" << 48 << "caixa_movement_48.txt";
        QTest::newRow("withdrawal, 32") << "movement" << 32 << "caixa_movement_32.txt";
        QTest::newRow("opening, 48") << "opening" << 48 << "caixa_opening_48.txt";
        // The spaced title is one column too wide and loses its last letter.
        QTest::newRow("opening, 32") << "opening" << 32 << "caixa_opening_32.txt";
        QTest::newRow("closing, 48") << "closing" << 48 << "caixa_closing_48.txt";
        // Withdrawals reported as negative, no expected cash: a single closing rule.
        QTest::newRow("closing without expected cash, 32")
            << "closing" << 32 << "caixa_closing_32.txt";
    }
    void goldenDocuments() {
        QFETCH(QString, document);
        QFETCH(int, width);
        QFETCH(QString, golden);
        QString text;
        if (document == "movement") {
            // The amount goes in negative here, as in the withdrawal row further down, so the
            // golden text also pins how a signed amount prints.
            text = ReceiptBuilder::buildCaixaMovimentoReceipt(
                "05/03/2025 14:30", "Pagamento ao fornecedor de bebidas geladas",
                QString("Dinheiro"), "Bar do Zé", std::nullopt, "Sangria", -150, width);
        } else if (document == "opening") {
            text = ReceiptBuilder::buildCaixaAberturaReceipt(QString("2025-03-05 08:00:00"),
                                                             "Carlos", "Bar do Zé", width, 200);
        } else {
            // The width also picks the case. At 48 columns the closing has an expected cash amount
            // and a positive withdrawal; at 32 it has neither an expected amount nor a positive
            // sign. The two timestamps differ in form on purpose of coverage: one has a T between
            // date and time, the other a space.
            const bool wide = width == 48;
            text = ReceiptBuilder::buildCaixaFechamentoReceipt(
                QString("2025-03-05T23:10:00"), QString("2025-03-05 08:00:00"), "Carlos",
                "Bar do Zé", wide ? std::optional<double>(1325.5) : std::nullopt, byMethod, 200,
                wide ? 150 : -150, 100, 2518.4, width);
        }
        RECEIPT_COMPARE(text, golden);
    }

    // An empty payment text counts as none, so both cases leave just the frame. The given one
    // fills 32 columns: 10 for the label, 19 spaces and 3 for PIX.
    void movementPaymentLine_data() {
        QTest::addColumn<std::optional<QString>>("payment");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("absent") << std::optional<QString>() << QStringList{};
        QTest::newRow("empty") << std::optional<QString>("") << QStringList{};
        QTest::newRow("given") << std::optional<QString>("PIX")
                               << QStringList{"Pagamento:" + QString(19, ' ') + "PIX"};
    }
    void movementPaymentLine() {
        QFETCH(std::optional<QString>, payment);
        QFETCH(QStringList, lines);
        const QList<PrintSectionDef> sections{{"payment", "", true, 1}};
        const QString text = ReceiptBuilder::buildCaixaMovimentoReceipt(
            "x", "y", payment, "", sections, "Suprimento", 100, 32);
        // The frame is one empty line before the sections and two empty strings after them, the
        // latter from the two line feeds that end the text.
        QCOMPARE(linesOf(text), (QStringList{""} + lines + QStringList{"", ""}));
    }

    void movementAmountKeepsItsSign_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("line");
        QTest::newRow("top-up") << 100.0 << "VALOR" + QString(18, ' ') + "R$ 100,00";
        QTest::newRow("withdrawal") << -49.9 << "VALOR" + QString(18, ' ') + "R$ -49,90";
    }
    void movementAmountKeepsItsSign() {
        QFETCH(double, amount);
        QFETCH(QString, line);
        const QList<PrintSectionDef> sections{{"amount", "", true, 1}};
        const QStringList lines = linesOf(ReceiptBuilder::buildCaixaMovimentoReceipt(
            "", "", std::nullopt, "", sections, "", amount, 32));
        // Index 0 is the empty first line and index 1 comes before the amount. With value() a
        // shorter receipt yields an empty string, so the comparison fails instead of the test
        // asserting on a bad index.
        QCOMPARE(lines.value(2), line);
    }

    // The closing document prints withdrawals as money going out whichever sign they arrive with:
    // 50 and -50 both give -50,00. Zero and absent must not turn into a negative zero.
    void withdrawalsAlwaysLeave_data() {
        QTest::addColumn<std::optional<double>>("withdrawals");
        QTest::addColumn<QString>("amount");
        QTest::newRow("positive") << std::optional<double>(50) << "R$ -50,00";
        QTest::newRow("negative") << std::optional<double>(-50) << "R$ -50,00";
        QTest::newRow("zero has no sign") << std::optional<double>(0) << "R$ 0,00";
        QTest::newRow("absent") << std::optional<double>() << "R$ 0,00";
    }
    void withdrawalsAlwaysLeave() {
        QFETCH(std::optional<double>, withdrawals);
        QFETCH(QString, amount);
        const QStringList lines = linesOf(ReceiptBuilder::buildCaixaFechamentoReceipt(
            std::nullopt, std::nullopt, "", "", std::nullopt, std::nullopt, 0, withdrawals, 0, 0,
            48));
        // The expression has to match the whole line, hence the trailing wildcard. Without a match
        // indexOf gives -1, value() an empty string, and the comparison below fails.
        const QString sangrias = lines.value(lines.indexOf(QRegularExpression("Sangrias .*")));
        QCOMPARE(sangrias, "Sangrias" + QString(40 - amount.size(), ' ') + amount);
        // No totals by method, no expected cash: the amounts end on one closing rule.
        QCOMPARE(lines.mid(lines.indexOf(sangrias) + 1), (QStringList{QString(48, '='), "", ""}));
    }

    // The optional here holds an empty map, which must act like no map at all and not print a
    // caption with nothing under it. Both times are absent, so their captions must stay out too.
    void emptyTotalsByMethodPrintNoBlock() {
        const QString text = ReceiptBuilder::buildCaixaFechamentoReceipt(
            std::nullopt, std::nullopt, "", "", std::nullopt, ReceiptBuilder::TotalsByMethod{}, 0,
            0, 0, 0, 32);
        QVERIFY(!text.contains("Por forma de pagamento:"));
        QVERIFY(!text.contains("Abertura:"));
        QVERIFY(!text.contains("Fechamento:"));
    }
};

}  // namespace ReceiptBuilderCaixaTest

// Runs the class under a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(ReceiptBuilderCaixaTest::TestReceiptBuilderCaixa)
#include "tst_receipt_builder_caixa.moc"
