/*
 * Opens the group picker on a hosted navigator and checks what its rows show and what it hands
 * back. A test calls open(), which starts the page as a task kept in _answer, waits until the
 * picker is on top and has finished loading, and returns it for clicking. The outcome is read from
 * _answer after wait(): a list of ids when confirmed, an invalid value when left. init() builds
 * the backend harness, the names helper and the navigator in that order, and cleanup() takes them
 * down in reverse.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "common/widgets/application_theme.h"
#include "features/category/domain/services/category_service_interface.h"
#include "features/stock/screens/stock_balance_group_picker_screen.h"
#include "features/stock/stock_balance_test_support.h"
#include "features/stock/widgets/stock_group_row.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "theme/dark_theme.h"
#include "theme/light_theme.h"

namespace StockBalanceGroupPickerTest {

using namespace StockBalanceTestSupport;

namespace {

void applyTheme(bool dark) {
    const QColor accent(0xFF, 0x7A, 0x00);
    applyApplicationTheme(dark ? buildDarkTheme(accent) : buildLightTheme(accent));
}

// The ids follow neither the alphabet nor the sorted rows. By name the expected id order is 5, 3,
// 6, 1, 4, 2, so a row's position can't be mistaken for its id. Changing a name moves rows that
// the tests address by index.
Json sixGroups() {
    return Json::array({Json{{"id", 1}, {"name", "Pizzas"}}, Json{{"id", 2}, {"name", "Água"}},
                        Json{{"id", 3}, {"name", "Bebidas quentes"}},
                        Json{{"id", 4}, {"name", "zebra"}}, Json{{"id", 5}, {"name", "Bebidas"}},
                        Json{{"id", 6}, {"name", "Lanches"}}});
}

// Joins tick and name per row, in row order, so one comparison covers sorting, filtering and ticks
// together. During a search rows() holds just the matches.
QStringList rowTexts(const StockBalanceGroupPickerScreen* screen) {
    QStringList out;
    for (const StockGroupRow* row : screen->rows())
        out.append((row->isTicked() ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) +
                   row->text());
    return out;
}

}  // namespace

// The group picker on a real navigator against the double: the groups by name with their ticks,
// the search with "Selecionar todos" over what it hides, confirming and leaving, and the page of
// a failed load.
class TestStockBalanceGroupPicker : public QObject {
    Q_OBJECT

    std::unique_ptr<BalanceHarness> _h;
    std::unique_ptr<StockCategoryNamesHelper> _names;
    std::unique_ptr<HostedNavigator> _hosted;
    // Optional so that a second open() in the same test can replace the earlier task through
    // emplace().
    std::optional<StartedTask<QVariant>> _answer;

    // Returns null on a timeout instead of failing, because QVERIFY returns without a value and
    // can't be used here; callers must check the pointer. The lambda copies deps and chosen, so it
    // doesn't depend on this call's locals.
    StockBalanceGroupPickerScreen* open(QList<qint64> chosen) {
        StockBalanceScreenDeps deps;
        deps.names = _names.get();
        _answer.emplace(startTask(Navigation::showView(ViewKind::page, [deps, chosen] {
            return new StockBalanceGroupPickerScreen(deps, chosen);
        })));
        StockBalanceGroupPickerScreen* screen = nullptr;
        // The assignment inside the condition is intended: the last look that succeeds leaves the
        // pointer in screen for the lines below.
        if (!QTest::qWaitFor(
                [&] { return (screen = _hosted->top<StockBalanceGroupPickerScreen>()); }, 60'000))
            return nullptr;
        // A failed load must end the loading state too, otherwise aFailedLoadKeepsTheOpeningChoice
        // would time out here.
        if (!QTest::qWaitFor([screen] { return !screen->isLoading(); }, 60'000)) return nullptr;
        QApplication::processEvents();
        return screen;
    }
    // Presses 20 pixels from the left edge at half height, instead of the centre that QTest uses
    // by default.
    static void click(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(20, widget->height() / 2));
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void init() {
        // Themes apply to the whole application, and the search test ends in the dark one, so each
        // test starts again from light.
        applyTheme(false);
        _h = std::make_unique<BalanceHarness>(Json::array());
        QVERIFY(_h->wiring.ready());
        _h->setGroups(sixGroups());
        StockCategoryNamesDeps deps;
        deps.categories = [] { return Get::tryFind<CategoryServiceInterface>(); };
        // Any pause the helper asks for ends at once, so waiting costs the tests no time.
        deps.wait = [](int) -> QCoro::Task<> { co_return; };
        _names = std::make_unique<StockCategoryNamesHelper>(std::move(deps));
        _hosted = std::make_unique<HostedNavigator>(QSize(480, 800), QStringLiteral("base"));
        QVERIFY(_hosted->exposed());
    }
    // Settles while everything is still alive. The navigator goes before _names because the
    // screen's deps hold a bare pointer to that helper.
    void cleanup() {
        QVERIFY(_h->settle());
        _answer.reset();
        _hosted.reset();
        _names.reset();
        _h.reset();
    }

    // Opened with no ids every group is ticked, sorted by name; confirming at once answers all
    // groups, an empty list.
    void openedWithNoneEveryGroupIsTicked() {
        auto* screen = open({});
        QVERIFY(screen);
        // "Água" comes last because the expected order goes by character code, where "Á" lies
        // after "z", and not by the Portuguese alphabet.
        QCOMPARE(rowTexts(screen), (QStringList{"[x] Bebidas", "[x] Bebidas quentes", "[x] Lanches",
                                                "[x] Pizzas", "[x] zebra", "[x] Água"}));
        QVERIFY(screen->allRow()->isTicked());
        QVERIFY(screen->infoBox()->isVisible());
        QVERIFY(!screen->emptyLabel()->isVisible());
        click(screen->confirmButton());
        QVERIFY(_answer->wait());
        QCOMPARE(_answer->result().value<QList<qint64>>(), QList<qint64>{});
        // An invalid QVariant would also convert to an empty list, so this check is what tells
        // "all groups" from leaving without an answer.
        QVERIFY(_answer->result().isValid());
    }

    // Two ids of six: only those are ticked; a tap on a row switches it; confirming answers the
    // selection in its order.
    void openedWithTwoOnlyThoseAreTicked() {
        auto* screen = open({4, 2});
        QVERIFY(screen);
        QCOMPARE(rowTexts(screen), (QStringList{"[ ] Bebidas", "[ ] Bebidas quentes", "[ ] Lanches",
                                                "[ ] Pizzas", "[x] zebra", "[x] Água"}));
        QVERIFY(!screen->allRow()->isTicked());
        // Indexes are positions in the sorted rows: 2 is "Lanches" (id 6) and 4 is "zebra" (id 4).
        // The taps add 6 and remove 4, turning {4, 2} into {2, 6}.
        click(screen->rows().at(2));
        click(screen->rows().at(4));
        QCOMPARE(screen->selection().selection(), (QList<qint64>{2, 6}));
        click(screen->confirmButton());
        QVERIFY(_answer->wait());
        QCOMPARE(_answer->result().value<QList<qint64>>(), (QList<qint64>{2, 6}));
    }

    // With every group ticked and the search showing two of them, "Selecionar todos" empties the
    // whole selection, the hidden groups too; leaving the search empties it.
    void selectAllOverASearchCountsTheHiddenGroups() {
        for (bool dark : {false, true}) {
            applyTheme(dark);
            auto* screen = open({});
            QVERIFY(screen);
            click(screen->searchButton());
            QVERIFY(screen->isSearching());
            QVERIFY(screen->searchField()->isVisible());
            QVERIFY(screen->searchField()->hasFocus());
            // Typed in capitals to show that the search ignores case.
            QTest::keyClicks(screen->searchField(), QStringLiteral("BEB"));
            QCOMPARE(rowTexts(screen), (QStringList{"[x] Bebidas", "[x] Bebidas quentes"}));
            QVERIFY(!screen->infoBox()->isVisible());
            QVERIFY(Screenshot::saveAtRest(
                _hosted->host(), QStringLiteral("stock_balance_group_picker_search_") +
                                     (dark ? QStringLiteral("dark") : QStringLiteral("light"))));
            click(screen->allRow());
            QVERIFY(screen->selection().selection().isEmpty());
            QCOMPARE(rowTexts(screen), (QStringList{"[ ] Bebidas", "[ ] Bebidas quentes"}));
            // Ticks "Bebidas", id 5. This tick has to survive both the next search text and the
            // closing of the search, since the final answer is {5}.
            click(screen->rows().first());
            // The keys are added to what is there, making "BEBxyz", which matches no group.
            QTest::keyClicks(screen->searchField(), QStringLiteral("xyz"));
            QVERIFY(screen->rows().isEmpty());
            QVERIFY(screen->emptyLabel()->isVisible());
            click(screen->searchButton());
            QVERIFY(!screen->isSearching());
            QCOMPARE(screen->searchField()->text(), QString());
            QCOMPARE(screen->rows().size(), 6);
            QVERIFY(screen->infoBox()->isVisible());
            QVERIFY(Screenshot::saveAtRest(
                _hosted->host(), QStringLiteral("stock_balance_group_picker_") +
                                     (dark ? QStringLiteral("dark") : QStringLiteral("light"))));
            click(screen->confirmButton());
            QVERIFY(_answer->wait());
            QCOMPARE(_answer->result().value<QList<qint64>>(), QList<qint64>{5});
        }
    }

    // Leaving by the back arrow answers nothing.
    void leavingAnswersNothing() {
        auto* screen = open({3});
        QVERIFY(screen);
        // Changes the selection first, so the invalid result below shows that leaving drops the
        // change.
        click(screen->rows().first());
        // Looked up by object name; findChild gives null if that name changes, hence the pointer
        // test before isVisible().
        auto* back = screen->findChild<QToolButton*>(QStringLiteral("backButton"));
        QVERIFY(back && back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(_answer->wait());
        QVERIFY(!_answer->result().isValid());
    }

    // Names that cannot be loaded show the failure; confirming answers the ids it was opened with.
    void aFailedLoadKeepsTheOpeningChoice() {
        // Scripted before open(), because the names are requested while the page loads. Ids 7 and
        // 8 belong to none of the six groups, so the answer can only come from the list passed in.
        _h->backend().respond("GET", groupsPath, ScriptedResponse::json(500, Json::object()));
        auto* screen = open({7, 8});
        QVERIFY(screen);
        QVERIFY(screen->failureLabel()->isVisible());
        QCOMPARE(screen->failureLabel()->text(),
                 QStringLiteral("Não foi possível carregar os grupos."));
        QVERIFY(screen->rows().isEmpty());
        click(screen->confirmButton());
        QVERIFY(_answer->wait());
        QCOMPARE(_answer->result().value<QList<qint64>>(), (QList<qint64>{7, 8}));
    }
};

}  // namespace StockBalanceGroupPickerTest

// The test class is declared in this source file, so its generated moc code has to be included
// after it.
QTEST_MAIN(StockBalanceGroupPickerTest::TestStockBalanceGroupPicker)
#include "tst_stock_balance_group_picker.moc"
