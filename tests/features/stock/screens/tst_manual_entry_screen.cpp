/*
 * Takes a hand-typed receipt through its screens: lines from the search, a supplier, the cost
 * screen and the final save, with side paths for editing, refused saves and products made during
 * the entry. Input goes through the widgets where their behaviour is tested and straight into the
 * controller where only a starting state is needed. Results are read in three places: the widgets,
 * the controller's draft and the requests the double recorded. The entry double and the stock
 * double are joined, so a product made in the dialog can be found by the search. While a view
 * waits for an answer, tests wait for the client alone.
 */
#include <QtTest>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/stock/controllers/manual_entry_controller.h"
#include "features/stock/manual_entry_backend_double.h"
#include "features/stock/screens/cost_management_screen.h"
#include "features/stock/screens/manual_entry_screen.h"
#include "features/stock/screens/suppliers_screen.h"
#include "features/stock/stock_test_support.h"
#include "features/stock/widgets/cost_line_editor_dialog.h"
#include "features/stock/widgets/manual_entry_add_card.h"
#include "features/stock/widgets/manual_entry_lines_card.h"
#include "features/stock/widgets/manual_entry_product_dialog.h"
#include "features/stock/widgets/stock_affix_field.h"
#include "features/stock/widgets/stock_quantity_stepper.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "util/clock.h"
#include "util/json.h"
#include "util/money_input_formatter.h"

namespace ManualEntryScreenTest {

using namespace StockTestSupport;

namespace {

// These must equal the paths the double answers on, since the recorded requests are looked up by
// them.
const QString batchPath = QStringLiteral("/api/v1/vendor/stock/manual-entry/batch");
const QString lastCostsPath = QStringLiteral("/api/v1/vendor/stock/manual-entry/last-costs");
const QString productPath = QStringLiteral("/api/v1/vendor/product/store");
const QString entriesPath = QStringLiteral("/api/v1/vendor/stock/manual-entries");

// Types into a field as a person does, key by key.
void typeInto(QLineEdit* edit, const QString& text) {
    // Key events and not setText(), because setText() does not emit textEdited and so does not act
    // like a person typing. Selecting and deleting first makes the new text replace the old one.
    // In a money field the digits count as cents: "1200" becomes 12,00.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

}  // namespace

// The receipt typed by hand on a real navigator against the double: the lines added from the
// product search, the new-product dialog, the supplier question, the cost screen with its
// linked fields and its line editor, and "Finalizar" down to the batch sent and the draft gone.
class TestManualEntryScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<StockHarness> _h;
    // The same object the handlers use: tests add receipts to it and choose the status a save
    // answers with.
    std::shared_ptr<ManualEntryBackendDouble::State> _entries;
    std::unique_ptr<HostedNavigator> _hosted;
    std::unique_ptr<RecordingSnackbarSink> _snacks;
    // Counts the calls to the category picker below, so a test can tell that each dialog asked
    // once.
    int _categoryAsks = 0;
    const QDateTime _now{QDate(2026, 5, 31), QTime(14, 37, 12)};

    // The category picker is replaced by a coroutine that returns the same group 3 and subgroup 31
    // each time. It awaits nothing, so no further view opens and the dialog has its answer at
    // once.
    StockScreenDeps deps() {
        StockScreenDeps d = _h->deps();
        d.pickCategory = [this]() -> QCoro::Task<std::optional<SelecaoCategoria>> {
            ++_categoryAsks;
            SelecaoCategoria chosen;
            chosen.categoria.id = 3;
            chosen.categoria.name = QStringLiteral("Lanches");
            chosen.subcategoria.id = 31;
            chosen.subcategoria.name = QStringLiteral("Artesanais");
            co_return chosen;
        };
        return d;
    }
    ManualEntryScreen* open(QSize size) {
        _hosted->host().resize(size);
        // The factory captures its own copy, so it does not depend on this local when the
        // navigator calls it.
        const StockScreenDeps d = deps();
        return _hosted->open<ManualEntryScreen>(ViewKind::page,
                                                [d] { return new ManualEntryScreen(d); });
    }
    // The harness's controller, which the screen also works on: a line added here shows on the
    // screen, and what is typed there can be read back here.
    ManualEntryController& c() { return *_h->manualEntries; }
    bool settle() {
        return _h->settle() && QTest::qWaitFor([] { return true; }, 50);
    }
    // While a flow of the screen waits on the view it opened, only the client can come to rest.
    bool quiet() {
        if (!QTest::qWaitFor([this] { return _h->api.idle(); }, 60'000)) return false;
        // The turns of the event loop that the views' answers and the coalesced rebuilds take.
        QTest::qWait(30);
        return true;
    }
    bool shoot(const QString& name) { return Screenshot::saveAtRest(_hosted->host(), name); }
    // The earlier result stands last in the condition, so the dark picture is taken even when the
    // light one failed. It ends in the light theme, with which the test goes on.
    bool shootBoth(const QString& name) {
        bool ok = true;
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            ok = quiet() &&
                 shoot(name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"))) && ok;
        }
        TestTheme::apply(false, TestTheme::orangeAccent);
        return ok;
    }
    // Searches all messages held and not just the newest, so an older one with the same text also
    // counts. Clear the sink first when a message has to come again.
    bool snacked(const QString& text, bool error) const {
        for (const RecordingSnackbarSink::Custom& s : _snacks->custom)
            if (s.message == text && s.isError == error) return true;
        return false;
    }
    // A food of the double found through the screen's own search, and chosen.
    void choose(ManualEntryScreen* screen, const QString& text, int row = 0) {
        typeInto(screen->addCard()->searchInput(), text);
        // The results come from the backend after the typing, so the list has to be visible before
        // a row is picked.
        QTRY_VERIFY_WITH_TIMEOUT(screen->addCard()->resultsView()->isVisible(), 60'000);
        screen->addCard()->pickResult(row);
        QVERIFY(screen->addCard()->selected().has_value());
    }
    // With nullopt the product has no sale price at all, which the cost screen shows as 0,00.
    StockItem food(qint64 id, const QString& name, std::optional<double> price) {
        StockItem item;
        item.itemId = id;
        item.itemType = QStringLiteral("food");
        item.name = name;
        item.price = price;
        return item;
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // The entry double comes first because the product handler needs its State, and that handler
    // gets the harness's stock state so that new products land where the search looks. The clock
    // is fixed before the harness is made.
    void init() {
        TestTheme::apply(false, TestTheme::orangeAccent);
        Clock::set(_now);
        _h = std::make_unique<StockHarness>();
        QVERIFY(_h->api.ready());
        _entries = ManualEntryBackendDouble::install(_h->backend());
        ManualEntryBackendDouble::installQuickProducts(_h->backend(), _entries, _h->state);
        StockBackendDouble::seedItems(*_h->state, 60);
        StockBackendDouble::seedSuppliers(*_h->state, 3);
        _hosted = std::make_unique<HostedNavigator>(QSize(1200, 800), QStringLiteral("base"));
        QVERIFY(_hosted->exposed());
        _snacks = std::make_unique<RecordingSnackbarSink>();
        _categoryAsks = 0;
    }
    // Waits for pending work, then removes the views before the harness whose controller they use.
    // The clock goes back to normal last.
    void cleanup() {
        QVERIFY(settle());
        _snacks.reset();
        _hosted.reset();
        _h.reset();
        Clock::reset();
    }

    // "Adicionar" asks for a product and for a quantity of at least one; a cost left empty is
    // 0,00; the same product again takes the new quantity and cost; typing drops the product.
    void linesAreAddedFromTheSearch() {
        ManualEntryScreen* screen = open(QSize(1200, 800));
        QVERIFY(screen);
        QVERIFY(screen->isWide());
        QCOMPARE(screen->appBar()->title(), QStringLiteral("Entrada manual"));
        // With an empty draft there is nothing to clear or to price, so both buttons start
        // disabled; the first line enables them further down.
        QVERIFY(!screen->clearButton()->isEnabled());
        QVERIFY(screen->linesCard()->emptyState()->isVisible());
        QVERIFY(screen->linesCard()->emptyHint()->isVisible());
        QVERIFY(!screen->linesCard()->costsButton()->isEnabled());
        ManualEntryAddCard* add = screen->addCard();
        add->addButton()->click();
        QVERIFY(snacked(QStringLiteral("Busque e selecione um produto."), true));

        choose(screen, QStringLiteral("Pizza"));
        // The newest request of the stock list is the search just made; it must ask for foods
        // only.
        const RecordedRequest search =
            _h->backend().requestsTo(QStringLiteral("/api/v1/vendor/stock/list")).last();
        QCOMPARE(QUrlQuery(search.query).queryItemValue(QStringLiteral("item_type")),
                 QStringLiteral("food"));
        QCOMPARE(add->searchInput()->text(), add->selected()->name);
        QVERIFY(!add->resultsView()->isVisible());
        // Copied now, because adding the line clears the card's choice, while the price is still
        // needed for comparison.
        const StockItem pizza = *add->selected();

        // Zero and an empty field are refused alike. The messages are cleared in each pass, as
        // otherwise the one from the first pass would satisfy the second.
        for (const QString& quantity : {QStringLiteral("0"), QString()}) {
            _snacks->clear();
            add->quantity()->lineEdit()->setText(quantity);
            add->addButton()->click();
            QVERIFY(snacked(QStringLiteral("Informe uma quantidade maior que zero."), true));
            QVERIFY(c().draftLines().isEmpty());
        }
        // The minus button stops at 0 instead of going negative, so two clicks on plus then give
        // exactly 2.
        add->quantity()->setValue(0);
        add->quantity()->minusButton()->click();
        QCOMPARE(add->quantity()->lineEdit()->text(), QStringLiteral("0"));
        add->quantity()->plusButton()->click();
        add->quantity()->plusButton()->click();
        add->addButton()->click();
        QCOMPARE(c().draftLines().size(), 1);
        QCOMPARE(c().draftLines().at(0).quantity, qint64(2));
        // No cost was typed, so it counts as zero. The sale price was not typed either and comes
        // from the product.
        QCOMPARE(c().draftLines().at(0).unitCost, 0.0);
        QCOMPARE(c().draftLines().at(0).salePrice, pizza.price);
        QVERIFY(!add->selected());
        QCOMPARE(add->searchInput()->text(), QString());
        QCOMPARE(add->quantity()->lineEdit()->text(), QStringLiteral("0"));

        // The same search and row give the same product, so this is a second entry for a line that
        // exists.
        choose(screen, QStringLiteral("Pizza"));
        typeInto(add->costField()->lineEdit(), QStringLiteral("1200"));
        QCOMPARE(add->costField()->text(), QStringLiteral("12,00"));
        add->quantity()->lineEdit()->setText(QStringLiteral("5"));
        // Rebuilds of the table are put together and come later, so the one from the first line
        // must be over before the rows and the counter are noted.
        QVERIFY(settle());
        const QList<QWidget*> rowsBefore = screen->linesCard()->tableRows();
        const int remade = screen->linesCard()->rebuilds();
        add->addButton()->click();
        // The new values replace the old ones: the quantity is 5 and not 2 + 5, and the cost goes
        // from 0 to 12.
        QCOMPARE(c().draftLines().size(), 1);
        QCOMPARE(c().draftLines().at(0).quantity, qint64(5));
        QCOMPARE(c().draftLines().at(0).unitCost, 12.0);
        QCOMPARE(add->costField()->text(), QString());
        // The line changed in its own row: the table's rows are not made again.
        QVERIFY(settle());
        QCOMPARE(screen->linesCard()->tableRows(), rowsBefore);
        QCOMPARE(screen->linesCard()->rebuilds(), remade);

        // A product chosen, then one more key: the choice is gone.
        choose(screen, QStringLiteral("Coxinha"));
        QTest::keyClick(add->searchInput(), Qt::Key_A);
        QVERIFY(!add->selected());
        // With a valid quantity the missing product is the only thing left to refuse.
        add->quantity()->setValue(1);
        _snacks->clear();
        add->addButton()->click();
        QVERIFY(snacked(QStringLiteral("Busque e selecione um produto."), true));

        typeInto(add->searchInput(), QStringLiteral("zzz"));
        QTRY_VERIFY_WITH_TIMEOUT(add->noResult()->isVisible(), 60'000);
        QVERIFY(!add->resultsView()->isVisible());
        // Blanks alone are no search, so the "no result" note of "zzz" must go away.
        typeInto(add->searchInput(), QStringLiteral("   "));
        QVERIFY(settle());
        QVERIFY(!add->noResult()->isVisible());

        QVERIFY(settle());
        QCOMPARE(screen->linesCard()->itemsLabel()->text(), QStringLiteral("1 item"));
        // 5 units at 12,00.
        QCOMPARE(screen->linesCard()->totalLabel()->text(), QStringLiteral("R$ 60,00"));
        QCOMPARE(screen->linesCard()->countBadge()->text(), QStringLiteral("1"));
        QCOMPARE(screen->linesCard()->tableRows().size(), 1);
        QVERIFY(screen->clearButton()->isEnabled());
        QVERIFY(screen->linesCard()->costsButton()->isEnabled());
        // Adds 3 at 21,50, which is 64,50, so the total becomes 60,00 + 64,50 = 124,50. The long
        // name puts the width of the name column to the test in the pictures.
        c().addLine(
            food(2001, QStringLiteral("Queijo minas frescal peça inteira de dois quilos"), 30.0), 3,
            21.5);
        QVERIFY(settle());
        QCOMPARE(screen->linesCard()->itemsLabel()->text(), QStringLiteral("2 itens"));
        QCOMPARE(screen->linesCard()->totalLabel()->text(), QStringLiteral("R$ 124,50"));
        QVERIFY(shootBoth(QStringLiteral("stock_manual_entry_wide")));
        // The same draft after narrowing: the table gives way to compact rows, with the quantity
        // and unit cost as one text and the line's total beside it.
        _hosted->host().resize(600, 900);
        QVERIFY(settle());
        QVERIFY(!screen->isWide());
        QCOMPARE(screen->linesCard()->compactRows().rowCount(), 2);
        QCOMPARE(screen->linesCard()->compactRows().row(1).subtitle,
                 QStringLiteral("3 UN x R$ 21,50"));
        QCOMPARE(screen->linesCard()->compactRows().row(1).value, QStringLiteral("R$ 64,50"));
        QVERIFY(shootBoth(QStringLiteral("stock_manual_entry_narrow")));
        // Removes the first line, the pizza, and leaves the cheese for the clear button to take.
        QVERIFY(screen->linesCard()->compactList()->trigger(0, ManualEntryLinesCard::removeAction));
        QCOMPARE(c().draftLines().size(), 1);

        screen->clearButton()->click();
        QVERIFY(settle());
        QVERIFY(c().draftLines().isEmpty());
        QVERIFY(!screen->clearButton()->isEnabled());
    }

    // Without a supplier the costs button asks for one; with it the previous costs are read and
    // the cost screen opens; a margin typed and a price keyed in the line editor go into the
    // batch, which "Finalizar" sends; the draft ends and the entry screen closes with its text.
    void theReceiptGoesFromItsLinesToFinalizar() {
        // An older receipt with product 1 at 9.0, the source of the previous cost checked later.
        // It has no line for product 2001, so that one has no previous cost to find.
        Json old =
            Json{{"id", 50},
                 {"supplier_id", 1},
                 {"supplier_name", "Distribuidora Central"},
                 {"created_at", "2026-05-01T10:00:00"},
                 {"total", 18.0},
                 {"items",
                  Json::array({Json{{"product_id", 1}, {"quantity", 2}, {"unit_price", 9.0}}})}};
        _entries->batches.push_back(old);
        ManualEntryScreen* screen = open(QSize(1200, 800));
        QVERIFY(screen);
        // The full name brings item 1 to the first row; the id matters, because the older receipt
        // refers to it.
        choose(screen, QStringLiteral("Pizza Calabresa 1"));
        QCOMPARE(screen->addCard()->selected()->itemId, qint64(1));
        typeInto(screen->addCard()->costField()->lineEdit(), QStringLiteral("1000"));
        screen->addCard()->quantity()->setValue(4);
        screen->addCard()->addButton()->click();
        // Added directly and without a sale price, to see how the cost screen treats a price that
        // is not known.
        c().addLine(food(2001, QStringLiteral("Queijo minas"), std::nullopt), 3, 20.0);
        QVERIFY(settle());

        // With no supplier the button must stop at a question instead of opening the cost screen.
        screen->linesCard()->costsButton()->click();
        ConfirmationDialogWidget* question = _hosted->waitForTop<ConfirmationDialogWidget>();
        QVERIFY(question);
        QStringList texts;
        for (const QLabel* label : question->findChildren<QLabel*>()) texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("Ops!")));
        QVERIFY(texts.contains(QStringLiteral("Fornecedor não selecionado.")));
        QCOMPARE(question->leftButton()->text(), QStringLiteral("Voltar"));
        QCOMPARE(question->rightButton()->label(), QStringLiteral("Selecionar fornecedor"));
        question->rightButton()->click();
        SuppliersScreen* picker = _hosted->waitForTop<SuppliersScreen>();
        QVERIFY(picker);
        QTRY_COMPARE_WITH_TIMEOUT(picker->rows().rowCount(), 3, 60'000);
        QVERIFY(picker->view()->trigger(1, QString()));
        QTRY_VERIFY_WITH_TIMEOUT(c().draftSupplier().has_value(), 60'000);
        QVERIFY(settle());
        // Picking the supplier leads back to the entry screen and no further: the costs have not
        // been asked for, and the button has to be clicked again.
        QCOMPARE(_hosted->topView(), screen);
        QVERIFY(_h->backend().requestsTo(lastCostsPath).isEmpty());
        QCOMPARE(screen->supplierName()->text(), QStringLiteral("Hortifruti Bom Preço"));
        QCOMPARE(screen->supplierBadge()->text(), QStringLiteral("H"));
        QCOMPARE(screen->supplierButton()->text(), QStringLiteral("Alterar"));

        screen->linesCard()->costsButton()->click();
        CostManagementScreen* costs = _hosted->waitForTop<CostManagementScreen>();
        QVERIFY(costs);
        // The body names the draft's products and nothing else; a new receipt has none of its own
        // to exclude.
        QCOMPARE(_h->backend().requestsTo(lastCostsPath).last().json(),
                 Json::parse(R"({"product_ids":[1,2001]})"));
        QCOMPARE(c().draftLines().at(0).previousCost, std::optional<double>(9.0));
        QVERIFY(quiet());
        QVERIFY(costs->isWide());
        QCOMPARE(costs->fields().size(), 2);
        // The fields of a line for both widths are taken once here and used to the end of the
        // test, also after the window is narrowed and after the editor changes the line.
        const CostManagementScreen::LineFields first = costs->fields().at(0);
        const CostManagementScreen::LineFields second = costs->fields().at(1);
        QCOMPARE(first.other->text(), QStringLiteral("0,00"));
        QCOMPARE(first.sale->text(),
                 MoneyInputFormatter::format(*c().draftLines().at(0).salePrice));
        QCOMPARE(second.sale->text(), QStringLiteral("0,00"));
        // A price of 0 on a cost of 20,00 is a loss of the whole cost: (0 - 20) / 20 = -100 %.
        QCOMPARE(second.margin->text(), QStringLiteral("-100,00"));
        QVERIFY(costs->table()->findChild<QLabel*>(QStringLiteral("costPrevious")));
        QVERIFY(shootBoth(QStringLiteral("stock_cost_management_wide")));

        // Other costs are a percentage on top of the unit cost: 10,00 plus 10 % is 11,00, and a
        // margin of 50 % on that gives 16,50.
        typeInto(first.other->lineEdit(), QStringLiteral("10"));
        typeInto(first.margin->lineEdit(), QStringLiteral("50"));
        QCOMPARE(first.sale->text(), QStringLiteral("16,50"));
        // Typing the price works the other way round: 22,00 over a cost of 11,00 is a margin of
        // 100 %.
        typeInto(first.sale->lineEdit(), QStringLiteral("2200"));
        QCOMPARE(first.margin->text(), QStringLiteral("100,00"));
        // A change in the other costs keeps the margin and moves the price: the cost falls back to
        // 10,00, and with 100 % the price becomes 20,00.
        typeInto(first.other->lineEdit(), QStringLiteral("0"));
        QCOMPARE(first.margin->text(), QStringLiteral("100,00"));
        QCOMPARE(first.sale->text(), QStringLiteral("20,00"));
        // 20 x 1.3333 = 26.666, shown rounded as 26,67. The unrounded value matters when the batch
        // is sent.
        typeInto(second.margin->lineEdit(), QStringLiteral("33,33"));
        QCOMPARE(second.sale->text(), QStringLiteral("26,67"));

        // The resize does not end in a finished layout at once, so the change is waited for. The
        // values typed in the wide table must show in the compact labels.
        _hosted->host().resize(600, 900);
        QTRY_VERIFY_WITH_TIMEOUT(!costs->isWide(), 60'000);
        QVERIFY(quiet());
        QVERIFY(costs->compactList()->isVisible());
        QCOMPARE(first.compactSale->text(), QStringLiteral("R$ 20,00"));
        QCOMPARE(first.compactMargin->text(), QStringLiteral("Margem: 100,00%"));
        QCOMPARE(first.compactOther->text(), QStringLiteral("Outros custos: 0,00%"));
        QVERIFY(shootBoth(QStringLiteral("stock_cost_management_narrow")));

        // The editor of the first line: "CANCELAR" changes nothing, "CONFIRMAR" the line.
        costs->openLineEditor(0);
        CostLineEditorDialog* editor = _hosted->waitForTop<CostLineEditorDialog>();
        QVERIFY(editor);
        // The first key replaces the 20,00 instead of adding to it, and it counts as cents, so a 5
        // shows as R$ 0,05.
        editor->key(QStringLiteral("5"))->click();
        QCOMPARE(editor->shownValue(CostKeypad::Field::sale), QStringLiteral("R$ 0,05"));
        editor->cancelButton()->click();
        QVERIFY(quiet());
        QCOMPARE(*c().draftLines().at(0).salePrice, 20.0);
        costs->openLineEditor(0);
        editor = _hosted->waitForTop<CostLineEditorDialog>();
        QVERIFY(editor);
        QVERIFY(editor->option(CostKeypad::Field::sale)->isChecked());
        editor->option(CostKeypad::Field::margin)->click();
        // The key "00" enters two digits at once, so the keys make 12500, read as 125,00 %. On a
        // cost of 10,00 that is a price of 22,50.
        for (const char* key : {"1", "2", "5", "00"}) editor->key(QLatin1String(key))->click();
        QCOMPARE(editor->shownValue(CostKeypad::Field::margin), QStringLiteral("125,00%"));
        QCOMPARE(editor->shownValue(CostKeypad::Field::sale), QStringLiteral("R$ 22,50"));
        QVERIFY(shootBoth(QStringLiteral("stock_cost_keypad")));
        editor->confirmButton()->click();
        // The line changes only after the editor has closed with its answer, so the label is
        // waited for before the draft is read.
        QTRY_COMPARE_WITH_TIMEOUT(first.compactSale->text(), QStringLiteral("R$ 22,50"), 60'000);
        QVERIFY(quiet());
        QCOMPARE(*c().draftLines().at(0).salePrice, 22.5);
        QCOMPARE(first.margin->text(), QStringLiteral("125,00"));
        QCOMPARE(first.sale->text(), QStringLiteral("22,50"));

        // Noted before the save, so that a higher count at the end shows that the list of receipts
        // was read again.
        const int listed = _h->backend().requestsTo(entriesPath).size();
        costs->finishButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            snacked(QStringLiteral("Entrada registrada: estoque e preços atualizados."), false),
            60'000);
        QVERIFY(settle());
        // Both the cost screen and the entry screen are closed, which leaves the navigator's first
        // view.
        QCOMPARE(_hosted->topView()->objectName(), QStringLiteral("base"));
        const Json sent = _h->backend().requestsTo(batchPath).last().json();
        // The second item has no sale_price here because it is compared by itself below: 26.666
        // and not the 26,67 on the screen.
        const Json expected = Json::parse(R"({"supplier_id":2,"items":[
            {"product_id":1,"quantity":4,"unit_price":10.0,"sale_price":22.5},
            {"product_id":2001,"quantity":3,"unit_price":20.0}]})");
        QCOMPARE(sent.at("supplier_id"), expected.at("supplier_id"));
        // Compared as a whole object, so a field too many, such as the other costs or the margin,
        // would fail as well.
        QCOMPARE(sent.at("items").at(0), expected.at("items").at(0));
        QCOMPARE(sent.at("items").at(1).at("product_id"),
                 expected.at("items").at(1).at("product_id"));
        // The price of a margin of 33,33 goes whole, not to the cent.
        QCOMPARE(sent.at("items").at(1).at("sale_price").get<double>(), 20 * (1 + 33.33 / 100));
        QVERIFY(c().draftLines().isEmpty());
        QVERIFY(!c().draftSupplier());
        QVERIFY(_h->backend().requestsTo(entriesPath).size() > listed);
    }

    // Qt Test calls this for the rows of the test with the same name, which then runs once for
    // each.
    void aSaveIsJudgedByItsAnswer_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        // The double's default is 200, so this row shows that another success status is taken as a
        // save too.
        QTest::newRow("created") << 201 << "Entrada registrada: estoque e preços atualizados.";
        // The double's body has no "errors" even with this status, so the message is the general
        // one with the HTTP code.
        QTest::newRow("refused") << 422 << "Não foi possível registrar a entrada (HTTP 422).";
    }
    // A 201 is a save; a refusal shows its text and keeps the cost screen and the draft.
    void aSaveIsJudgedByItsAnswer() {
        QFETCH(int, status);
        QFETCH(QString, shown);
        // Set before the screen is used, since the double reads it when the save arrives.
        _entries->createdStatus = status;
        SupplierModel supplier;
        supplier.id = 1;
        supplier.name = QStringLiteral("Distribuidora Central");
        // The supplier and the line go straight into the draft, so the search and the supplier
        // question play no part here.
        c().setDraftSupplier(supplier);
        c().addLine(food(1, QStringLiteral("Pizza"), 10.0), 2, 5.0);
        ManualEntryScreen* screen = open(QSize(1200, 800));
        QVERIFY(screen);
        screen->openCostManagement();
        CostManagementScreen* costs = _hosted->waitForTop<CostManagementScreen>();
        QVERIFY(costs);
        costs->finishButton()->click();
        // The kind of message is checked with its text: an error for 422, none for 201.
        QTRY_VERIFY_WITH_TIMEOUT(snacked(shown, status >= 400), 60'000);
        QVERIFY(quiet());
        if (status < 400) {
            QVERIFY(c().draftLines().isEmpty());
            QCOMPARE(_hosted->topView()->objectName(), QStringLiteral("base"));
            return;
        }
        QCOMPARE(_hosted->top<CostManagementScreen>(), costs);
        // The button comes back and the progress goes away, so the save can be tried again from
        // the same screen.
        QTRY_VERIFY_WITH_TIMEOUT(costs->finishButton()->isVisible(), 60'000);
        QVERIFY(!costs->progress()->isVisible());
        QCOMPARE(c().draftLines().size(), 1);
        QVERIFY(c().draftSupplier().has_value());
        // Back from the cost screen the entry screen stays, with the draft.
        Navigation::back();
        QVERIFY(settle());
        QCOMPARE(_hosted->top<ManualEntryScreen>(), screen);
        QCOMPARE(c().draftLines().size(), 1);
    }

    // A receipt being edited says so, sends the previous costs without itself, and its save is
    // the update's text; discarding makes it a new receipt again.
    void anEditedReceiptSaysSo() {
        // The seeded receipts have ids 1 and 2; the first one is edited and saved, the second is
        // edited and discarded.
        ManualEntryBackendDouble::seed(*_entries, 2, _now);
        const qint64 id = _entries->batches[0]["id"].get<qint64>();
        // An empty optional is the result of a load without an error text. The draft is filled
        // before the screen opens, so the screen starts in editing.
        QCOMPARE(awaitTask(c().loadEntryForEdit(id)), std::optional<QString>());
        ManualEntryScreen* screen = open(QSize(1200, 800));
        QVERIFY(screen);
        QCOMPARE(screen->appBar()->title(),
                 QStringLiteral("Editar entrada #") + QString::number(id));
        QCOMPARE(screen->linesCard()->costsButton()->label(),
                 QStringLiteral("Revisar custos e salvar"));
        screen->openCostManagement();
        CostManagementScreen* costs = _hosted->waitForTop<CostManagementScreen>();
        QVERIFY(costs);
        // Without this the receipt's own costs would come back as the previous ones, since it is
        // the newest with its product.
        QCOMPARE(_h->backend().requestsTo(lastCostsPath).last().json().at("exclude_batch_id"),
                 Json(id));
        costs->finishButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            snacked(QStringLiteral("Entrada atualizada: estoque ajustado pela diferença."), false),
            60'000);
        QVERIFY(settle());

        // The update replaced the first receipt in place, so index 1 is still the second seeded
        // one.
        QCOMPARE(awaitTask(c().loadEntryForEdit(_entries->batches[1]["id"].get<qint64>())),
                 std::optional<QString>());
        screen = open(QSize(1200, 800));
        QVERIFY(screen);
        QVERIFY(screen->appBar()->title().startsWith(QStringLiteral("Editar entrada #")));
        // Clearing ends the editing too and not just the lines, so the title and the button go
        // back to those of a new receipt.
        screen->clearButton()->click();
        QVERIFY(settle());
        QCOMPARE(screen->appBar()->title(), QStringLiteral("Entrada manual"));
        QCOMPARE(screen->linesCard()->costsButton()->label(), QStringLiteral("Gerência de custos"));
    }

    // "Cadastrar" starts from the search's text; it asks for the required fields; made with no
    // quantity the product is chosen in the card, with a quantity it is a line of the draft.
    void aMissingProductIsMadeOnTheSpot() {
        ManualEntryScreen* screen = open(QSize(1200, 800));
        QVERIFY(screen);
        // No seeded item has this name, so the search ends in "no result" and offers to register
        // it. The blanks around it must be gone in the dialog.
        typeInto(screen->addCard()->searchInput(), QStringLiteral(" Tapioca "));
        QTRY_VERIFY_WITH_TIMEOUT(screen->addCard()->noResult()->isVisible(), 60'000);
        screen->addCard()->registerButton()->click();
        ManualEntryProductDialog* dialog = _hosted->waitForTop<ManualEntryProductDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->descriptionInput()->text(), QStringLiteral("Tapioca"));
        QCOMPARE(dialog->groupButton()->text(), QStringLiteral("Selecione"));
        QCOMPARE(dialog->unitInput()->text(), QStringLiteral("UN"));
        // The unit is shown but cannot be changed.
        QVERIFY(!dialog->unitInput()->isEnabled());
        QCOMPARE(dialog->stockTypeBox()->currentData().toString(), QStringLiteral("limited"));
        QCOMPARE(dialog->quantity()->lineEdit()->text(), QStringLiteral("0"));
        QVERIFY(shootBoth(QStringLiteral("stock_manual_entry_new_product")));
        dialog->confirmButton()->click();
        QVERIFY(
            snacked(QStringLiteral("Preencha descrição, grupo, subgrupo e preço de venda."), true));
        // One answer of the category picker fills both the group and the subgroup.
        dialog->groupButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(dialog->groupButton()->text(), QStringLiteral("Lanches"), 60'000);
        QCOMPARE(dialog->subgroupButton()->text(), QStringLiteral("Artesanais"));
        // Only the price is missing now. The message would be the same as before and is still
        // held, so the proof is that no request went out.
        dialog->confirmButton()->click();
        QVERIFY(_h->backend().requestsTo(productPath).isEmpty());
        // With the price the form is complete; 1250 is read as 12,50 and sent as "12.5". The
        // barcode loses its blanks on the way.
        typeInto(dialog->salePriceField()->lineEdit(), QStringLiteral("1250"));
        typeInto(dialog->barcodeInput(), QStringLiteral(" 789 "));
        dialog->confirmButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            snacked(QStringLiteral("\"Tapioca\" pronto — informe custo e quantidade."), false),
            60'000);
        QVERIFY(settle());
        QCOMPARE(_hosted->topView(), screen);
        const RecordedRequest made = _h->backend().requestsTo(productPath).last();
        QCOMPARE(made.formField(QStringLiteral("price")), QStringLiteral("12.5"));
        QCOMPARE(made.formField(QStringLiteral("category_id")), QStringLiteral("3"));
        QCOMPARE(made.formField(QStringLiteral("sub_category_id")), QStringLiteral("31"));
        QCOMPARE(made.formField(QStringLiteral("stock_type")), QStringLiteral("limited"));
        QCOMPARE(made.formField(QStringLiteral("barcode")), QStringLiteral("789"));
        // The quantity was left at 0, so the product is only chosen in the card and the draft
        // stays empty.
        QVERIFY(screen->addCard()->selected().has_value());
        QCOMPARE(screen->addCard()->searchInput()->text(), QStringLiteral("Tapioca"));
        QVERIFY(c().draftLines().isEmpty());

        // Drops the Tapioca, so the second dialog starts from an empty search and the description
        // has to be typed.
        screen->addCard()->reset();
        screen->addCard()->registerButton()->click();
        dialog = _hosted->waitForTop<ManualEntryProductDialog>();
        QVERIFY(dialog);
        typeInto(dialog->descriptionInput(), QStringLiteral("Beiju"));
        // The subgroup button asks the same picker as the group button, so the group needs no
        // click of its own.
        dialog->subgroupButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(dialog->subgroupButton()->text(), QStringLiteral("Artesanais"),
                                  60'000);
        typeInto(dialog->salePriceField()->lineEdit(), QStringLiteral("1000"));
        // The third entry of the box, which the form sends as "daily".
        dialog->stockTypeBox()->setCurrentIndex(2);
        typeInto(dialog->costField()->lineEdit(), QStringLiteral("500"));
        // From 0 to 2; a quantity above zero is what turns the new product into a line.
        dialog->quantity()->plusButton()->click();
        dialog->quantity()->plusButton()->click();
        dialog->confirmButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            snacked(QStringLiteral("\"Beiju\" cadastrado e adicionado à entrada."), false), 60'000);
        QCOMPARE(
            _h->backend().requestsTo(productPath).last().formField(QStringLiteral("stock_type")),
            QStringLiteral("daily"));
        // The line takes over what the dialog knew: 2 units, a cost of 5,00 and the sale price of
        // 10,00.
        QCOMPARE(c().draftLines().size(), 1);
        QCOMPARE(c().draftLines().at(0).product.name, QStringLiteral("Beiju"));
        QCOMPARE(c().draftLines().at(0).quantity, qint64(2));
        QCOMPARE(c().draftLines().at(0).unitCost, 5.0);
        QCOMPARE(c().draftLines().at(0).salePrice, std::optional<double>(10.0));
        // Once for each dialog: the filled subgroup of the first did not cause a second question.
        QCOMPARE(_categoryAsks, 2);
    }

    // A refused creation keeps the dialog and what was typed in it.
    void aRefusedProductKeepsTheDialog() {
        // Registered after the handler from init() for the same path; the test relies on this
        // later one giving the answer.
        _h->backend().on("POST", productPath, [](const RecordedRequest&) {
            return ScriptedResponse::json(
                403, Json{{"errors",
                           Json::array({Json{{"code", "name"}, {"message", "Nome já existe."}}})}});
        });
        ManualEntryScreen* screen = open(QSize(1200, 800));
        QVERIFY(screen);
        screen->openNewProductDialog();
        ManualEntryProductDialog* dialog = _hosted->waitForTop<ManualEntryProductDialog>();
        QVERIFY(dialog);
        typeInto(dialog->descriptionInput(), QStringLiteral("Pizza"));
        dialog->groupButton()->click();
        // The category has to be there before confirming, as otherwise the form's own check would
        // refuse and no request would reach the backend.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->category().has_value(), 60'000);
        typeInto(dialog->salePriceField()->lineEdit(), QStringLiteral("900"));
        dialog->confirmButton()->click();
        // The text comes from the backend's "errors" and is shown as it stands.
        QTRY_VERIFY_WITH_TIMEOUT(snacked(QStringLiteral("Nome já existe."), true), 60'000);
        QVERIFY(quiet());
        QCOMPARE(_hosted->top<ManualEntryProductDialog>(), dialog);
        // Saving has ended and the button works again, so the name can be corrected and sent once
        // more.
        QVERIFY(!dialog->isSaving());
        QVERIFY(dialog->confirmButton()->isEnabled());
        QCOMPARE(dialog->descriptionInput()->text(), QStringLiteral("Pizza"));
        QCOMPARE(dialog->salePriceField()->text(), QStringLiteral("9,00"));
        // After a refusal the dialog can still be left, and the entry screen is below it.
        dialog->cancelButton()->click();
        QVERIFY(settle());
        QCOMPARE(_hosted->topView(), screen);
    }
};

}  // namespace ManualEntryScreenTest

// The include below is needed because the Q_OBJECT class is declared in this .cpp and not in a
// header.
QTEST_MAIN(ManualEntryScreenTest::TestManualEntryScreen)
#include "tst_manual_entry_screen.moc"
