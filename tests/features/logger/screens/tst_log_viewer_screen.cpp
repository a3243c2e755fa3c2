/*
 * Opens the log viewer in a window over the process-wide log and checks its list, counters,
 * filters, refresh and copy button, then saves pictures of it. The tests depend on their order:
 * the first finds the log empty and writes six entries, which later ones expect by text and
 * number, and a later test adds two more. Each test builds its own screen, finds the parts by
 * object name, clicks them and compares the entries the screen reports. The fixture is made anew
 * for each test, but the log is not.
 */
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

#include "common/controllers/theme_controller.h"
#include "common/controllers/theme_registration.h"
#include "common/widgets/application_theme.h"
#include "features/logger/screens/log_viewer_screen.h"
#include "helper/get_di.h"
#include "support/event_loop.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/wiring_fixture.h"
#include "util/app_assets.h"
#include "util/app_logger.h"
#include "util/messages.h"

namespace LogViewerScreenTest {

namespace {

// One log for the whole process, so what one test writes is still there in the next.
AppLogger& appLog() {
    return AppLogger::instance();
}

// Keeps the order of the entries, so comparing the result checks the sorting as well as the
// content.
QStringList messagesOf(const QList<LogEntry>& entries) {
    QStringList out;
    for (const LogEntry& e : entries) out.append(e.message);
    return out;
}

}  // namespace

// Screens are locals of the tests, so they are gone before cleanup takes down the fixture.
class TestLogViewerScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<WiringFixture> _wiring;

    static QAbstractButton* chip(LogViewerScreen& screen, const QString& name) {
        return screen.findChild<QAbstractButton*>(name);
    }
    // The state is read from a property called "selected", not from isChecked(); a property that
    // was not set reads as false.
    static bool selected(LogViewerScreen& screen, const QString& name) {
        return chip(screen, name)->property("selected").toBool();
    }
    static QWidget* clearButton(LogViewerScreen& screen) {
        return screen.findChild<QWidget*>(QStringLiteral("logClearFilters"));
    }
    static QString label(LogViewerScreen& screen, const char* name) {
        return screen.findChild<QLabel*>(QLatin1String(name))->text();
    }
    // Waits until the window is exposed, because a child's isVisible() stays false as long as its
    // window is hidden, and the clicks need a window too. The fixed size keeps the layout the same
    // from test to test.
    static void show(LogViewerScreen& screen) {
        screen.resize(900, 700);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
    }

private Q_SLOTS:
    // Done once before any screen is built: the tests compare the Portuguese texts, which have to
    // be installed by then.
    void initTestCase() {
        AppAssets::setBaseDir(ProgramAssets::sourceDir());
        ProgramAssets::installTexts();
    }
    void init() {
        _wiring = std::make_unique<WiringFixture>();
        QVERIFY(_wiring->ready());
    }
    // The style sheet belongs to the application and outlives the fixture, so it is emptied here;
    // otherwise one test's theme would style the next.
    void cleanup() {
        _wiring.reset();
        qApp->setStyleSheet(QString());
    }

    // Runs first, while the log of this process holds nothing.
    void anEmptyLogSaysSo() {
        // Qt Test calls the slots in the order they are declared, so this test has to stay ahead
        // of those that rely on its entries.
        QVERIFY(appLog().memoryLogs().isEmpty());
        LogViewerScreen screen(nullptr);
        show(screen);
        QVERIFY(screen.findChild<QLabel*>(QStringLiteral("logEmptyText"))->isVisible());
        QCOMPARE(label(screen, "logEmptyText"), QStringLiteral("Nenhum log encontrado."));
        QCOMPARE(label(screen, "logTotalCount"), QStringLiteral("0"));
        QCOMPARE(label(screen, "logErrorCount"), QStringLiteral("0 erros"));
        QVERIFY(!clearButton(screen)->isVisible());
        // Without a log file: the footer names none and says the log lives in memory only.
        QCOMPARE(label(screen, "logFilePath"), QStringLiteral("N/A"));
        QVERIFY(screen.findChild<QLabel*>(QStringLiteral("logMemoryOnly"))->isVisible());

        // The stock for the tests below: three print entries and one each of order, api and
        // system. Three are errors, one is a warning, and the two without a level count as INFO.
        // AUTH gets none, which leaves a category to show as empty.
        appLog().log(LogCategory::print, QStringLiteral("Impressora offline"),
                     QStringLiteral("EPSON TM-T20"), LogLevel::error);
        appLog().log(LogCategory::order, QStringLiteral("Pedido sem itens"), std::nullopt,
                     LogLevel::error);
        appLog().log(LogCategory::print, QStringLiteral("Cupom impresso"));
        appLog().log(LogCategory::api, QStringLiteral("Resposta lenta"), QStringLiteral("2,3 s"),
                     LogLevel::warning);
        appLog().log(LogCategory::print, QStringLiteral("Papel no fim"), std::nullopt,
                     LogLevel::error);
        appLog().log(LogCategory::system, QStringLiteral("Tela aberta"));
    }

    void theChipsComeInTheirOrder() {
        // Not shown: texts and properties can be read without a window.
        LogViewerScreen screen(nullptr);
        QStringList categories;
        // The name carries the category's code, the text its translation: categoryChipORDER reads
        // "Pedidos".
        for (const char* name :
             {"Todos", "AUTH", "ORDER", "PRINT", "API", "TABLE", "SYSTEM", "UPDATE"})
            categories.append(chip(screen, QStringLiteral("categoryChip") + name)->text());
        QCOMPARE(categories, QStringList({"Todos", "Auth", "Pedidos", "Impressão", "API", "Mesas",
                                          "Sistema", "Atualização"}));
        QStringList levels;
        for (const char* name : {"Todos", "INFO", "WARNING", "ERROR"})
            levels.append(chip(screen, QStringLiteral("levelChip") + name)->text());
        QCOMPARE(levels, QStringList({"Todos os níveis", "INFO", "WARNING", "ERROR"}));
        QVERIFY(selected(screen, "categoryChipTodos"));
        QVERIFY(selected(screen, "levelChipTodos"));
    }

    void theNewestComesFirstAndTheCountersCountEverything() {
        LogViewerScreen screen(nullptr);
        show(screen);
        QCOMPARE(messagesOf(screen.shown()),
                 QStringList({"Tela aberta", "Papel no fim", "Resposta lenta", "Cupom impresso",
                              "Pedido sem itens", "Impressora offline"}));
        // The list has one row for each entry that shown() reports.
        QCOMPARE(screen.findChild<QListWidget*>()->count(), 6);
        QCOMPARE(label(screen, "logTotalCount"), QStringLiteral("6"));
        // The three are "Impressora offline", "Pedido sem itens" and "Papel no fim".
        QCOMPARE(label(screen, "logErrorCount"), QStringLiteral("3 erros"));
    }

    void openedOnPrintingErrorsShowsOnlyThose() {
        // Filters given at construction select their chips, as a tap would. Both must match:
        // "Pedido sem itens" is an error but no print entry, and "Cupom impresso" is a print entry
        // but no error, so two of the six remain.
        LogViewerScreen screen(nullptr, LogCategory::print, LogLevel::error);
        show(screen);
        QCOMPARE(messagesOf(screen.shown()), QStringList({"Papel no fim", "Impressora offline"}));
        QVERIFY(selected(screen, "categoryChipPRINT"));
        QVERIFY(selected(screen, "levelChipERROR"));
        QVERIFY(!selected(screen, "categoryChipTodos"));
        QVERIFY(clearButton(screen)->isVisible());
        // The counters ignore the filters.
        QCOMPARE(label(screen, "logTotalCount"), QStringLiteral("6"));
        QCOMPARE(label(screen, "logErrorCount"), QStringLiteral("3 erros"));

        // One click removes both filters, which brings back all six entries and hides the button
        // again.
        QTest::mouseClick(clearButton(screen), Qt::LeftButton);
        QCOMPARE(screen.shown().size(), 6);
        QVERIFY(!clearButton(screen)->isVisible());
        QVERIFY(selected(screen, "categoryChipTodos"));
        QVERIFY(selected(screen, "levelChipTodos"));
    }

    void tappingChipsSetsAndClearsTheFilter_data() {
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QStringList>("shown");
        // Newest first, the reverse of the order in which they were logged.
        const QStringList all = {"Tela aberta",    "Papel no fim",     "Resposta lenta",
                                 "Cupom impresso", "Pedido sem itens", "Impressora offline"};
        QTest::newRow("a category")
            << QStringList{"categoryChipPRINT"}
            << QStringList{"Papel no fim", "Cupom impresso", "Impressora offline"};
        // A second tap on the selected chip takes the filter off.
        QTest::newRow("the selected category again")
            << QStringList{"categoryChipPRINT", "categoryChipPRINT"} << all;
        QTest::newRow("Todos") << QStringList{"categoryChipPRINT", "categoryChipTodos"} << all;
        // A new category replaces the old one; if they added up, the print entries would show too.
        QTest::newRow("another category")
            << QStringList{"categoryChipPRINT", "categoryChipAPI"} << QStringList{"Resposta lenta"};
        QTest::newRow("a level") << QStringList{"levelChipWARNING"}
                                 << QStringList{"Resposta lenta"};
        // The two groups narrow each other: of the three print entries, one is at INFO.
        QTest::newRow("category and level")
            << QStringList{"categoryChipPRINT", "levelChipINFO"} << QStringList{"Cupom impresso"};
        QTest::newRow("a category with nothing")
            << QStringList{"categoryChipAUTH"} << QStringList{};
    }
    void tappingChipsSetsAndClearsTheFilter() {
        QFETCH(QStringList, taps);
        QFETCH(QStringList, shown);
        LogViewerScreen screen(nullptr);
        show(screen);
        // Each chip is looked up right before its tap, so no pointer is held from one tap to the
        // next.
        for (const QString& name : taps) QTest::mouseClick(chip(screen, name), Qt::LeftButton);
        QCOMPARE(messagesOf(screen.shown()), shown);
        // The notice stands exactly when the filters leave nothing, as in the AUTH row.
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("logEmptyText"))->isVisible(),
                 shown.isEmpty());
        QCOMPARE(label(screen, "logErrorCount"), QStringLiteral("3 erros"));
    }

    void laterEntriesWaitForARebuild() {
        LogViewerScreen screen(nullptr);
        show(screen);
        // Counted here and not written as a number, so the checks compare with what this screen
        // held at its start.
        const int before = int(screen.shown().size());
        appLog().log(LogCategory::table, QStringLiteral("Mesa 4 transferida"));
        // Lets queued events run first: an update the log had posted to the screen would have
        // arrived by the check below.
        EventLoop::runQueued();
        QCOMPARE(int(screen.shown().size()), before);
        QTest::mouseClick(screen.findChild<QToolButton*>(QStringLiteral("logRefreshButton")),
                          Qt::LeftButton);
        QCOMPARE(int(screen.shown().size()), before + 1);
        QCOMPARE(screen.shown().first().message, QStringLiteral("Mesa 4 transferida"));

        // Logged without pressing refresh: a tap on a filter chip reads the log again as well, so
        // both table entries appear, the newer one first.
        appLog().log(LogCategory::table, QStringLiteral("Mesa 5 fechada"));
        QTest::mouseClick(chip(screen, "categoryChipTABLE"), Qt::LeftButton);
        QCOMPARE(messagesOf(screen.shown()), QStringList({"Mesa 5 fechada", "Mesa 4 transferida"}));
    }

    void theCopyButtonCopiesThePath() {
        LogViewerScreen screen(nullptr);
        show(screen);
        auto* copy = screen.findChild<QToolButton*>(QStringLiteral("logCopyPathButton"));
        QCOMPARE(copy->toolTip(), QStringLiteral("Copiar caminho do arquivo"));
        QCOMPARE(screen.findChild<QToolButton*>(QStringLiteral("logRefreshButton"))->toolTip(),
                 QStringLiteral("Atualizar"));
        QTest::mouseClick(copy, Qt::LeftButton);
        // Without a log file the button copies the same "N/A" that the footer shows.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("N/A"));
        // The fixture is new for this test, so the one message comes from this click.
        QCOMPARE(_wiring->snackbars().custom.size(), 1);
        QCOMPARE(_wiring->snackbars().custom.first().message, QStringLiteral("Caminho copiado!"));
    }

    void screenshots() {
        // The controller has to be in the registry before it can be found; it gets the fixture's
        // own store.
        Get::putNew<ThemeController>(_wiring->store());
        auto& theme = Get::find<ThemeController>();
        for (const bool dark : {false, true}) {
            // Toggles when the mode differs, so the light pictures come first and the dark ones
            // second, whichever theme the controller starts with.
            if (theme.darkTheme() != dark) theme.toggleTheme();
            // The theme is applied before the screens are built, and both screens of a round are
            // gone before the next toggle.
            applyApplicationTheme(theme.theme());
            const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
            LogViewerScreen all(&theme);
            all.resize(900, 700);
            all.show();
            QVERIFY(QTest::qWaitForWindowExposed(&all));
            // The wiring settles before the picture is taken, so that pending work does not change
            // the screen halfway.
            QVERIFY(_wiring->settle());
            // Checks that the picture could be saved, not how it looks. In a full run this screen
            // lists eight entries, the first six and the two table ones.
            QVERIFY(Screenshot::save(all, "log_viewer_" + mode));
            LogViewerScreen filtered(&theme, LogCategory::print, LogLevel::error);
            filtered.resize(900, 700);
            filtered.show();
            QVERIFY(QTest::qWaitForWindowExposed(&filtered));
            QVERIFY(_wiring->settle());
            // Two pictures for each mode, four in all; the mode in the name keeps the second round
            // from overwriting the first.
            QVERIFY(Screenshot::save(filtered, "log_viewer_print_errors_" + mode));
        }
    }
};

}  // namespace LogViewerScreenTest

// Needs a full QApplication: the tests use widgets, the clipboard and the application's style
// sheet.
QTEST_MAIN(LogViewerScreenTest::TestLogViewerScreen)
#include "tst_log_viewer_screen.moc"
