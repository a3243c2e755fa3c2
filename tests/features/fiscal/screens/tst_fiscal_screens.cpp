/*
 * Tests the fiscal code lists, the NCM table, and the three screens built on them: code picker,
 * default configuration and NCM lookup. The plain functions are checked with data rows. The
 * screens are shown in a HostedNavigator and driven with clicks and keystrokes, and a picker is
 * started as a task whose result is read once it has closed. The configuration case also runs
 * against a fixture that answers the save, so edits can be followed from field to controller to
 * stored copy.
 */
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "features/fiscal/fiscal_test_support.h"
#include "features/fiscal/screens/fiscal_code_picker_screen.h"
#include "features/fiscal/screens/fiscal_default_config_screen.h"
#include "features/fiscal/screens/ncm_lookup_screen.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"

namespace FiscalScreensTest {

using namespace FiscalTestSupport;

namespace {

QString mode(bool dark) {
    return dark ? QStringLiteral("dark") : QStringLiteral("light");
}

// A small table that shows each search rule: bare and dotted codes, accents, and a "caminho"
// that replaces the description.
const QByteArray smallTable = R"([
  {"codigo":"01012100","descricao":"Cavalos reprodutores de raça pura"},
  {"codigo":"0101.29.00","descricao":"Outros cavalos"},
  {"codigo":"17019900","descricao":"Outros açúcares de cana","caminho":"Açúcares > Outros"},
  {"codigo":"04090000","descricao":"Mel natural","caminho":"Produtos apícolas"},
  {"codigo":"19059090","descricao":"Pão de queijo","caminho":null}
])";

// A text that cannot be parsed becomes an empty list here, so callers check the size before
// trusting a search that finds nothing.
QList<NcmEntry> table(const QByteArray& text = smallTable) {
    return NcmTable::parse(text).value_or(QList<NcmEntry>{});
}

QString labelText(QWidget* root, const QString& name) {
    auto* label = root->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

}  // namespace

class TestFiscalScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(false); }
    // Runs after failures too, so a dark row does not leave its theme to the next case.
    void cleanup() { TestTheme::apply(false); }

    // The first column names the list to search. Codes are expected in the order of that list,
    // since the comparison is between whole lists.
    void theCodeFilter_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("two words in any case")
            << "cst"
            << "credito PRESUMIDO" << QStringList{"60", "61", "62", "63", "64", "65", "66", "67"};
        QTest::newRow("a code") << "cfop"
                                << "5405" << QStringList{"5405"};
        QTest::newRow("nothing") << "cst"
                                 << "xyz" << QStringList{};
        // Two blanks count as no query, so this row also spells out the whole CSOSN list. Code 101
        // is not in it, which other cases use as an unknown code.
        QTest::newRow("blank shows all")
            << "csosn"
            << "  " << QStringList{"102", "103", "300", "400", "500", "900"};
        QTest::newRow("accents aside") << "csosn"
                                       << "isencao" << QStringList{"103"};
    }
    void theCodeFilter() {
        QFETCH(QString, list);
        QFETCH(QString, query);
        QFETCH(QStringList, codes);
        // Any name other than "cst" and "cfop" falls through to the CSOSN list, so a misspelled
        // name in a new row would search that list without warning.
        const QList<FiscalCodeOption>& options = list == QLatin1String("cst")
                                                     ? cstPisCofinsOptions()
                                                 : list == QLatin1String("cfop") ? cfopOptions()
                                                                                 : csosnOptions();
        QStringList found;
        for (const FiscalCodeOption& o : FiscalCodes::filter(options, query)) found.append(o.code);
        QCOMPARE(found, codes);
    }

    void theCodeListsAndLabels() {
        // The picker case expects the same 33 rows, so both change together when a code is added.
        QCOMPARE(cstPisCofinsOptions().size(), 33);
        QCOMPARE(cstPisCofinsOptions().first().code, QStringLiteral("01"));
        QCOMPARE(FiscalCodes::codeLabel(cstPisCofinsOptions(), "99"),
                 QStringLiteral("99 - Outras Operações"));
        // A code that is not in the list is shown as it is, without a description.
        QCOMPARE(FiscalCodes::codeLabel(csosnOptions(), "101"), QStringLiteral("101"));
    }

    void thePickerSearchesMarksAndHandsBack_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Walks through one visit to the picker: the current code is marked, a search narrows the
    // rows, closing the search restores them, and clicking a row ends the task with its code.
    void thePickerSearchesMarksAndHandsBack() {
        QFETCH(bool, dark);
        TestTheme::apply(dark);
        HostedNavigator nav(QSize(480, 760));
        QVERIFY(nav.exposed());
        // The task stays pending while the picker is open; its result is read after wait() below.
        auto picked = startTask(FiscalCodePickerScreen::pick(QStringLiteral("CST PIS/COFINS"),
                                                             cstPisCofinsOptions(), "99"));
        QTRY_VERIFY(nav.top<FiscalCodePickerScreen>());
        auto* picker = nav.top<FiscalCodePickerScreen>();
        QCOMPARE(picker->shownCodes().size(), 33);
        // The mark is looked up inside the row of code 99, so a mark on some other row would not
        // pass.
        QVERIFY(picker->findChild<QPushButton*>("fiscalCode_99")
                    ->findChild<QLabel*>("fiscalCodeCheck"));
        QVERIFY(Screenshot::save(*picker, "fiscal_code_picker_" + mode(dark)));
        QTest::mouseClick(picker->findChild<QToolButton*>("fiscalCodeSearchToggle"),
                          Qt::LeftButton);
        QVERIFY(picker->isSearching());
        auto* search = picker->findChild<QLineEdit*>("fiscalCodeSearch");
        // Focus depends on the window system and may come later, so it is polled.
        QTRY_VERIFY(search->hasFocus());
        // insert() puts in the whole query as one change, and the rows are compared directly
        // afterwards without polling.
        search->insert(QStringLiteral("crédito presumido"));
        QCOMPARE(picker->shownCodes(),
                 (QStringList{"60", "61", "62", "63", "64", "65", "66", "67"}));
        QVERIFY(Screenshot::saveAtRest(*picker, "fiscal_code_picker_search_" + mode(dark)));
        // The letters are added to the text already there, making "crédito presumidoxyz", which no
        // code matches.
        QTest::keyClicks(search, QStringLiteral("xyz"));
        QVERIFY(picker->shownCodes().isEmpty());
        QCOMPARE(picker->findChild<QLabel*>("fiscalCodeEmpty")->text(),
                 QStringLiteral("Nenhum resultado encontrado"));
        // Closing the search clears the query: everything is back.
        QTest::mouseClick(picker->findChild<QToolButton*>("fiscalCodeSearchToggle"),
                          Qt::LeftButton);
        QCOMPARE(picker->shownCodes().size(), 33);
        QTest::mouseClick(picker->findChild<QPushButton*>("fiscalCode_61"), Qt::LeftButton);
        QVERIFY(picked.wait());
        QCOMPARE(picked.result(), std::optional<QString>(QStringLiteral("61")));
    }

    // Leaving by the back button ends the task with no value, which a caller can tell apart from a
    // chosen code.
    void leavingThePickerChoosesNothing() {
        HostedNavigator nav(QSize(480, 760));
        QVERIFY(nav.exposed());
        auto picked = startTask(FiscalCodePickerScreen::pick(
            QStringLiteral("CSOSN ICMS"), csosnOptions(), QStringLiteral("101")));
        QTRY_VERIFY(nav.top<FiscalCodePickerScreen>());
        auto* picker = nav.top<FiscalCodePickerScreen>();
        // A stored code of no list marks no row.
        QVERIFY(!picker->findChild<QLabel*>("fiscalCodeCheck"));
        // The search is open when back is clicked, and that one click still leaves the picker
        // instead of merely closing the search.
        QTest::mouseClick(picker->findChild<QToolButton*>("fiscalCodeSearchToggle"),
                          Qt::LeftButton);
        QTest::mouseClick(picker->findChild<QToolButton*>("backButton"), Qt::LeftButton);
        QVERIFY(picked.wait());
        QVERIFY(!picked.result());
    }

    void theDefaultConfigurationEditsTheHeldSettings_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // Edits three fields and checks after each that the controller's settings changed at once,
    // before any save. It then goes back twice: with unsaved changes, which asks first, and after
    // saving, which does not.
    void theDefaultConfigurationEditsTheHeldSettings() {
        QFETCH(bool, dark);
        TestTheme::apply(dark);
        // Declared before the navigator, so the controller is still there when the screens that
        // refer to it are destroyed.
        FiscalFixture f;
        QVERIFY(f.api.ready());
        // Set up before the save is clicked further down, so that request finds a successful
        // answer waiting.
        f.answerSave(200);
        HostedNavigator nav(QSize(520, 760));
        QVERIFY(nav.exposed());
        FiscalController& c = *f.controller;
        nav.navigator().showView(ViewKind::page, [&c] { return new FiscalDefaultConfigScreen(c); });
        QTRY_VERIFY(nav.top<FiscalDefaultConfigScreen>());
        auto* screen = nav.top<FiscalDefaultConfigScreen>();
        QCOMPARE(labelText(screen, "fiscalDefaultCsosnText"),
                 FiscalCodes::codeLabel(csosnOptions(), "500"));
        // The line above compares with codeLabel() itself; this one pins the actual words, so an
        // error in that function does not cancel out.
        QVERIFY(labelText(screen, "fiscalDefaultCsosnText").startsWith("500 - ICMS cobrado"));
        QCOMPARE(labelText(screen, "fiscalDefaultCstText"),
                 QStringLiteral("99 - Outras Operações"));
        auto* aliquota = screen->findChild<QLineEdit*>("fiscalDefaultAliquota");
        auto* reducao = screen->findChild<QLineEdit*>("fiscalDefaultReducao");
        QCOMPARE(aliquota->text(), QStringLiteral("0,00"));
        QCOMPARE(reducao->placeholderText(), QStringLiteral("% 0,00"));
        QVERIFY(Screenshot::save(*screen, "fiscal_default_config_" + mode(dark)));

        // Letters change nothing; digits are read as hundredths.
        aliquota->setFocus();
        // Moves the cursor to the end without selecting, so the letters are added to "0,00"
        // instead of replacing it.
        aliquota->end(false);
        QTest::keyClicks(aliquota, QStringLiteral("ab"));
        QVERIFY(!c.isDirty());
        aliquota->clear();
        // 1250 hundredths are 12,50 in the field and 12.5 in the settings; no comma is typed.
        QTest::keyClicks(aliquota, QStringLiteral("1250"));
        QCOMPARE(aliquota->text(), QStringLiteral("12,50"));
        QCOMPARE(c.settings().defaultConfig.aliquotaIcmsEfetiva, 12.5);
        QVERIFY(c.isDirty());
        reducao->selectAll();
        QTest::keyClick(reducao, Qt::Key_Backspace);
        // An emptied field counts as 0, not as a missing value or the one held before.
        QCOMPARE(c.settings().defaultConfig.reducaoBaseCalculoEfetiva, 0.0);

        // The CSOSN field opens the picker on its list; the chosen code goes to the settings.
        QTest::mouseClick(screen->findChild<QPushButton*>("fiscalDefaultCsosn"), Qt::LeftButton);
        QTRY_VERIFY(nav.top<FiscalCodePickerScreen>());
        auto* picker = nav.top<FiscalCodePickerScreen>();
        QCOMPARE(picker->findChild<QLabel*>("fiscalCodePickerTitle")->text(),
                 QStringLiteral("CSOSN ICMS"));
        QVERIFY(picker->findChild<QPushButton*>("fiscalCode_500")
                    ->findChild<QLabel*>("fiscalCodeCheck"));
        QTest::mouseClick(picker->findChild<QPushButton*>("fiscalCode_102"), Qt::LeftButton);
        // The picker has to close and hand its code back before the setting changes, so this is
        // polled.
        QTRY_COMPARE(c.settings().defaultConfig.csosnIcms, QStringLiteral("102"));
        QTRY_VERIFY(labelText(screen, "fiscalDefaultCsosnText").startsWith("102 - Tributada"));

        // Unsaved changes: going back asks first, and staying keeps the screen.
        QTest::mouseClick(screen->findChild<QToolButton*>("backButton"), Qt::LeftButton);
        QWidget* dialog = nullptr;
        // The lambda stores the dialog while it looks for it, so the pointer is ready as soon as
        // the wait succeeds.
        QVERIFY(EventLoop::waitUntil(
            [&] { return (dialog = nav.host().findChild<QWidget*>("discardChangesDialog")); }));
        QTest::mouseClick(dialog->findChild<QPushButton*>("discardKeepEditing"), Qt::LeftButton);
        QTRY_VERIFY(nav.top<FiscalDefaultConfigScreen>());
        // Saved: going back closes at once.
        QTest::mouseClick(screen->findChild<QPushButton*>("fiscalDefaultSave"), Qt::LeftButton);
        // The changes stop counting as unsaved once the save has been answered, so the stored copy
        // is read after that.
        QTRY_VERIFY(!c.isDirty());
        QCOMPARE(f.storedCopy()["defaultConfig"]["csosnIcms"], "102");
        QTest::mouseClick(screen->findChild<QToolButton*>("backButton"), Qt::LeftButton);
        QTRY_VERIFY(!nav.top<FiscalDefaultConfigScreen>());
        QVERIFY(f.api.settle());
    }

    // Each row is one search rule against the small table. The expected codes keep the form they
    // have in the table, dotted or bare.
    void theNcmSearch_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("blanks show all")
            << "   " << QStringList{"01012100", "0101.29.00", "17019900", "04090000", "19059090"};
        QTest::newRow("without accents") << "acucares" << QStringList{"17019900"};
        QTest::newRow("capitals with accents") << "AÇÚCARES" << QStringList{"17019900"};
        // Four digits without a dot are the start of both spellings, so the bare and the dotted
        // code are found.
        QTest::newRow("bare digits") << "0101" << QStringList{"01012100", "0101.29.00"};
        // The query is compared with the code as stored: "0101.21" is not part of "01012100",
        // although that code is displayed as 0101.21.00.
        QTest::newRow("dotted query, bare code") << "0101.21" << QStringList{};
        QTest::newRow("dotted query, dotted code") << "0101.29" << QStringList{"0101.29.00"};
        // "Mel natural" is the description of 04090000, but its caminho "Produtos apícolas" takes
        // its place, so the search does not see it.
        QTest::newRow("caminho replaces descricao") << "mel natural" << QStringList{};
        QTest::newRow("caminho is searched") << "apicolas" << QStringList{"04090000"};
        QTest::newRow("null caminho keeps descricao") << "pao de queijo" << QStringList{"19059090"};
    }
    void theNcmSearch() {
        QFETCH(QString, query);
        QFETCH(QStringList, codes);
        const QList<NcmEntry> entries = table();
        // Catches a table that failed to parse, which would otherwise make the rows that expect no
        // result pass.
        QCOMPARE(entries.size(), 5);
        QStringList found;
        // The search gives positions in the list it was handed, so they must be used with that
        // same list.
        for (qsizetype i : NcmTable::search(entries, query)) found.append(entries[i].code());
        QCOMPARE(found, codes);
    }

    // Reading is strict: one entry without a description, with a numeric code or with a numeric
    // caminho rejects the whole table, as does an object where the array should be.
    void theNcmTableReading() {
        // Upper case goes and so do the accents on A and C, but ñ and å stay: folding covers some
        // letters, not every mark. The next line shows that blanks are not trimmed here.
        QCOMPARE(NcmTable::normalize(QStringLiteral("ÁÇÃO Ñå")), QStringLiteral("acao ñå"));
        QCOMPARE(NcmTable::normalize(QStringLiteral(" x ")), QStringLiteral(" x "));
        QCOMPARE(table()[0].formatted(), QStringLiteral("0101.21.00"));
        QVERIFY(!NcmTable::parse(R"([{"codigo":"01"}])"));
        QVERIFY(!NcmTable::parse(R"([{"codigo":1,"descricao":"x"}])"));
        QVERIFY(!NcmTable::parse(R"([{"codigo":"01","descricao":"x","caminho":3}])"));
        QVERIFY(!NcmTable::parse(R"({"codigo":"01","descricao":"x"})"));
        const std::optional<QList<NcmEntry>> shipped = NcmTable::loadShipped();
        QVERIFY(shipped);
        QVERIFY(shipped->size() >= 200);
        for (const NcmEntry& entry : *shipped) {
            // The shipped table holds its codes bare, eight characters each, unlike the small one
            // above, which mixes in a dotted code.
            QCOMPARE(entry.code().size(), 8);
            QVERIFY(!entry.shownText().isEmpty());
        }
    }

    void theNcmLookupInSelectMode_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // In select mode, choosing a row does two things: it closes the screen with the bare code as
    // the result, and it puts the dotted form on the clipboard.
    void theNcmLookupInSelectMode() {
        QFETCH(bool, dark);
        TestTheme::apply(dark);
        HostedNavigator nav(QSize(520, 760));
        QVERIFY(nav.exposed());
        auto opened = startTask(NcmLookupScreen::open(true));
        QTRY_VERIFY(nav.top<NcmLookupScreen>());
        auto* screen = nav.top<NcmLookupScreen>();
        QTRY_VERIFY(!screen->isLoading());
        // Taken from the table itself, so the expected counter follows when the shipped table
        // grows.
        const qsizetype total = NcmTable::loadShipped()->size();
        QCOMPARE(screen->counterText(), QString::number(total) + " códigos disponíveis");
        auto* search = screen->findChild<QLineEdit*>("ncmSearch");
        QTRY_VERIFY(search->hasFocus());
        QTest::keyClicks(search, QStringLiteral("queijo"));
        QVERIFY(!screen->shownCodes().isEmpty());
        // With a query the counter changes from codes available to results found, and it must
        // agree with the rows shown.
        QCOMPARE(screen->counterText(),
                 QString::number(screen->shownCodes().size()) + " resultado(s)");
        QVERIFY(Screenshot::save(*screen, "ncm_lookup_results_" + mode(dark)));
        // setText() replaces the earlier query, where more keystrokes would have been added to
        // "queijo".
        search->setText(QStringLiteral("xyzxyz"));
        QVERIFY(screen->shownCodes().isEmpty());
        QVERIFY(screen->findChild<QLabel*>("ncmEmpty")->isVisible());
        QCOMPARE(screen->counterText(), QStringLiteral("0 resultado(s)"));
        QVERIFY(Screenshot::save(*screen, "ncm_lookup_none_" + mode(dark)));
        search->setText(QStringLiteral("mussarela"));
        // This query leaves a single row, so row 0 below is certain to be this code.
        QCOMPARE(screen->shownCodes(), QStringList{"04061010"});
        screen->selectRow(0);
        QVERIFY(opened.wait());
        QCOMPARE(opened.result(), std::optional<QString>(QStringLiteral("04061010")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0406.10.10"));
    }

    // Loads the small table through the loader argument, so row 0 is known. In browse mode,
    // choosing a row copies the dotted code and reports it, and the same screen stays on top.
    void theNcmLookupInBrowseModeStaysOpen() {
        RecordingSnackbarSink snackbars;
        HostedNavigator nav(QSize(520, 760));
        QVERIFY(nav.exposed());
        nav.navigator().showView(ViewKind::page, [] {
            return new NcmLookupScreen(false, [] { return NcmTable::parse(smallTable); });
        });
        QTRY_VERIFY(nav.top<NcmLookupScreen>());
        auto* screen = nav.top<NcmLookupScreen>();
        QTRY_VERIFY(!screen->isLoading());
        screen->selectRow(0);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0101.21.00"));
        QCOMPARE(snackbars.custom.size(), 1);
        QCOMPARE(snackbars.custom[0].message, QStringLiteral("Código copiado: 0101.21.00"));
        QVERIFY(!snackbars.custom[0].isError);
        QCOMPARE(nav.top<NcmLookupScreen>(), screen);
    }

    // A text that is not JSON gives no table at all. Loading still has to end, with one message, a
    // count of 0 and the empty notice, so the page does not wait forever.
    void aDamagedTableLeavesThePageEmpty() {
        RecordingSnackbarSink snackbars;
        HostedNavigator nav(QSize(520, 760));
        QVERIFY(nav.exposed());
        nav.navigator().showView(ViewKind::page, [] {
            return new NcmLookupScreen(true, [] { return NcmTable::parse("{not json"); });
        });
        QTRY_VERIFY(nav.top<NcmLookupScreen>());
        auto* screen = nav.top<NcmLookupScreen>();
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(snackbars.custom.size(), 1);
        QCOMPARE(snackbars.custom[0].message,
                 QStringLiteral("Não foi possível carregar a tabela de NCM."));
        QCOMPARE(screen->counterText(), QStringLiteral("0 códigos disponíveis"));
        QVERIFY(screen->findChild<QLabel*>("ncmEmpty")->isVisible());
    }
};

}  // namespace FiscalScreensTest

// This brings a main() of its own, so the two test sources cannot be linked into one program.
QTEST_MAIN(FiscalScreensTest::TestFiscalScreens)
#include "tst_fiscal_screens.moc"
