/*
 * Drives the print point form as a user would and checks the point that the controller then holds.
 * open() starts showForm() as a task, with a point for editing or without one for a new point, and
 * that task ends when the form is saved or left. The helpers find widgets by object name on the
 * view on top, so while a dialog is open they search the dialog and not the form. Cases that need
 * product rows call waitForCatalogue() before ticking, because the form loads them after it opens.
 * Flags such as `tables` and `failProducts`, and stored points, are set before open().
 */
#include <QtTest>

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QStackedWidget>

#include <functional>

#include "features/printer/screens/print_point_form_screen.h"
#include "features/printer/screens/print_points_screen.h"
#include "features/printer/widgets/print_point_conflict_dialog.h"
#include "features/printer/widgets/print_point_item_list.h"
#include "common/widgets/toggle_switch.h"
#include "print_point_screen_fixture.h"
#include "util/clock.h"

namespace PrintPointFormScreenTest {

using namespace PrinterTestSupport;

namespace {

// Forwards to the list's own delegate and counts the rows it paints: what a step costs grows
// with the rows drawn, and a list that drew the whole catalogue would show here.
class CountingDelegate final : public QAbstractItemDelegate {
public:
    // The inner delegate is borrowed, not owned. No parent is passed either, since the counter
    // lives on the test's stack.
    explicit CountingDelegate(QAbstractItemDelegate* inner) : _inner(inner) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // Counts calls, not distinct rows: a row painted twice in one step counts as two.
        ++painted;
        _inner->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return _inner->sizeHint(option, index);
    }
    // Passed on so that the rows still react to input as they do with their own delegate.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        return _inner->editorEvent(event, model, option, index);
    }
    // Lets the test give the list its own delegate back.
    QAbstractItemDelegate* inner() const { return _inner; }

    // Mutable because paint() is const in Qt's interface. The test sets it to zero before each
    // measured step.
    mutable int painted = 0;

private:
    QAbstractItemDelegate* _inner;
};

}  // namespace

// The print point form over the real controllers: its start, both tabs, the checks, the other-point
// dialog, the save and leaving.
class TestPrintPointFormScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<PrintPointScreenFixture> _f;
    // The task of the form opened last, empty until open(). Its done() tells whether the form has
    // closed.
    std::optional<StartedTask<void>> _shown;

    // Without a point the form creates one, with a point it edits that one. The result is null if
    // the form did not come to the top.
    PrintPointFormScreen* open(std::optional<PrintPointModel> point = std::nullopt) {
        _shown.emplace(startTask(PrintPointsScreen::showForm(_f->deps(), std::move(point))));
        EventLoop::runQueued();
        return form();
    }
    // Asks the navigator again at each call, so comparing it with an earlier pointer shows that
    // the same form is on top again after a dialog.
    PrintPointFormScreen* form() const { return _f->printer->hosted.top<PrintPointFormScreen>(); }
    template <class T>
    T* find(const char* name) const {
        QWidget* top = _f->printer->hosted.topView();
        return top ? top->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    // Replaces the whole text at once. QLineEdit::setText emits textChanged but not textEdited, so
    // only what listens to the former reacts.
    void type(const char* field, const QString& text) {
        auto* edit = find<QLineEdit>(field);
        QVERIFY(edit);
        edit->setText(text);
    }
    void press(const char* name) { PrinterScreenFixture::click(find<QPushButton>(name)); }
    QString shown(const char* name) const {
        auto* label = find<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Null unless the form is on top; the helpers built on it do not check, so they must not be
    // called while a dialog is open.
    PrintPointItemList* list() const { return find<PrintPointItemList>("printPointItemList"); }
    QStringList listedTitles() const {
        QStringList out;
        // Reads the model's rows, so titles scrolled out of view are included.
        for (const PrintPointItemRow& row : list()->items().rows()) out.append(row.title);
        return out;
    }
    // Products and categories arrive separately, so both are waited for; the queue is then run to
    // let the form take them in.
    void waitForCatalogue() {
        QTRY_VERIFY(_f->restaurant().productList().has_value());
        QTRY_VERIFY(_f->categories().categoryList().has_value());
        EventLoop::runQueued();
    }
    // Taps the list rows whose product ids are given.
    void tick(std::initializer_list<qint64> ids) {
        // Taps in the order given, which is the order the ids are saved in: {3, 1} is stored as 3,
        // 1. An id that is not listed is passed over silently, so a filter in force matters here.
        for (const qint64 id : ids) {
            const QList<PrintPointItemRow>& rows = list()->items().rows();
            for (int i = 0; i < rows.size(); ++i)
                if (rows.at(i).id == id) list()->tapRow(i);
        }
    }
    QString lastSnack() const { return _f->printer->lastSnack(); }

private Q_SLOTS:
    void initTestCase() {
        ProgramAssets::load();
        applyApplicationTheme(buildLightTheme(PrinterScreenFixture::accent));
    }
    void init() { _f = std::make_unique<PrintPointScreenFixture>(); }
    // The task handle goes first, while the fixture its form runs on still exists. The clock is
    // put back last, since some cases set it and the next one would otherwise inherit that time.
    void cleanup() {
        _shown.reset();
        _f.reset();
        Clock::reset();
    }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }

    // Pins the defaults of a new point, and that loading the lists behind the form does not count
    // as an edit.
    void aNewPointStartsOnUsbWithEverySwitchOn() {
        PrintPointFormScreen* f = open();
        QVERIFY(f && !f->isEditing());
        QCOMPARE(f->connectionType(), PrinterConnectionType::usb);
        QCOMPARE(find<QLineEdit>("printPointPort")->text(), QStringLiteral("9100"));
        QVERIFY(find<QPushButton>("paperTile_80mm")->property("selected").toBool());
        QVERIFY(find<QPushButton>("typeTile_usb")->property("selected").toBool());
        QCOMPARE(shown("printPointAddressLabel"), QStringLiteral("Endereço / ID"));
        // The loop alone would pass on a form without switches; the count of nine on the next line
        // rules that out.
        for (ToggleSwitch* s : f->findChildren<ToggleSwitch*>()) QVERIFY(s->isChecked());
        QCOMPARE(f->findChildren<ToggleSwitch*>().size(), 9);
        QVERIFY(f->selectedItems().empty());
        QVERIFY(!find<QPushButton>("printPointClearSelection")->isVisible());
        // The first frame loads the catalogue, the categories, a USB scan and the device lists.
        waitForCatalogue();
        // Opening may read this PC's device lists once and start one scan, not one for each change
        // of layout or tab.
        QCOMPARE(_f->printer->listReadings, 1);
        QCOMPARE(_f->printer->printers.discovery->streams.size(), qsizetype(1));
        QVERIFY(!f->hasUnsavedChanges());
        QVERIFY(_f->printer->screenshots(QStringLiteral("print_point_form_printer")));
    }

    // Each row fills in what the earlier checks ask for and leaves the next one unmet, so the
    // message shows which check ran first. The blanks in the first two rows show that a text of
    // spaces counts as empty.
    void checksInOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("items");
        QTest::addColumn<QString>("message");
        QTest::newRow("all empty: the name first")
            << "  "
            << "" << false << "Atenção: Informe o nome do ponto de impressão.";
        // The item is ticked here, so the address is the only thing lacking.
        QTest::newRow("then the address")
            << "Cozinha"
            << "   " << true << "Atenção: Informe o endereço da impressora.";
        QTest::newRow("then the items")
            << "Cozinha"
            << "192.168.0.20" << false << "Atenção: Selecione ao menos um item.";
    }
    void checksInOrder() {
        QFETCH(QString, name);
        QFETCH(QString, address);
        QFETCH(bool, items);
        QFETCH(QString, message);
        open();
        waitForCatalogue();
        type("printPointNameField", name);
        type("printPointAddress", address);
        // Ticking needs the rows to be there, hence the wait above.
        if (items) tick({1});
        press("printPointFormSave");
        QCOMPARE(lastSnack(), message);
        // A refused save leaves the form open and, on the next line, nothing stored.
        QVERIFY(form());
        QVERIFY(_f->controller().printPoints().isEmpty());
    }

    // A wifi point with an empty port keeps 9100; the picker takes over an unnamed device; a
    // hidden "Mesa" switch keeps its value.
    void savingANewPoint() {
        _f->printer->tables = false;
        // The new point's id is the clock in milliseconds, so a fixed clock makes it predictable:
        // 1765000000000 below.
        Clock::set(QDateTime::fromMSecsSinceEpoch(1'765'000'000'000));
        PrintPointFormScreen* f = open();
        waitForCatalogue();
        // With no tables the two switches are not built at all, yet the saved point must still
        // carry their values.
        QVERIFY(!find<ToggleSwitch>("comandaMesa") && !find<ToggleSwitch>("cancelamentoMesa"));
        press("typeTile_wifi");
        QCOMPARE(shown("printPointAddressLabel"), QStringLiteral("Endereço IP"));
        // isHidden() tells whether the widget itself was hidden, whatever its parents do;
        // isVisible() would also be false on a tab not shown.
        QVERIFY(find<QWidget>("printPointPickerHolder")->isHidden());
        // The blanks around the name are there to be trimmed: "Cozinha" is what gets stored.
        type("printPointNameField", QStringLiteral("  Cozinha "));
        type("printPointAddress", QStringLiteral("192.168.0.20"));
        type("printPointPort", QString());
        PrinterScreenFixture::click(find<ToggleSwitch>("comandaRetirada"));
        press("paperTile_58mm");
        f->showTab(PrintPointFormScreen::Tab::items);
        // Ticked out of numeric order on purpose, since the saved list has to keep the order of
        // ticking.
        tick({3, 1});
        QVERIFY(f->hasUnsavedChanges());
        QCOMPARE(shown("printPointSelectedPill"), QStringLiteral("2 item(ns) selecionado(s)"));
        press("printPointFormSave");
        QTRY_VERIFY(_shown->done());
        // The form's closing and the stored point are waited for one after the other, so the test
        // does not depend on which comes first.
        QTRY_COMPARE(_f->controller().printPoints().size(), 1);
        const PrintPointModel saved = _f->controller().printPoints().first();
        QCOMPARE(saved.id, QStringLiteral("1765000000000"));
        QCOMPARE(saved.printerName, QStringLiteral("Cozinha"));
        QCOMPARE(saved.connectionType, PrinterConnectionType::wifi);
        QCOMPARE(saved.port, QStringLiteral("9100"));
        QCOMPARE(saved.paperSize, QStringLiteral("58mm"));
        QCOMPARE(saved.productIds, (QList<qint64>{3, 1}));
        // The switch clicked once is off; the two "Mesa" values stay on although no switch showed
        // them.
        QVERIFY(!saved.comandaRetirada && saved.comandaMesa && saved.receiveCancelamentoMesa);
        QVERIFY(saved.enabled && saved.beepOnPrint);
        QTRY_COMPARE(lastSnack(), QStringLiteral("Pronto: Ponto de impressão criado."));
    }

    // Editing a disabled point whose ids repeat: the id stays, the point is switched on and each
    // item saved once. Switching usb to "Rede" keeps the usb token as the address.
    void savingAnEditedPoint() {
        // Product 2 is there twice. The form counts two selected items and saves {2, 5}, with the
        // first occurrence keeping its place.
        PrintPointModel stored =
            point("p1", PrinterConnectionType::usb, {2, 2, 5}, QStringLiteral("usbraw:0fe6:811e"));
        stored.enabled = false;
        _f->add(stored);
        PrintPointFormScreen* f = open(stored);
        QVERIFY(f->isEditing());
        QCOMPARE(f->selectedItems().size(), size_t(2));
        waitForCatalogue();
        press("typeTile_wifi");
        press("printPointFormSave");
        QTRY_VERIFY(_shown->done());
        // The point was stored before the edit, so its presence proves nothing; `enabled` turning
        // true is the sign that the save has landed.
        QTRY_VERIFY(_f->controller().printPoints().first().enabled);
        const PrintPointModel saved = _f->controller().printPoints().first();
        QCOMPARE(saved.id, QStringLiteral("p1"));
        QCOMPARE(saved.productIds, (QList<qint64>{2, 5}));
        QCOMPARE(saved.address, QStringLiteral("usbraw:0fe6:811e"));
        QCOMPARE(saved.connectionType, PrinterConnectionType::wifi);
        QTRY_COMPARE(lastSnack(), QStringLiteral("Pronto: Ponto de impressão atualizado."));
    }

    // An item two other points hold is listed once, with the first of them; the point being
    // edited never shows up. "Cancelar" and Escape keep the form; "Continuar" saves.
    void otherPointConflicts() {
        // Product 1 is held by both other points, 4 by "bar" alone and 2 by "forno" and the edited
        // point. So 1 and 4 must name "bar", 2 must name "forno", and 3 names none.
        _f->add(point("bar", PrinterConnectionType::wifi, {4, 1}));
        _f->add(point("forno", PrinterConnectionType::wifi, {1, 2}));
        PrintPointModel mine = point("mine", PrinterConnectionType::wifi, {2});
        _f->add(mine);
        PrintPointFormScreen* f = open(mine);
        waitForCatalogue();
        f->showTab(PrintPointFormScreen::Tab::items);
        EventLoop::runQueued();
        // A copy of the rows, so the checks do not depend on what the list does next. The first
        // four rows are products 1 to 4.
        const QList<PrintPointItemRow> rows = list()->items().rows();
        QCOMPARE(rows.at(0).otherPoint, QStringLiteral("Ponto bar"));
        QCOMPARE(rows.at(1).otherPoint, QStringLiteral("Ponto forno"));
        QCOMPARE(rows.at(3).otherPoint, QStringLiteral("Ponto bar"));
        QCOMPARE(rows.at(2).otherPoint, QString());
        QVERIFY(_f->printer->screenshots(QStringLiteral("print_point_form_items")));
        // Product 2 is already selected, so the selection is now 2, 1, 4, 3. Three of these
        // conflict; 3 is in no other point.
        tick({1, 4, 3});
        for (const QString how : {"cancel", "escape"}) {
            press("printPointFormSave");
            auto* dialog = _f->printer->hosted.top<PrintPointConflictDialog>();
            QVERIFY(dialog);
            // The lines follow the other points and the order of their ids, not the order of
            // ticking: 4 and 1 from "bar", then 2 from "forno", whose 1 is already listed.
            QCOMPARE(shown("conflictLines"),
                     QStringLiteral("• Coxinha nº 4  →  Ponto bar\n"
                                    "• Pizza Margherita nº 1  →  Ponto bar\n"
                                    "• Pizza 4 sabores nº 2  →  Ponto forno"));
            if (how == QLatin1String("cancel")) {
                QVERIFY(_f->printer->screenshots(QStringLiteral("print_point_conflict_dialog")));
                press("dialogCancel");
            } else {
                QTest::keyClick(dialog, Qt::Key_Escape);
                EventLoop::runQueued();
            }
            QCOMPARE(form(), f);
            // The edited point was added third, hence index 2. Its items are unchanged after
            // either way out, and the next round must bring up the same dialog again.
            QCOMPARE(_f->controller().printPoints().at(2).productIds, (QList<qint64>{2}));
        }
        press("printPointFormSave");
        press("dialogConfirm");
        QTRY_VERIFY(_shown->done());
        // The new items come after the one the point had, in the order they were ticked.
        QTRY_COMPARE(_f->controller().printPoints().at(2).productIds, (QList<qint64>{2, 1, 4, 3}));
        // The other points keep their items: those now print on both.
        QCOMPARE(_f->controller().printPoints().at(0).productIds, (QList<qint64>{4, 1}));
    }

    // The filters narrow what is listed and what select-all touches; they are no edit.
    void itemFiltersAndSelectAll() {
        PrintPointFormScreen* f = open();
        waitForCatalogue();
        f->showTab(PrintPointFormScreen::Tab::items);
        QCOMPARE(shown("printPointListedCount"), QStringLiteral("100 itens"));
        // "acai" has to find "Açaí", so the search ignores case and accents. The count is read
        // with no event run in between: the filter must act at once.
        type("printPointSearch", QStringLiteral("acai"));
        QCOMPARE(shown("printPointListedCount"), QStringLiteral("8 itens"));
        QVERIFY(listedTitles().first().startsWith(QStringLiteral("Açaí na Tigela")));
        type("printPointSearch", QStringLiteral("tigela nº 89"));
        QCOMPARE(shown("printPointListedCount"), QStringLiteral("1 item"));
        type("printPointSearch", QString());
        QCOMPARE(shown("printPointListedCount"), QStringLiteral("100 itens"));
        // Searching alone must not make the form ask about unsaved changes.
        QVERIFY(!f->hasUnsavedChanges());

        const auto chip = [this](const char* name, const QString& text) -> QPushButton* {
            for (QPushButton* b : find<QWidget>("printPointFilterRows")
                                      ->findChildren<QPushButton*>(QLatin1String(name)))
                if (b->text() == text) return b;
            return nullptr;
        };
        QVERIFY(chip("categoryChip", "Todos")->property("selected").toBool());
        QVERIFY(!find<QWidget>("subCategoryChipRow"));
        // The second row's room is kept at once, before its chips come, so that nothing below
        // ("Selecionar todos") moves under the pointer when they do.
        _f->wiring.backend().respond(
            "GET", QStringLiteral("/api/v1/vendor/category/childes/1"),
            ScriptedResponse::json(200, Json::parse(R"([{"id": 100, "name": "Tradicionais"},
                                                       {"id": 106, "name": "Especiais"}])"))
                .held());
        PrinterScreenFixture::click(chip("categoryChip", "Categoria 1"));
        // The answer is held back, so the state between the click and the arrival of the
        // subcategories can be examined.
        QTRY_COMPARE(_f->wiring.backend().heldCount(), 1);
        EventLoop::runQueued();
        auto* space = find<QWidget>("subCategoryChipRowSpace");
        QVERIFY(space);
        QVERIFY(!chip("subCategoryChip", "Especiais"));
        // The height kept free while the answer is out; the row that arrives must have exactly
        // this height.
        const int kept = space->maximumHeight();
        QVERIFY(kept > 0);
        _f->wiring.backend().releaseHeld();
        QTRY_VERIFY(chip("subCategoryChip", "Especiais"));
        QCOMPARE(find<QWidget>("subCategoryChipRow")->maximumHeight(), kept);
        // The category leaves 16 of the 100 products, and the subcategory 8 of those.
        QCOMPARE(shown("printPointListedCount"), QStringLiteral("16 itens"));
        PrinterScreenFixture::click(chip("subCategoryChip", "Especiais"));
        QCOMPARE(shown("printPointListedCount"), QStringLiteral("8 itens"));
        type("printPointSearch", QStringLiteral("sabores"));
        QCOMPARE(shown("printPointListedCount"), QStringLiteral("8 itens"));
        tick({90});
        QCOMPARE(shown("printPointSelectListedText"), QStringLiteral("Selecionar todos"));
        press("printPointSelectListed");
        QCOMPARE(f->selectedItems().size(), size_t(8));
        // The product ticked by hand stays first, since select-all adds the rest behind it.
        QCOMPARE(*f->selectedItems().begin(), qint64(90));
        QCOMPARE(shown("printPointSelectListedText"), QStringLiteral("Desmarcar todos"));
        type("printPointSearch", QString());
        PrinterScreenFixture::click(chip("subCategoryChip", "Todos"));
        // Ticked with the subcategory and the search cleared. Under the search that follows it is
        // not listed, so unticking the listed ones must not reach it.
        tick({12});
        type("printPointSearch", QStringLiteral("sabores"));
        press("printPointSelectListed");
        // Only the listed leave; the product ticked under another filter stays.
        QCOMPARE(QList<qint64>(f->selectedItems().begin(), f->selectedItems().end()),
                 (QList<qint64>{12}));
        // The marked category again clears both filters; a category without children shows no
        // second row.
        PrinterScreenFixture::click(chip("categoryChip", "Categoria 1"));
        QVERIFY(!f->itemFilter().categoryId && !f->itemFilter().subCategoryId);
        PrinterScreenFixture::click(chip("categoryChip", "Categoria 2"));
        // Lets the request for this category's children finish; before that, a missing second row
        // would prove nothing.
        _f->settle();
        QVERIFY(!find<QWidget>("subCategoryChipRow"));
        // The room stays reserved even when no row comes, so what lies below does not jump for
        // such a category either.
        QCOMPARE(find<QWidget>("subCategoryChipRowSpace")->maximumHeight(), kept);
        QVERIFY(f->hasUnsavedChanges());
        press("printPointClearSelection");
        QVERIFY(f->selectedItems().empty());
    }

    // The whole catalogue of 1,200 products: each search keystroke rebuilds the list's rows once
    // and select-all rebuilds none, and either paints only the rows on the screen, never the
    // catalogue. How long each takes is measured by bench_print_point_lists.
    void theWholeCatalogueIsListedWithoutDrawingItAll() {
        // Loaded before the form opens, which then lists all 1,200 products instead of the 100 the
        // other cases see.
        QVERIFY(awaitTask(ended(_f->restaurant().loadAllProducts(true))));
        QVERIFY(_f->restaurant().productList());
        QCOMPARE(_f->restaurant().productList()->size(), 1200);
        PrintPointFormScreen* f = open();
        waitForCatalogue();
        f->showTab(PrintPointFormScreen::Tab::items);
        QCOMPARE(shown("printPointListedCount"), QStringLiteral("1200 itens"));
        EventLoop::runQueued();
        PrintPointItemModel& items = list()->items();
        // Created after the queue has been run, so the rebuilds of opening the tab are not
        // counted.
        QSignalSpy rebuilds(&items, &QAbstractItemModel::modelReset);
        // A tick is reported as changed data; a model reset would rebuild the rows for a change
        // that only touches their marks.
        QSignalSpy tickChanges(&items, &QAbstractItemModel::dataChanged);
        // The view does not take ownership of a delegate, so this one may live on the stack as
        // long as the list is given its own back.
        CountingDelegate painter(list()->itemDelegate());
        list()->setItemDelegate(&painter);
        // One picture of the list draws the rows in view, a few dozen; a step may draw it a few
        // times over (the rows, then the header and counters around them laid out again), never
        // the catalogue.
        list()->viewport()->repaint();
        // repaint() draws at once, so this is the cost of one full picture and the measure for the
        // steps below. The bounds rule out a list that drew nothing or ran through the catalogue.
        const int onScreen = painter.painted;
        QVERIFY2(onScreen > 0 && onScreen < 100, qPrintable(QString::number(onScreen)));
        // With 30 rows in view a step may paint from 1 to 90. The lower bound catches a step that
        // never reached the screen.
        const auto drewTheScreenOnly = [&] {
            return painter.painted > 0 && painter.painted <= 3 * onScreen;
        };
        const auto drawn = [&] {
            return QStringLiteral("%1 rows drawn, %2 in view").arg(painter.painted).arg(onScreen);
        };
        // Clears the counters, acts, then runs the queue, so that updates posted by the action are
        // counted with it and do not spill into the next step.
        const auto step = [&](const std::function<void()>& action) {
            rebuilds.clear();
            tickChanges.clear();
            painter.painted = 0;
            action();
            EventLoop::runQueued();
        };
        // Three growing queries and then an empty one, which brings the whole catalogue back in a
        // single rebuild.
        for (const QString& query :
             {QStringLiteral("p"), QStringLiteral("pi"), QStringLiteral("piz"), QString()}) {
            step([&] { type("printPointSearch", query); });
            QCOMPARE(rebuilds.size(), 1);
            QVERIFY2(drewTheScreenOnly(), qPrintable(drawn()));
        }
        QCOMPARE(items.rows().size(), 1200);
        step([this] { press("printPointSelectListed"); });
        QCOMPARE(f->selectedItems().size(), size_t(1200));
        QCOMPARE(rebuilds.size(), 0);
        // The ticks must have been announced; without this the absence of a rebuild could also
        // mean that the list was told nothing.
        QVERIFY(!tickChanges.isEmpty());
        QVERIFY2(drewTheScreenOnly(), qPrintable(drawn()));
        step([this] { press("printPointSelectListed"); });
        QVERIFY(f->selectedItems().empty());
        QCOMPARE(rebuilds.size(), 0);
        // Only the upper bound is asked for here; unlike the steps before, this one does not
        // demand that something was painted.
        QVERIFY2(painter.painted <= 3 * onScreen, qPrintable(drawn()));
        // `painter` is about to go out of scope while the list lives on.
        list()->setItemDelegate(painter.inner());
    }

    void aFailedCatalogueOffersAnotherTry() {
        // Set before open(), because the form loads the products as it comes up.
        _f->failProducts = true;
        PrintPointFormScreen* f = open();
        f->showTab(PrintPointFormScreen::Tab::items);
        auto* states = find<QStackedWidget>("printPointItemStates");
        // Looks inside the page being shown, not the whole stack, so a failure label on a page in
        // the background does not count.
        QTRY_COMPARE(
            states->currentWidget()->findChild<QLabel*>("printPointItemsFailed") != nullptr, true);
        // The source works again before the retry, which must load the list without opening the
        // form anew.
        _f->failProducts = false;
        press("printPointItemsRetry");
        QTRY_COMPARE(shown("printPointListedCount"), QStringLiteral("100 itens"));
    }

    // A test of a new point prints under one "form_test_" id for the form's life; without an
    // address it is refused.
    void testPrints() {
        // The form's test id is this time with three more digits, milliseconds times 1000:
        // 1765000000123 becomes 1765000000123000.
        Clock::set(QDateTime::fromMSecsSinceEpoch(1'765'000'000'123));
        PrintPointFormScreen* f = open();
        press("printPointFormTest");
        QCOMPARE(lastSnack(),
                 QStringLiteral("Atenção: Informe o endereço (IP, MAC ou selecione uma "
                                "impressora) antes de testar."));
        type("printPointAddress", QStringLiteral("Fila Cozinha"));
        QCOMPARE(f->buildFormPrinter().id, QStringLiteral("form_test_1765000000123000"));
        // Five seconds later the id must be the same, so it is fixed once per form and not taken
        // from the clock for each test.
        Clock::advance(5'000);
        const SavedPrinter printer = f->buildFormPrinter();
        QCOMPARE(printer.id, QStringLiteral("form_test_1765000000123000"));
        QCOMPARE(printer.name, QStringLiteral("Teste"));
        QCOMPARE(printer.port, QStringLiteral("9100"));
        press("printPointFormTest");
        // Lets the print run through before looking for its call on the transport double.
        _f->settle();
        QTRY_VERIFY(_f->printer->printers.transport->calls.contains(
            QStringLiteral("queue Fila Cozinha +logo")));
    }

    // A point stored as a Windows queue: no tile is lit, the picker shows, a scan of its kind.
    void aStoredWindowsPoint() {
        const PrintPointModel stored =
            point("w1", PrinterConnectionType::windows, {1}, QStringLiteral("Bematech"));
        _f->add(stored);
        PrintPointFormScreen* f = open(stored);
        // The form offers no tile for this kind, so none may be lit: a lit one would suggest that
        // the stored type had been changed.
        for (const char* tile : {"typeTile_usb", "typeTile_wifi", "typeTile_bluetooth"})
            QVERIFY(!find<QPushButton>(tile)->property("selected").toBool());
        QCOMPARE(shown("printPointAddressLabel"), QStringLiteral("Endereço / ID"));
        QVERIFY(!find<QWidget>("printPointPickerHolder")->isHidden());
        QTRY_COMPARE(_f->printer->printers.discovery->streams.size(), qsizetype(1));
        // Showing a stored kind that has no tile must not count as an edit, or leaving the form
        // untouched would ask about changes.
        QVERIFY(!f->hasUnsavedChanges());
    }

    void leavingWithChangesAsksFirst() {
        PrintPointFormScreen* f = open();
        type("printPointNameField", QStringLiteral("Bar"));
        // Asks to leave as the user would. With a changed name the form must not close but put the
        // question on top.
        f->requestDismiss();
        EventLoop::runQueued();
        QCOMPARE(_f->printer->top()->objectName(), QStringLiteral("discardChangesDialog"));
        PrinterScreenFixture::click(_f->printer->find<QPushButton>("discardKeepEditing"));
        // After choosing to keep editing, the same form object is back, so what was typed has not
        // been lost to a new one.
        QCOMPARE(form(), f);
        f->requestDismiss();
        EventLoop::runQueued();
        PrinterScreenFixture::click(_f->printer->find<QPushButton>("discardLeave"));
        QTRY_VERIFY(_shown->done());
        // Leaving throws the input away: the form's task ends and no point is stored.
        QVERIFY(_f->controller().printPoints().isEmpty());
    }
};

}  // namespace PrintPointFormScreenTest

QTEST_MAIN(PrintPointFormScreenTest::TestPrintPointFormScreen)
#include "tst_print_point_form_screen.moc"
