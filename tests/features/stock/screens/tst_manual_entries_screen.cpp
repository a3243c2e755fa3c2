/*
 * Drives the list of hand-typed receipts through clicks, scrolls and the screen's own calls, and
 * checks both what the widgets show and which requests reached the backend double. Each test gets
 * a new harness, double, controller and navigator under a fixed clock, seeds its receipts and only
 * then opens the screen. The controller belongs to the fixture and not to the screen, so filters
 * and drafts outlive a visit. Answers and views come later than the click that asks for them, so
 * steps wait for rest or for a condition before they check.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "common/widgets/entity_grid_view.h"
#include "features/stock/controllers/manual_entry_controller.h"
#include "features/stock/manual_entry_backend_double.h"
#include "features/stock/screens/manual_entries_screen.h"
#include "features/stock/screens/stock_list_body.h"
#include "features/stock/screens/suppliers_screen.h"
#include "features/stock/stock_test_support.h"
#include "features/stock/widgets/manual_entry_filter_panel.h"
#include "support/fake_date_picker.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_metatypes.h"
#include "support/test_theme.h"
#include "util/clock.h"

namespace ManualEntriesScreenTest {

using namespace StockTestSupport;

namespace {

const QString entriesPath = QStringLiteral("/api/v1/vendor/stock/manual-entries");

// A product for a draft line; the id is what tells two of them apart.
StockItem food(qint64 id) {
    StockItem item;
    item.itemId = id;
    item.name = QStringLiteral("Produto");
    return item;
}

}  // namespace

// The list of receipts typed in by hand on a real navigator against the double: the panel on a
// wide window and the drawer on a narrow one, the filters, editing with the discard question and
// deleting with its confirmation.
class TestManualEntriesScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<StockHarness> _h;
    // The same object the backend's handlers read, so a test can change the stored receipts while
    // a screen is open.
    std::shared_ptr<ManualEntryBackendDouble::State> _entries;
    std::unique_ptr<ManualEntryController> _c;
    std::unique_ptr<HostedNavigator> _hosted;
    std::unique_ptr<RecordingSnackbarSink> _snacks;
    FakeDatePicker _picker;
    // Raised by the callback the screen uses to open the entry screen; nothing is opened here, so
    // the count is the whole effect.
    int _opened = 0;
    // Seeded receipts count back from this moment, and "Hoje" means its date.
    const QDateTime _now{QDate(2026, 5, 31), QTime(14, 37, 12)};

    // The host is resized first, so the screen is built at the width under test. The harness's
    // deps get this fixture's controller and date picker, and the factory keeps its own copy of
    // them.
    ManualEntriesScreen* open(QSize size) {
        _hosted->host().resize(size);
        StockScreenDeps d = _h->deps();
        d.manualEntries = _c.get();
        d.datePicker = [this] { return &_picker; };
        return _hosted->open<ManualEntriesScreen>(ViewKind::page, [d, this] {
            return new ManualEntriesScreen(d, [this] { ++_opened; });
        });
    }
    bool settle() { return _h->settle() && QTest::qWaitFor([] { return true; }, 50); }
    // While the screen's own flow waits on its question, only the client can come to rest.
    bool quiet() {
        return QTest::qWaitFor([this] { return _h->api.idle(); }, 60'000) &&
               QTest::qWaitFor([] { return true; }, 50);
    }
    bool shoot(const QString& name) { return Screenshot::saveAtRest(_hosted->host(), name); }
    // Null while another kind of view is on top, so waiting for a non-null result waits for the
    // question to open.
    ConfirmationDialogWidget* dialog() const {
        return qobject_cast<ConfirmationDialogWidget*>(_hosted->topView());
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    // The light theme is set again for each test, because a check that fails in a dark pass
    // returns before the theme is put back. The clock is fixed before the objects that may read it
    // are made.
    void init() {
        TestTheme::apply(false, TestTheme::orangeAccent);
        Clock::set(_now);
        _h = std::make_unique<StockHarness>(ApiFixture::heldAnswerOptions());
        QVERIFY(_h->api.ready());
        _entries = ManualEntryBackendDouble::install(_h->backend());
        StockBackendDouble::seedSuppliers(*_h->state, 3);
        _c = std::make_unique<ManualEntryController>(*_h->service);
        _hosted = std::make_unique<HostedNavigator>(QSize(1100, 760), QStringLiteral("base"));
        QVERIFY(_hosted->exposed());
        _snacks = std::make_unique<RecordingSnackbarSink>();
        _opened = 0;
    }
    // Comes to rest first, so that no answer arrives for an object already gone. The rest goes in
    // the reverse order of init(): the screens use the controller, and the controller uses the
    // harness's service.
    void cleanup() {
        QVERIFY(settle());
        _snacks.reset();
        _hosted.reset();
        _c.reset();
        _h.reset();
        Clock::reset();
    }

    void theWideListKeepsItsPanelAndTheNarrowOneADrawer() {
        ManualEntryBackendDouble::seed(*_entries, 12, _now);
        // A total above a thousand brings the thousands separator into the pictures. The receipt
        // that loses its date below still passes the double's period filter, so twelve rows are
        // expected.
        _entries->batches[0]["total"] = 1234.5;
        _entries->batches[1].erase("created_at");
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            auto* screen = open(QSize(1100, 760));
            QVERIFY(screen);
            // The 60 seconds are a ceiling and not a delay: the wait ends as soon as the rows are
            // there.
            QTRY_COMPARE_WITH_TIMEOUT(screen->rows().rowCount(), 12, 60'000);
            QVERIFY(screen->isWide());
            QVERIFY(screen->panel()->isVisible());
            QVERIFY(!screen->filtersButton()->isVisible());
            // No period has been picked yet, so this pill is the one selected from the start.
            QVERIFY(screen->panel()->pills()->pill("3M")->property("selected").toBool());
            QVERIFY(settle());
            const QString mode = dark ? QStringLiteral("dark") : QStringLiteral("light");
            QVERIFY(shoot(QStringLiteral("stock_manual_entries_wide_") + mode));
            // The open screen is narrowed in place, so the change from panel to drawer is covered
            // and not just a narrow start.
            _hosted->host().resize(600, 760);
            QVERIFY(settle());
            QVERIFY(!screen->isWide());
            QVERIFY(!screen->panel()->isVisible());
            QVERIFY(screen->filtersButton()->isVisible());
            QTest::mouseClick(screen->filtersButton(), Qt::LeftButton);
            QVERIFY(screen->isDrawerOpen());
            QVERIFY(settle());
            QVERIFY(shoot(QStringLiteral("stock_manual_entries_drawer_") + mode));
            Navigation::back();
            QVERIFY(settle());
        }
        // The second receipt, whose date was erased above; its card shows a dash instead.
        EntryBatchModel first = EntryBatchModel::fromJson(_entries->batches[1]);
        QCOMPARE(ManualEntryCardDelegate::dateText(first), QStringLiteral("-"));
    }

    // "Hoje" sets both dates and loads nothing; "Filtrar" loads page 1 with them and closes the
    // drawer; the supplier picked in the picker filters, and the next visit keeps it.
    void theFiltersApplyOnFiltrar() {
        ManualEntryBackendDouble::seed(*_entries, 40, _now);
        auto* screen = open(QSize(600, 760));
        QVERIFY(screen);
        QVERIFY(settle());
        // Counted after the opening load has come to rest, so an equal count later proves that the
        // pill sent nothing.
        const int asked = _h->backend().requestsTo(entriesPath).size();
        QTest::mouseClick(screen->topPills()->pill("Hoje"), Qt::LeftButton);
        // Checked before any wait: the click itself sets the start to midnight of the fixed day.
        QCOMPARE(_c->customFrom(), std::optional<QDateTime>(QDateTime(_now.date(), QTime(0, 0))));
        QVERIFY(settle());
        QVERIFY(screen->topPills()->pill("Hoje")->property("selected").toBool());
        QCOMPARE(_h->backend().requestsTo(entriesPath).size(), asked);
        screen->openDrawer();
        // The button at the end of the start field clears that date, and the preset goes with it.
        QTest::mouseClick(screen->panel()->startTrailing(), Qt::LeftButton);
        QVERIFY(!_c->customFrom());
        QCOMPARE(_c->periodPreset(), QString());
        QVERIFY(settle());
        QCOMPARE(screen->panel()->startField()->text(), QStringLiteral("dd/mm/aaaa"));
        // The answer has to be set before the click that asks for it. The fake picker also records
        // the range it was offered, checked below.
        _picker.answer = QDate(2026, 4, 2);
        QTest::mouseClick(screen->panel()->endField(), Qt::LeftButton);
        QVERIFY(settle());
        QCOMPARE(_picker.asked->first, QDate(2021, 1, 1));
        QCOMPARE(_picker.asked->last, QDate(2027, 1, 1));
        // The end runs to 23:59 of the chosen day and not to its midnight, so receipts made during
        // that day are inside the period.
        QCOMPARE(_c->customTo(), std::optional<QDateTime>(QDateTime(QDate(2026, 4, 2), QTime(23, 59))));
        QCOMPARE(screen->panel()->endField()->text(), QStringLiteral("02/04/2026 23:59"));

        QTest::mouseClick(screen->panel()->supplierField(), Qt::LeftButton);
        SuppliersScreen* picker = nullptr;
        // The lambda stores the view and tests it in one step, so picker is set once the wait
        // succeeds.
        QVERIFY(QTest::qWaitFor([&] { return (picker = _hosted->top<SuppliersScreen>()); }, 60'000));
        QTRY_COMPARE_WITH_TIMEOUT(picker->rows().rowCount(), 3, 60'000);
        // Rows count from 0, so this is the second supplier, the one with id 2.
        QVERIFY(picker->view()->trigger(1, QString()));
        QTRY_VERIFY_WITH_TIMEOUT(_c->filterSupplier().has_value(), 60'000);
        QCOMPARE(_c->filterSupplier()->id, qint64(2));
        QVERIFY(settle());
        QCOMPARE(screen->panel()->supplierField()->text(), QStringLiteral("Hortifruti Bom Preço"));

        screen->panel()->filterButton()->click();
        QVERIFY(settle());
        QVERIFY(!screen->isDrawerOpen());
        // No "from" goes out, because the start date was cleared above. The end date and the
        // supplier are sent together with page 1.
        QCOMPARE(_h->backend().requestsTo(entriesPath).last().query,
                 QStringLiteral("limit=25&offset=1&to=2026-04-02%2023%3A59%3A00&supplier_id=2"));
        for (const EntryBatchModel& batch : screen->rows().rows())
            QCOMPARE(batch.supplierName, QStringLiteral("Hortifruti Bom Preço"));
        Navigation::back();
        QVERIFY(settle());
        // A new screen on the same controller: the supplier is in its field and in its request
        // without being picked again.
        screen = open(QSize(1100, 760));
        QVERIFY(settle());
        QCOMPARE(screen->panel()->supplierField()->text(), QStringLiteral("Hortifruti Bom Preço"));
        QCOMPARE(QUrlQuery(_h->backend().requestsTo(entriesPath).last().query).queryItemValue("supplier_id"),
                 QStringLiteral("2"));
    }

    // A new draft of two lines in progress: tapping a card asks first; refusing keeps the draft,
    // confirming loads the receipt and opens the entry screen.
    void editingAsksBeforeDroppingANewDraft() {
        ManualEntryBackendDouble::seed(*_entries, 3, _now);
        // Two products of one unit each at 2.00. They must be in the draft before the card is
        // tapped, since it is the unfinished draft that makes the screen ask.
        _c->addLine(food(501), 1, 2.0);
        _c->addLine(food(502), 1, 2.0);
        auto* screen = open(QSize(1100, 760));
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows().rowCount(), 3, 60'000);
        QVERIFY(screen->body()->view()->trigger(0, QString()));
        QVERIFY(QTest::qWaitFor([&] { return dialog() != nullptr; }, 60'000));
        bool named = false;
        // The sentence carries the number of draft lines, here 2, so it is compared whole; one
        // label that matches is enough.
        for (const QLabel* label : dialog()->findChildren<QLabel*>())
            named |= label->text() == QStringLiteral(
                         "Existe uma entrada nova em andamento com 2 produto(s). Abrir esta "
                         "entrada para edição vai descartá-la.");
        QVERIFY(named);
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            QVERIFY(quiet());
            QVERIFY(shoot(QStringLiteral("stock_manual_entries_discard_") + (dark ? "dark" : "light")));
        }
        TestTheme::apply(false, TestTheme::orangeAccent);
        dialog()->leftButton()->click();
        QVERIFY(settle());
        QCOMPARE(_c->draftLines().size(), 2);
        QVERIFY(!_c->editingEntryId());
        QCOMPARE(_opened, 0);
        // The same card once more: a refusal must leave the screen able to ask again.
        QVERIFY(screen->body()->view()->trigger(0, QString()));
        QVERIFY(QTest::qWaitFor([&] { return dialog() != nullptr; }, 60'000));
        dialog()->rightButton()->click();
        // Confirming loads the receipt from the backend before the entry screen is asked for, so
        // the count is waited for.
        QTRY_COMPARE_WITH_TIMEOUT(_opened, 1, 60'000);
        QCOMPARE(_c->editingEntryId(), std::optional<qint64>(_entries->batches[0]["id"].get<qint64>()));
        // Editing, the "+" starts an empty new draft.
        screen->newEntry();
        // Checked with no wait in between, so a question at this point would fail the test: unlike
        // a new draft, a receipt being edited is left without asking.
        QCOMPARE(_opened, 2);
        QVERIFY(!_c->editingEntryId());
        QVERIFY(_c->draftLines().isEmpty());
    }

    // Scrolled to its end, the list asks page after page while the server says more remain,
    // and nothing more once every receipt is held.
    void scrollingBringsEveryPageAndThenNothing() {
        ManualEntryBackendDouble::seed(*_entries, 60, _now);
        auto* screen = open(QSize(1100, 760));
        // Sixty receipts in pages of 25 show as 25, then 50, then 60 rows.
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows().rowCount(), 25, 60'000);
        QScrollBar* bar = screen->body()->view()->verticalScrollBar();
        for (int held : {50, 60}) {
            // The bar's maximum follows from the rows laid out, so it is read only once they have
            // come to rest.
            QVERIFY(settle());
            bar->setValue(bar->maximum());
            QTRY_COMPARE_WITH_TIMEOUT(screen->rows().rowCount(), held, 60'000);
        }
        QVERIFY(settle());
        const int asked = _h->backend().requestsTo(entriesPath).size();
        // One request for each of the pages of 25, 25 and 10 rows.
        QCOMPARE(asked, 3);
        // Goes to the top first, because a scroll bar set to the value it already has signals no
        // change, and the list would have nothing to react to.
        bar->setValue(0);
        bar->setValue(bar->maximum());
        QVERIFY(settle());
        QCOMPARE(_h->backend().requestsTo(entriesPath).size(), asked);
        QCOMPARE(QUrlQuery(_h->backend().requestsTo(entriesPath).last().query).queryItemValue("offset"),
                 QStringLiteral("3"));
    }

    // A receipt another PC deleted already: the back end's refusal shows and the list stays. The
    // last one deleted here leaves the empty state after the reload.
    void deletingAsksAndSaysItIsDone() {
        ManualEntryBackendDouble::seed(*_entries, 2, _now);
        _entries->batches[0]["total"] = 1234.5;
        auto* screen = open(QSize(1100, 760));
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows().rowCount(), 2, 60'000);
        QVERIFY(settle());
        // Erased in the double alone and after the list was read, so the screen still shows a
        // receipt the backend no longer knows.
        _entries->batches.erase(_entries->batches.begin() + 1);
        // The argument is a row and not an id: row 1 holds receipt 2, just erased, while receipt 1
        // is still stored and would not be refused.
        screen->deleteEntry(1);
        QVERIFY(QTest::qWaitFor([&] { return dialog() != nullptr; }, 60'000));
        dialog()->rightButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(_snacks->custom.size(), 1, 60'000);
        QCOMPARE(_snacks->custom.last().message, QStringLiteral("Entrada não encontrada."));
        QVERIFY(_snacks->custom.last().isError);
        QVERIFY(settle());
        QCOMPARE(screen->rows().rowCount(), 2);

        // The card's menu offers "Editar" and "Excluir"; the latter asks first.
        EntityGridView* view = screen->body()->view();
        // The card's menu button is reached by its rectangle in the view, so the click goes to the
        // viewport at that spot. An empty rectangle would mean that the button is not there.
        const QRect menuAt = view->actionRect(0, ManualEntryCardDelegate::menuAction);
        QVERIFY(!menuAt.isEmpty());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, menuAt.center());
        QMenu* menu = nullptr;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Only a visible popup counts, as a closed one could still be a child of the
                // screen.
                for (QMenu* open : screen->findChildren<QMenu*>(QStringLiteral("entityCardMenuPopup")))
                    if (open->isVisible()) menu = open;
                return menu != nullptr;
            },
            60'000));
        QStringList labels;
        for (const QLabel* label : menu->findChildren<QLabel*>(QStringLiteral("entityMenuLabel")))
            labels << label->text();
        QCOMPARE(labels, QStringList({"Editar", "Excluir"}));
        // trigger() runs the action but does not close the popup as a click would, so it is closed
        // by hand.
        menu->actions().last()->trigger();
        menu->close();
        QVERIFY(QTest::qWaitFor([&] { return dialog() != nullptr; }, 60'000));
        bool named = false;
        // Row 0 comes from the first seeded supplier, and its total of 1234.5 is written as R$
        // 1.234,50.
        for (const QLabel* label : dialog()->findChildren<QLabel*>())
            named |= label->text() ==
                     QStringLiteral("A entrada de Distribuidora Central (R$ 1.234,50) será excluída e "
                                    "o estoque que ela adicionou será estornado. Esta ação não pode "
                                    "ser desfeita.");
        QVERIFY(named);
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            QVERIFY(quiet());
            QVERIFY(shoot(QStringLiteral("stock_manual_entries_delete_") + (dark ? "dark" : "light")));
        }
        TestTheme::apply(false, TestTheme::orangeAccent);
        dialog()->rightButton()->click();
        // The refusal from before is still held, so the success is the second message.
        QTRY_COMPARE_WITH_TIMEOUT(_snacks->custom.size(), 2, 60'000);
        QCOMPARE(_snacks->custom.last().message, QStringLiteral("Entrada excluída e estoque estornado."));
        QVERIFY(!_snacks->custom.last().isError);
        QVERIFY(settle());
        // The reload finds nothing: one receipt was erased at the start and the other just now, so
        // the stale row disappears too.
        QCOMPARE(screen->body()->shown(), StockListBody::Shown::empty);
        QCOMPARE(screen->body()->emptyLabel()->text(), QStringLiteral("Nenhuma entrada encontrada"));
    }
};

}  // namespace ManualEntriesScreenTest

// The include below brings in moc's code, which a Q_OBJECT class declared in a .cpp needs at this
// place.
QTEST_MAIN(ManualEntriesScreenTest::TestManualEntriesScreen)
#include "tst_manual_entries_screen.moc"
