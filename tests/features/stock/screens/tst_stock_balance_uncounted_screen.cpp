/*
 * Drives the screen of products left out of a stock count inside a hosted navigator, and checks
 * its rows, its buttons and what it writes to the balance draft. open() loads group names and
 * products through the harness, shows the screen as a page and keeps the page's task in _closed,
 * so a test can wait for the page to close and read its result. The screen and the tests share one
 * balance controller, which is where zeroing or skipping becomes visible. The fixture is rebuilt
 * around each test row, and it must be quiet before it is taken down.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>

#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "features/stock/screens/stock_balance_uncounted_screen.h"
#include "features/stock/stock_balance_screen_support.h"
#include "support/program_assets.h"
#include "support/test_metatypes.h"

namespace StockBalanceUncountedScreenTest {

using namespace StockBalanceTestSupport;

namespace {

// The parse result is dereferenced unchecked, so the literal has to be valid JSON.
StockBalanceItemResult line(const char* json) {
    return StockBalanceItemResult::fromJson(*json::parse(json));
}

// Lines as the preview answers them: names given or blank, stocks whole, fractional or integer.
QList<StockBalanceItemResult> sevenLines() {
    // The order matters, as tests address lines by index. Item 2 has a name of spaces only, so its
    // title must come from the product. Item 99 has neither a name nor a known product and must
    // show an empty title and subtitle. The addon at index 4 takes its subtitle from its own
    // category. Item 6 brings its own unit, where the others fall back to UN.
    return {line(R"({"item_id": 1, "name": "Pizza Calabresa", "stock_before": 12})"),
            line(R"({"item_id": 2, "name": "  ", "stock_before": 5.0})"),
            line(R"({"item_id": 99, "name": "", "stock_before": 2.5})"),
            line(R"({"item_id": 4, "name": "Suco de Laranja", "stock_before": 5})"),
            line(R"({"item_type": "addon", "item_id": 31, "name": "Borda recheada",
                     "category_name": "Adicionais", "stock_before": 40})"),
            line(R"({"item_id": 6, "name": "Pizza Portuguesa", "stock_before": 3, "unit": "KG"})"),
            line(R"({"item_id": 3, "name": "Coca-Cola 2L", "stock_before": 24,
                     "category_name": "Bebidas"})")};
}

// Flattens each row into "title | subtitle | value", so one list comparison covers order and
// content. Empty parts stay visible between the separators, as in " |  | 2.5 UN".
QStringList rowTexts(const StockBalanceUncountedScreen* screen) {
    QStringList out;
    for (const StockLine& row : screen->rows().rows())
        out.append(row.title + QStringLiteral(" | ") + row.subtitle + QStringLiteral(" | ") +
                   row.value);
    return out;
}

}  // namespace

// The products left out of a count: their names, groups and stocks, "Zerar todos" with its sheet,
// "PULAR" and "Continuar".
class TestStockBalanceUncountedScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<BalanceScreens> _s;
    // Empty until open() runs. A later open() in the same test replaces the task of the page
    // before it.
    std::optional<StartedTask<QVariant>> _closed;

    // Resizes the host first, then waits for names and products, because the screen takes them in
    // its constructor. Returns the screen once it is the top view, and callers check it for null.
    StockBalanceUncountedScreen* open(QSize size, QList<StockBalanceItemResult> lines) {
        _s->hosted->host().resize(size);
        StockBalanceController& balances = _s->balances();
        StockCategoryNamesHelper& helper = _s->harness.names();
        const StockCategoryNames names = awaitTask(helper.loadStockCategoryNames());
        const StockProductsById products = awaitTask(helper.loadProductById());
        StockBalanceScreenDeps deps;
        deps.balances = &balances;
        // Everything is captured by value, so the factory does not depend on this function's
        // locals when navigation calls it. Inside deps is only a pointer to the controller, which
        // therefore has to outlive the screen.
        const ViewFactory factory = [deps, lines, names, products] {
            return new StockBalanceUncountedScreen(deps, lines, names.groupNames,
                                                   names.subgroupNames, products);
        };
        _closed.emplace(startTask(Navigation::showView(ViewKind::page, factory)));
        return _s->waitTop<StockBalanceUncountedScreen>();
    }
    // Looks in whatever view is on top at the moment of the call and gives null when the button is
    // not there, so QTRY_VERIFY can poll it until the sheet has opened.
    QWidget* sheetButton(const char* name) const {
        QWidget* sheet = _s->hosted->topView();
        return sheet ? sheet->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    // The style sheet belongs to the application object, not to the fixture, so it is cleared
    // separately.
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void init() {
        BalanceScreens::applyTheme(false);
        _s = std::make_unique<BalanceScreens>(QSize(1000, 760));
        QVERIFY(_s->ready());
        // The number given to groupsLabel() is the one the screen shows: 2 gives "2 grupo(s)
        // selecionado(s)".
        _s->balances().setSelectedCategories({1, 2}, StockBalanceController::groupsLabel(2));
    }
    // The page's task is dropped before the navigator and controllers it runs on.
    void cleanup() {
        QVERIFY(_s->quiet());
        _closed.reset();
        _s.reset();
    }

    // Each line: its name, or its product's, or none; the group label of its product, or its
    // category for what is not a product; the stock as it came and the unit.
    void theLinesShowWhatTheSystemHolds() {
        auto* screen = open(QSize(1000, 760), sevenLines());
        QVERIFY(screen);
        // Stocks keep the form they came in: 5.0 shows as "5.0 UN" and 5 as "5 UN". Coca-Cola
        // carries the category "Bebidas" but shows its product's "Bebidas  •  Refrigerantes", so
        // for a product the product's groups win over the line's category.
        QCOMPARE(
            rowTexts(screen),
            (QStringList{"Pizza Calabresa | Pizzas  •  Tradicionais | 12 UN",
                         "Pizza Marguerita | Pizzas  •  Tradicionais | 5.0 UN", " |  | 2.5 UN",
                         "Suco de Laranja | Bebidas | 5 UN", "Borda recheada | Adicionais | 40 UN",
                         "Pizza Portuguesa | Pizzas  •  Tradicionais | 3 KG",
                         "Coca-Cola 2L | Bebidas  •  Refrigerantes | 24 UN"}));
        QCOMPARE(screen->bannerText()->text(),
                 QStringLiteral("Estes produtos possuem estoque no sistema, mas não foram "
                                "adicionados à contagem. Volte e edite a quantidade de algum "
                                "item, ou zere todos de uma vez."));
        QCOMPARE(screen->groupsText()->text(), QStringLiteral("Grupos: 2 grupo(s) selecionado(s)"));
        QVERIFY(screen->zeroAllButton()->isVisible());
        QVERIFY(!screen->emptyText()->isVisible());
        QVERIFY(!screen->continueButton()->isEnabled());
    }

    // The sheet counts the lines; cancelling it keeps them; confirming counts every line as 0 in
    // the draft, empties the list and lets "Continuar" close the screen.
    void zeroingAllAsksFirst() {
        // Two themes by two widths give four full passes in one test, all on the same fixture.
        for (bool dark : {false, true}) {
            BalanceScreens::applyTheme(dark);
            for (int width : {760, 761}) {
                // The pass before left seven zero counts in the shared controller. Without this
                // the check for an empty draft after cancelling would fail from the second pass
                // on.
                _s->balances().clearDraft();
                auto* screen = open(QSize(width, 760), sevenLines());
                QVERIFY(screen);
                QVERIFY(_s->shoot(QStringLiteral("stock_balance_uncounted_%1").arg(width), dark));
                BalanceScreens::click(screen->zeroAllButton());
                QTRY_VERIFY(sheetButton("zeroAllCancel"));
                auto* text =
                    _s->hosted->topView()->findChild<QLabel*>(QStringLiteral("zeroAllText"));
                QCOMPARE(text->text(),
                         QStringLiteral("A contagem de 7 produto(s) será registrada como 0. Você "
                                        "ainda pode remover algum item na tela anterior antes de "
                                        "salvar o balanço."));
                // The picture's name carries no width, so the sheet is shot at one width per
                // theme.
                if (width == 760)
                    QVERIFY(_s->shoot(QStringLiteral("stock_balance_zero_all"), dark));
                BalanceScreens::click(sheetButton("zeroAllCancel"));
                // The very same screen object has to be on top again, not a rebuilt one.
                QTRY_COMPARE(_s->top<StockBalanceUncountedScreen>(), screen);
                QVERIFY(_s->quiet());
                QCOMPARE(screen->lines().size(), 7);
                QVERIFY(!screen->isZeroed());
                QVERIFY(!screen->continueButton()->isEnabled());
                QVERIFY(_s->balances().draftItems().isEmpty());

                BalanceScreens::click(screen->zeroAllButton());
                QTRY_VERIFY(sheetButton("zeroAllConfirm"));
                BalanceScreens::click(sheetButton("zeroAllConfirm"));
                QTRY_VERIFY(screen->isZeroed());
                QVERIFY(screen->lines().isEmpty());
                QVERIFY(screen->emptyText()->isVisible());
                QCOMPARE(screen->emptyText()->text(), QStringLiteral("Nenhum produto pendente."));
                QVERIFY(!screen->zeroAllButton()->isVisible());
                QCOMPARE(screen->bannerText()->text(),
                         QStringLiteral("Todos os produtos com estoque nos grupos selecionados já "
                                        "foram contados."));
                // The draft keeps the order of the lines, so index 4 is the addon. Its type must
                // travel with it, because an item id alone does not say whether it is an addon.
                const QList<StockBalanceDraftItem> draft = _s->balances().draftItems();
                QCOMPARE(draft.size(), 7);
                for (const StockBalanceDraftItem& item : draft) QCOMPARE(item.countedQuantity, 0.0);
                QCOMPARE(draft.at(4).itemType, QStringLiteral("addon"));
                QTRY_VERIFY(screen->continueButton()->isEnabled());
                QVERIFY(_s->shoot(QStringLiteral("stock_balance_uncounted_zeroed_%1").arg(width),
                                  dark));
                BalanceScreens::click(screen->continueButton());
                QVERIFY(_closed->wait());
                // Closing hands back no value. The outcome of the zeroing is in the draft only.
                QVERIFY(!_closed->result().isValid());
            }
        }
    }

    // "PULAR" and the back arrow close the screen without a result and leave the draft alone.
    void skippingLeavesTheDraft_data() {
        QTest::addColumn<bool>("skip");
        QTest::newRow("PULAR") << true;
        QTest::newRow("the back arrow") << false;
    }
    void skippingLeavesTheDraft() {
        QFETCH(bool, skip);
        // Product 3 is also among the seven lines, with a stock of 24. If leaving the screen
        // zeroed it or took the system's stock, the 20 counted here would change and the last
        // comparison would fail.
        StockBalanceDraftItem counted;
        counted.itemId = 3;
        counted.countedQuantity = 20;
        _s->balances().addDraftItem(counted);
        auto* screen = open(QSize(1000, 760), sevenLines());
        QVERIFY(screen);
        QCOMPARE(screen->skipButton()->text(), QStringLiteral("PULAR"));
        auto* bar = screen->findChild<CustomAppBarWidget*>();
        // The casts give both branches of the conditional one common pointer type.
        BalanceScreens::click(skip ? static_cast<QWidget*>(screen->skipButton())
                                   : static_cast<QWidget*>(bar->backButton()));
        QVERIFY(_closed->wait());
        QVERIFY(!_closed->result().isValid());
        QCOMPARE(_s->balances().draftItems(), QList<StockBalanceDraftItem>{counted});
    }
};

}  // namespace StockBalanceUncountedScreenTest

// Supplies main() and runs the private slots. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(StockBalanceUncountedScreenTest::TestStockBalanceUncountedScreen)
#include "tst_stock_balance_uncounted_screen.moc"
