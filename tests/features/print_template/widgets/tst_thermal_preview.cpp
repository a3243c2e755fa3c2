/*
 * Checks the sample lines that the editor shows for a template and the paper that draws them.
 * ThermalPreviewLines::build() turns a model and a column count into lines, and most cases compare
 * these without a widget. ThermalPaper's static functions give the paper's width and font sizes,
 * and the last case puts both together in a ThermalPreviewPanel and takes pictures. Cases edit
 * copies of the default models, so they don't affect each other.
 */
#include <QtTest>

#include <QApplication>

#include "common/widgets/application_theme.h"
#include "features/print_template/widgets/thermal_preview.h"
#include "features/print_template/widgets/thermal_preview_lines.h"
#include "support/event_loop.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"

namespace ThermalPreviewTest {

namespace {

// Searches by type and not by key, and the first match wins if models share a type. qFatal() ends
// the program if there is none.
PrintTemplateConfig modelOfType(const QString& type) {
    for (const PrintTemplateConfig& m : PrintTemplateConfig::defaults())
        if (m.type == type) return m;
    qFatal("no model of type %s", qPrintable(type));
}

// Sets the state of each section from the list, so those not named go off. Order and sizes stay,
// and a key that the model lacks has no effect.
void onlyEnabled(PrintTemplateConfig& model, const QStringList& keys) {
    for (PrintSectionDef& s : model.sections) s.enabled = keys.contains(s.key);
}

QStringList texts(const QList<PreviewLine>& lines) {
    QStringList out;
    for (const PreviewLine& l : lines) out.append(l.text);
    return out;
}

// True for a text made of one repeated dash or equals sign. Without the first check an empty line
// would pass as a rule of length 0 and then fail the comparison with the paper's columns.
bool isRule(const QString& text) {
    return !text.isEmpty() && (text == QString(text.size(), QLatin1Char('-')) ||
                               text == QString(text.size(), QLatin1Char('=')));
}

}  // namespace

// The editor's sample receipts and the paper they are drawn on.
class TestThermalPreview : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(QColor(0x3A, 0xA8, 0x43)));
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    void nothingToShowLeavesThePaperEmpty_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("every section off") << "full_receipt" << QStringList{};
        QTest::newRow("a type without a sample") << "unknown" << QStringList{"orderId"};
        // The comanda's address section has no line of its own.
        QTest::newRow("comanda with only the address")
            << "partial_receipt" << QStringList{"address"};
    }
    void nothingToShowLeavesThePaperEmpty() {
        QFETCH(QString, type);
        QFETCH(QStringList, enabled);
        // No default model has the type unknown, so that row borrows the full receipt and gets its
        // type replaced on the next line. The empty result then comes from the type and not from a
        // lack of sections.
        PrintTemplateConfig model =
            modelOfType(type == QLatin1String("unknown") ? QStringLiteral("full_receipt") : type);
        model.type = type;
        onlyEnabled(model, enabled);
        QVERIFY(ThermalPreviewLines::build(model, 32).isEmpty());
    }

    void theRulesFollowThePaperAndTheTextsStay() {
        const PrintTemplateConfig model = modelOfType(QStringLiteral("full_receipt"));
        const QList<PreviewLine> narrow = ThermalPreviewLines::build(model, 32);
        const QList<PreviewLine> wide = ThermalPreviewLines::build(model, 48);
        // Both builds have to give the same number of lines, or the comparison index by index
        // would read past the shorter list or set unrelated lines side by side.
        QCOMPARE(narrow.size(), wide.size());
        int rules = 0;
        for (qsizetype i = 0; i < narrow.size(); ++i) {
            if (isRule(narrow[i].text)) {
                ++rules;
                QCOMPARE(narrow[i].text.size(), 32);
                QCOMPARE(wide[i].text.size(), 48);
            } else {
                QCOMPARE(narrow[i].text, wide[i].text);
            }
        }
        // Makes sure that the loop really met rules; with none it would pass without having
        // checked a rule's length.
        QVERIFY(rules > 5);
        QCOMPARE(ThermalPaper::paperWidthFor(32), 224.0);
        QCOMPARE(ThermalPaper::paperWidthFor(48), 312.0);
        // 40 columns are neither paper and get the narrow one's width.
        QCOMPARE(ThermalPaper::paperWidthFor(40), 224.0);
    }

    void theSectionsOrderAndSizeTheLines() {
        PrintTemplateConfig model = modelOfType(QStringLiteral("full_receipt"));
        qsizetype footer = -1;
        for (qsizetype i = 0; i < model.sections.size(); ++i)
            if (model.sections[i].key == QLatin1String("footer")) footer = i;
        // At index 0 the footer would already be first and the move would show nothing.
        QVERIFY(footer > 0);
        model.sections.move(footer, 0);
        model.sections[0].sizeLevel = 3;
        const QList<PreviewLine> lines = ThermalPreviewLines::build(model, 32);
        // The footer brings its own rules, so its four lines now open the receipt, and the
        // restaurant's name, which comes next, is at index 4.
        QCOMPARE(texts(lines.mid(0, 4)),
                 (QStringList{QString(32, QLatin1Char('=')), QStringLiteral("OBRIGADO!"),
                              QStringLiteral("por realizar seu pedido."),
                              QString(32, QLatin1Char('='))}));
        // A large section's texts are large; its rules stay at the base size, left and regular.
        QCOMPARE(lines[1], (PreviewLine{QStringLiteral("OBRIGADO!"), true, 3, true}));
        // The section is at level 3, but the rule is expected at level 1 with both flags off.
        QCOMPARE(lines[0], (PreviewLine{QString(32, QLatin1Char('=')), false, 1, false}));
        QCOMPARE(lines[4].text, ThermalPreviewLines::sampleRestaurant);
        QCOMPARE(lines[4].text.size(), 21);
    }

    void samplesMatchTheirDocuments_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("table comanda order line")
            << "table_partial"
            << "orderId" << QStringList{"Pedido #42   19/06 20:15"};
        QTest::newRow("comanda customer") << "partial_receipt"
                                          << "customer" << QStringList{"Cliente: Maria Silva"};
        // The space before the colon makes Cliente as long as Telefone, so the values of the two
        // lines start in the same column. The comanda's line above has no such space.
        QTest::newRow("counter customer")
            << "full_receipt"
            << "customer" << QStringList{"Cliente : Maria Silva", "Telefone: (11) 99999-0000"};
        QTest::newRow("movement date") << "caixa_movimento"
                                       << "datetime" << QStringList{"Data:  19/06/2025  18:00"};
        QTest::newRow("bill operator") << "table_receipt"
                                       << "operator" << QStringList{"Operador: Carlos"};
    }
    void samplesMatchTheirDocuments() {
        QFETCH(QString, type);
        QFETCH(QString, key);
        QFETCH(QStringList, expected);
        PrintTemplateConfig model = modelOfType(type);
        // With one section on, the whole result is compared, so the section has to give exactly
        // these lines and no rules around them.
        onlyEnabled(model, {key});
        QCOMPARE(texts(ThermalPreviewLines::build(model, 32)), expected);
    }

    void turningTheBannerOffTakesItsRulesAlong() {
        PrintTemplateConfig model = modelOfType(QStringLiteral("cancel_receipt"));
        // Counted before the banner goes off, so the check is on the difference. Three lines fewer
        // means that the rules belong to the banner's section; one left behind would also stand
        // before the restaurant's name as the first line.
        const qsizetype all = ThermalPreviewLines::build(model, 32).size();
        for (PrintSectionDef& s : model.sections)
            if (s.key == QLatin1String("cancelBanner")) s.enabled = false;
        const QList<PreviewLine> lines = ThermalPreviewLines::build(model, 32);
        QCOMPARE(lines.size(), all - 3);
        QCOMPARE(lines.first().text, ThermalPreviewLines::sampleRestaurant);
    }

    void fontSizesPerPaperAndLevel_data() {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("level");
        QTest::addColumn<double>("size");
        // Level 2 is 1.8 times and level 3 2.2 times the base size: 12.74 x 1.8 = 22.93 and 12.74
        // x 2.2 = 28.03. Levels outside 1 to 3 are drawn as the nearest one, so 0 and -2 give
        // level 1 and 5 gives level 3.
        QTest::newRow("58 level 1") << 32 << 1 << 12.74;
        QTest::newRow("58 level 2") << 32 << 2 << 22.93;
        QTest::newRow("58 level 3") << 32 << 3 << 28.03;
        QTest::newRow("80 level 1") << 48 << 1 << 12.02;
        QTest::newRow("80 level 2") << 48 << 2 << 21.63;
        QTest::newRow("80 level 3") << 48 << 3 << 26.44;
        QTest::newRow("level 0 as 1") << 32 << 0 << 12.74;
        QTest::newRow("level -2 as 1") << 48 << -2 << 12.02;
        QTest::newRow("level 5 as 3") << 32 << 5 << 28.03;
    }
    void fontSizesPerPaperAndLevel() {
        QFETCH(int, columns);
        QFETCH(int, level);
        QFETCH(double, size);
        const qreal got =
            ThermalPaper::fontSizeFor(ThermalPaper::paperWidthFor(columns), columns, level);
        // The table is rounded to two places, so the sizes are compared within 0.01 and not for
        // equality.
        QVERIFY2(qAbs(got - size) < 0.01, qPrintable(QString::number(got)));
    }

    void everyModelOnBothPapers() {
        for (const PrintTemplateConfig& model : PrintTemplateConfig::defaults()) {
            for (const int columns : {32, 48}) {
                ThermalPreviewPanel panel(model);
                panel.setColumns(columns);
                QCOMPARE(panel.paper()->paperWidth(), columns == 48 ? 312.0 : 224.0);
                // The panel has to show just what build() gives for the same columns, so the cases
                // on the lines hold for the screen as well.
                QCOMPARE(panel.paper()->lines(), ThermalPreviewLines::build(model, columns));
                panel.resize(420, 900);
                // A widget of an own class paints a style sheet's background only with this
                // attribute. The role is set before show(), so the style sheet's rules see it when
                // the widget is first styled.
                panel.setAttribute(Qt::WA_StyledBackground);
                panel.setProperty("themeRole", QStringLiteral("card"));
                panel.show();
                EventLoop::runQueued();
                const QString name =
                    QStringLiteral("thermal_preview_") + model.key +
                    (columns == 48 ? QStringLiteral("_80mm") : QStringLiteral("_58mm"));
                QVERIFY(Screenshot::save(panel, name));
                // The same panel is pictured again in the dark theme, once the queued events have
                // restyled it. The light theme is put back for the next panel.
                applyApplicationTheme(buildDarkTheme(QColor(0x3A, 0xA8, 0x43)));
                EventLoop::runQueued();
                QVERIFY(Screenshot::save(panel, name + QStringLiteral("_dark")));
                applyApplicationTheme(buildLightTheme(QColor(0x3A, 0xA8, 0x43)));
            }
        }
        // A model with no section on leaves the panel without lines; the picture records what it
        // shows then.
        PrintTemplateConfig none = PrintTemplateConfig::defaults().first();
        onlyEnabled(none, {});
        ThermalPreviewPanel empty(none);
        empty.resize(420, 300);
        empty.show();
        EventLoop::runQueued();
        QVERIFY(empty.paper()->lines().isEmpty());
        QVERIFY(Screenshot::save(empty, QStringLiteral("thermal_preview_empty")));
    }
};

}  // namespace ThermalPreviewTest

QTEST_MAIN(ThermalPreviewTest::TestThermalPreview)
#include "tst_thermal_preview.moc"
