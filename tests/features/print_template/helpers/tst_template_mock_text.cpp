/*
 * Checks the text and printer codes that _buildMockText() gives for a template's sample print. A
 * case copies a default model, leaves on just the sections it names, builds the text for 32 or 48
 * columns and compares the lines. Where a whole text with content is compared, it starts with one
 * blank line and ends with two blank parts, so the content begins at index 1. Expected paddings
 * are worked out from the columns, which the big size halves.
 */
#include <QtTest>

#include "features/print_template/helpers/template_mock_text.h"

namespace TemplateMockTextTest {

namespace {

PrintTemplateConfig model(const QString& key) {
    for (const PrintTemplateConfig& m : PrintTemplateConfig::defaults()) {
        if (m.key == key) return m;
    }
    // qFatal() ends the program on an unknown key, so no return is needed after it.
    qFatal("no model %s", qPrintable(key));
}

// Only the named sections switched on, each at its level, in the model's order.
PrintTemplateConfig only(const QString& key, const QList<std::pair<QString, int>>& on) {
    // Works on a copy, so the defaults stay as they are. A name that the model lacks is passed
    // over without an error, and the text then just misses that section.
    PrintTemplateConfig m = model(key);
    for (PrintSectionDef& s : m.sections) {
        s.enabled = false;
        for (const auto& [name, level] : on) {
            if (s.key == name) {
                s.enabled = true;
                s.sizeLevel = level;
            }
        }
    }
    return m;
}

// Appending code by code keeps a 0x00 as a character of the string, where a plain C string would
// end at it.
QString bytes(std::initializer_list<int> codes) {
    QString out;
    for (int c : codes) out.append(QChar(c));
    return out;
}

// GS ! takes the size in one byte: 0x11 doubles width and height, so a line holds half the
// columns; 0x01 doubles the height alone and 0x00 goes back to normal.
const QString big = bytes({0x1D, 0x21, 0x11});
const QString tall = bytes({0x1D, 0x21, 0x01});
const QString reset = bytes({0x1D, 0x21, 0x00});
const QString boldOn = bytes({0x1B, 0x45, 0x01});
const QString boldOff = bytes({0x1B, 0x45, 0x00});

// split() keeps empty parts, so blank lines hold an index: a text of two newlines comes out as
// three empty strings.
QStringList linesOf(const PrintTemplateConfig& m, int width) {
    return TemplateMockText::_buildMockText(m, width).split(QLatin1Char('\n'));
}

}  // namespace

class TestTemplateMockText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everySectionOffLeavesTheFrameOnly_data() {
        QTest::addColumn<QString>("key");
        for (const PrintTemplateConfig& m : PrintTemplateConfig::defaults())
            QTest::newRow(qPrintable(m.key)) << m.key;
    }
    void everySectionOffLeavesTheFrameOnly() {
        QFETCH(QString, key);
        QCOMPARE(TemplateMockText::_buildMockText(only(key, {}), 48), QStringLiteral("\n\n"));
        PrintTemplateConfig unknown = model(key);
        // The type, not the key, picks the sample: with an unknown type not even the two newlines
        // are left.
        unknown.type = QStringLiteral("no_such_type");
        QCOMPARE(TemplateMockText::_buildMockText(unknown, 48), QString());
    }

    void aBigSectionIsCentredInHalfTheWidthButItsRuleIsNot() {
        const QStringList lines =
            linesOf(only(QStringLiteral("conferencia_caixa"), {{"restaurantName", 3}}), 32);
        QCOMPARE(lines.size(), 5);
        // Double width leaves 32 / 2 = 16 columns. The first 16 of the name's 21 characters fill
        // them without padding, and the count of five lines shows that the other 5 are dropped,
        // not wrapped.
        QCOMPARE(lines.at(1), big + boldOn + QStringLiteral("CANTINA SABOR DA") + boldOff + reset);
        QCOMPARE(lines.at(2), QString(32, QLatin1Char('=')));
        QCOMPARE(TemplateMockText::restaurantName.size(), 21);
    }

    void sizeLevelsFrameEachLine_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("prefix");
        // Level 1 puts no size code in front, yet its lines still end with the reset.
        QTest::newRow("normal") << 1 << QString();
        QTest::newRow("tall") << 2 << tall;
    }
    void sizeLevelsFrameEachLine() {
        QFETCH(int, level);
        QFETCH(QString, prefix);
        const QStringList lines =
            linesOf(only(QStringLiteral("conferencia_delivery"), {{"customer", level}}), 48);
        QCOMPARE(lines.mid(1, 2),
                 (QStringList{prefix + QStringLiteral("Cliente : Mariana Alves") + reset,
                              prefix + QStringLiteral("Telefone: (11) 99999-0000") + reset}));
    }

    void theTotalLineFillsItsWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("spaces");
        // The gap is the columns less 5 for TOTAL and 8 for the amount: 48 - 13 = 35, 32 - 13 =
        // 19, and 16 - 13 = 3 where the big size halves the 32.
        QTest::newRow("48 columns") << 48 << 1 << 35;
        QTest::newRow("58 mm, big") << 32 << 3 << 3;
        QTest::newRow("58 mm") << 32 << 1 << 19;
    }
    void theTotalLineFillsItsWidth() {
        QFETCH(int, width);
        QFETCH(int, level);
        QFETCH(int, spaces);
        const QStringList lines =
            linesOf(only(QStringLiteral("conferencia_caixa"), {{"totals", level}}), width);
        const QString prefix = level == 3 ? big : QString();
        QCOMPARE(lines.at(4), prefix + boldOn + QStringLiteral("TOTAL") +
                                  QString(spaces, QLatin1Char(' ')) + QStringLiteral("R$ 74,00") +
                                  boldOff + reset);
        // The rule keeps the full width even when the total below it is big.
        QCOMPARE(lines.at(3), QString(width, QLatin1Char('-')));
    }

    void theMovementSampleIgnoresSizes() {
        const QStringList lines = linesOf(
            only(QStringLiteral("conferencia_movimento"), {{"amount", 3}, {"movType", 2}}), 32);
        // Levels 3 and 2 leave no size, bold or reset code here. The title gets (32 - 7) / 2 = 12
        // spaces, and 5 + 18 + 9 = 32 fills the amount's line.
        QCOMPARE(lines,
                 (QStringList{QString(), QStringLiteral("            SANGRIA"),
                              QString(32, QLatin1Char('=')), QString(32, QLatin1Char('-')),
                              QStringLiteral("VALOR") + QString(18, QLatin1Char(' ')) +
                                  QStringLiteral("R$ 200,00"),
                              QString(32, QLatin1Char('=')), QString(), QString()}));
    }

    void aComandasPaymentAddsNothing() {
        const PrintTemplateConfig withPayment = only(
            QStringLiteral("comanda_caixa"), {{"orderId", 1}, {"payment", 1}, {"change", 1}});
        QCOMPARE(linesOf(withPayment, 48),
                 (QStringList{QString(), QStringLiteral("Pedido #1042") + reset, QString(),
                              QString()}));
    }

    void theTableComandaInTheModelsOrder() {
        PrintTemplateConfig m =
            only(QStringLiteral("comanda_mesa"), {{"tableName", 1}, {"operator", 1}});
        // The operator's line first once the model puts it first.
        qsizetype table = -1;
        qsizetype op = -1;
        for (qsizetype i = 0; i < m.sections.size(); ++i) {
            if (m.sections[i].key == QLatin1String("tableName")) table = i;
            if (m.sections[i].key == QLatin1String("operator")) op = i;
        }
        QVERIFY(table >= 0 && op >= 0);
        // table and op keep the positions from before the swap, so table < op means that the
        // operator now comes first.
        m.sections.swapItemsAt(table, op);
        const QStringList lines = linesOf(m, 32);
        const QString name = QStringLiteral("Operador: Bruno");
        QCOMPARE(name.size(), 15);
        // The padding is rounded down: (32 - 15) / 2 = 8 and (32 - 6) / 2 = 13. Bold is switched
        // on before the padding, not after it.
        const QStringList expected{QString(),
                                   QString((32 - 15) / 2, QLatin1Char(' ')) + name + reset,
                                   boldOn + QString(13, QLatin1Char(' ')) +
                                       QStringLiteral("MESA 5") + boldOff + reset,
                                   QString(), QString()};
        const QStringList swapped{expected[0], expected[2], expected[1], expected[3], expected[4]};
        QCOMPARE(lines, table < op ? expected : swapped);
    }
};

}  // namespace TemplateMockTextTest

QTEST_GUILESS_MAIN(TemplateMockTextTest::TestTemplateMockText)
#include "tst_template_mock_text.moc"
