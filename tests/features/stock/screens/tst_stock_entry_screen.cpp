/*
 * Runs the stock entry screen on a hosted navigator, with a backend double answering its requests,
 * and checks the manual entry, the new supplier dialog and the invoice import. Tests act through
 * widgets or the tabs' own methods, then read the last snack, the request bodies and the
 * controller's state. The harness owns the controller and the seeded state, and the screens hold
 * plain pointers into it, so the navigator has to go first. To look at a state that lasts only
 * while a request runs, a test holds the answer, waits until the request has arrived, checks the
 * widgets and then releases it.
 */
#include <QtTest>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "features/stock/controllers/stock_entry_controller.h"
#include "features/stock/screens/stock_entry_screen.h"
#include "features/stock/screens/stock_screen.h"
#include "features/stock/stock_entry_backend_double.h"
#include "features/stock/stock_test_support.h"
#include "features/stock/widgets/fiscal_import_line_card.h"
#include "features/stock/widgets/quick_supplier_dialog.h"
#include "features/stock/widgets/stock_busy_button.h"
#include "features/stock/widgets/stock_choice_list.h"
#include "features/stock/widgets/stock_elided_label.h"
#include "features/stock/widgets/stock_entry_import_tab.h"
#include "features/stock/widgets/stock_entry_manual_tab.h"
#include "features/stock/widgets/stock_product_choice_box.h"
#include "features/stock/widgets/stock_product_choices.h"
#include "helper/route_helper.h"
#include "support/event_loop.h"
#include "support/fake_file_picker.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"

namespace StockEntryScreenTest {

using namespace StockTestSupport;

namespace {

const QString parsePath = QStringLiteral("/api/v1/vendor/stock/fiscal-import/parse");
const QString entryPath = QStringLiteral("/api/v1/vendor/stock/manual-entry");

// Builds one invoice line as the parse answer carries it. The code comes from the unit value in
// cents, so 38.9 gives "C3890", which the card's detail text is later compared with. The total is
// derived from quantity and value.
Json invoiceLine(Json number, const char* description, double quantity, double value) {
    Json line{{"codigo", "C" + std::to_string(int(value * 100))},
              {"descricao", description},
              {"ncm", "04061010"},
              {"cfop", "5102"},
              {"unidade", "UN"},
              {"quantidade", quantity},
              {"valor_unitario", value},
              {"valor_total", quantity * value}};
    // A null number leaves the key out altogether instead of sending a null.
    if (!number.is_null()) line["numero_item"] = number;
    return line;
}

// An invoice whose first two lines carry the same number and whose third carries none.
Json repeatedNumbers() {
    // The emitter's name ends in "SA" and the supplier's does not, so the preview's heading shows
    // which of the two was used. The import id 88 becomes part of the confirm address. The last
    // description is long enough to test how a card handles a name that does not fit.
    return Json{
        {"import_id", 88},
        {"emitter", {{"cnpj", "11222333000144"}, {"name", "Laticínios Serra SA"}}},
        {"supplier", {{"id", 2}, {"name", "Laticínios Serra"}}},
        {"items", Json::array({invoiceLine(1, "Queijo muçarela fatiado peça 4 kg", 2.5, 38.9),
                               invoiceLine(1, "Requeijão cremoso balde 1,5 kg", 4, 21.35),
                               invoiceLine(nullptr, "Manteiga com sal 500 g", 6, 17.8),
                               invoiceLine(4,
                                           "Creme de leite caixa 1 L — linha de nome "
                                           "muito comprido para caber numa só linha",
                                           12, 8.05)})}};
}

}  // namespace

// The stock entry screen on a real navigator against the double: the single entry's checks in
// their order, the new supplier, and the purchase invoice read, linked line by line and
// confirmed; light and dark.
class TestStockEntryScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<StockHarness> _h;
    // State of the entry double, where the bodies of the confirmations it answered can be read
    // back.
    std::shared_ptr<StockEntryBackendDouble::State> _double;
    std::unique_ptr<HostedNavigator> _hosted;
    std::unique_ptr<RecordingSnackbarSink> _snacks;
    // Kept by value for the whole class. Screens get its address, so init() resets it by
    // assignment and the address stays the same.
    FakeFilePicker _picker;
    // One temporary directory serves all tests, and each invoice written there replaces the one
    // before.
    QTemporaryDir _dir;

    // The dependencies are copied into the factory, but the entries pointer in them still belongs
    // to the harness.
    StockEntryScreen* open() {
        StockEntryScreenDeps d;
        d.entries = _h->entries.get();
        d.filePicker = [this] { return &_picker; };
        return _hosted->open<StockEntryScreen>(ViewKind::page,
                                               [d] { return new StockEntryScreen(d); });
    }
    // Waits for the harness to come to rest and then delivers queued events, so widgets have
    // caught up with the answers before they are read. A false result means it never came to rest.
    bool settle() {
        if (!_h->settle()) return false;
        EventLoop::runQueued();
        return true;
    }
    // While the screen's own flow waits on a dialog still open, only the client can come to rest.
    bool quiet() {
        if (!EventLoop::waitUntil([this] { return _h->api.idle(); })) return false;
        EventLoop::runQueued();
        return true;
    }
    // Joins title and message so that one comparison checks both. Gives an empty string before the
    // first snack, which makes it usable in QTRY_COMPARE.
    QString lastSnack() const {
        return _snacks->app.isEmpty() ? QString()
                                      : _snacks->app.last().title + QStringLiteral(" | ") +
                                            _snacks->app.last().message;
    }
    // Sets the row from code, without opening the list, and runs the queued events so that
    // whatever the choice posted has happened on return. Row 0 is the entry that stands for no
    // choice.
    void choose(QComboBox* box, int row) {
        box->setCurrentIndex(row);
        EventLoop::runQueued();
    }
    // Writes an invoice with the given number of lines and makes it the picker's next answer. If
    // the file cannot be opened it returns an empty path and leaves the picker as it was.
    QString pickedInvoice(int lines) {
        const QString path = _dir.filePath(QStringLiteral("compra.xml"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(StockEntryBackendDouble::invoiceXml(lines));
        _picker.answer = path;
        return path;
    }
    // Replaces the double's own reading of the file. After this call the preview comes from the
    // given JSON, whatever number of lines pickedInvoice() wrote.
    void answerParse(const Json& preview) {
        _h->backend().respond("POST", parsePath, ScriptedResponse::json(200, preview));
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void init() {
        TestTheme::apply(false, TestTheme::orangeAccent);
        _h = std::make_unique<StockHarness>(ApiFixture::heldAnswerOptions());
        QVERIFY(_h->api.ready());
        // The double works on the harness's state, so the items and suppliers seeded below are
        // what it serves.
        _double = StockEntryBackendDouble::install(_h->backend(), _h->state);
        // Of the 90 items, 30 are offered as foods, with ids 1, 4, 7 and so on. Row n of a product
        // list is therefore id 3 × (n − 1) + 1: row 2 is 4 and row 5 is 13. The tests below rely
        // on this.
        StockBackendDouble::seedItems(*_h->state, 90);
        StockBackendDouble::seedSuppliers(*_h->state, 4);
        _hosted = std::make_unique<HostedNavigator>(QSize(900, 760), QStringLiteral("base"));
        QVERIFY(_hosted->exposed());
        _snacks = std::make_unique<RecordingSnackbarSink>();
        // Forgets the answer and the recorded questions of the test before.
        _picker = FakeFilePicker();
    }
    // Rests first, so that no request is still running during teardown. The navigator goes before
    // the harness because its screens point at the harness's controller.
    void cleanup() {
        QVERIFY(settle());
        _snacks.reset();
        _hosted.reset();
        _h.reset();
        Get::reset();
    }

    void openingLoadsEveryFoodAndTheSuppliers() {
        StockEntryScreen* screen = open();
        QVERIFY(screen);
        QCOMPARE(screen->tabs()->count(), 2);
        QCOMPARE(screen->tabs()->tabText(0), QStringLiteral("Manual"));
        QCOMPARE(screen->tabs()->tabText(1), QStringLiteral("Importar XML"));
        QCOMPARE(screen->tabs()->currentIndex(), 0);
        StockEntryManualTab* manual = screen->manualTab();
        // Nothing here asks for the lists: opening the screen has to load them by itself.
        QVERIFY(settle());
        QVERIFY(!manual->productChoice()->isLoading());
        QVERIFY(manual->productChoice()->face()->isVisible());
        QCOMPARE(manual->productChoice()->shownText(), QStringLiteral("Selecione um produto"));
        // At rest only a light face is shown. The combo box with all the foods does not exist
        // until it is needed.
        QVERIFY(!manual->productChoice()->hasBox());
        // A tap on the face opens the list of the foods once the press is let go, and chooses
        // nothing by itself.
        QTest::mouseClick(manual->productChoice()->face(), Qt::LeftButton);
        // Polled, because the list opens only after the click has been delivered and the press let
        // go.
        QTRY_VERIFY(manual->productChoice()->hasBox());
        QTRY_VERIFY(manual->productChoice()->box()->view()->isVisible());
        QVERIFY(!manual->productChoice()->face()->isVisible());
        QVERIFY(!manual->chosenProduct());
        manual->productChoice()->box()->hidePopup();
        QComboBox* products = manual->productChoice()->box();
        // 30 foods over two pages, each offered after "Selecione um produto".
        QCOMPARE(products->count(), 31);
        QCOMPARE(products->itemText(0), QStringLiteral("Selecione um produto"));
        QCOMPARE(products->itemText(1), QStringLiteral("Pizza Calabresa 1"));
        // The last row has to be the controller's last product, which shows that the second page
        // was added after the first.
        QCOMPARE(products->itemText(30), _h->entries->products()->last().name);
        QComboBox* suppliers = manual->supplierBox();
        // Four seeded suppliers and the prompt.
        QCOMPARE(suppliers->count(), 5);
        QCOMPARE(suppliers->itemText(0), QStringLiteral("Selecione um fornecedor"));
        QCOMPARE(suppliers->itemText(1), QStringLiteral("Distribuidora Central"));
        QCOMPARE(manual->quantityField()->placeholderText(), QStringLiteral("0"));
        QCOMPARE(manual->costField()->placeholderText(), QStringLiteral("0,00"));
        QCOMPARE(manual->registerButton()->text(), QStringLiteral("Registrar entrada"));
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            QVERIFY(settle());
            QVERIFY(Screenshot::saveAtRest(
                _hosted->host(),
                QStringLiteral("stock_entry_manual_%1").arg(dark ? "dark" : "light")));
        }
        // A name longer than the closed list is wide is cut with an ellipsis there too.
        auto* narrow = qobject_cast<StockChoiceList*>(manual->supplierBox());
        // The cast also checks that the supplier box is the list type that can shorten its label.
        QVERIFY(narrow);
        choose(narrow, 1);
        QCOMPARE(narrow->shownLabel(), QStringLiteral("Distribuidora Central"));
        narrow->setFixedWidth(130);
        QVERIFY2(narrow->shownLabel().endsWith(QChar(0x2026)), qPrintable(narrow->shownLabel()));
        // Without its last character, the ellipsis, the label has to be the beginning of the full
        // name, so the cut is at the end and not in the middle.
        QVERIFY(
            QStringLiteral("Distribuidora Central").startsWith(narrow->shownLabel().chopped(1)));
        // setFixedWidth() set both the minimum and the maximum, so both are put back to let the
        // layout size the box again.
        narrow->setMinimumWidth(0);
        narrow->setMaximumWidth(QWIDGETSIZE_MAX);
        TestTheme::apply(false, TestTheme::orangeAccent);
        // While the lists load again, thin bars stand in their place.
        _h->backend().respond("GET", QStringLiteral("/api/v1/vendor/stock/list"),
                              ScriptedResponse::json(200, Json::object()).held());
        _h->backend().respond("GET", QStringLiteral("/api/v1/vendor/stock/suppliers/"),
                              ScriptedResponse::json(200, Json::object()).held());
        // Started and not awaited: the answers are held, so waiting here would never end.
        startTask(_h->entries->loadProducts());
        startTask(_h->entries->loadSuppliers());
        QTRY_VERIFY(manual->productChoice()->isLoading());
        QTRY_VERIFY(manual->supplierLoading()->isVisible());
        QVERIFY(manual->productChoice()->progress()->isVisible());
        QVERIFY(!manual->productChoice()->face()->isVisible());
        QVERIFY(!manual->supplierBox()->isVisible());
        // Both requests must have arrived before the release. One that came later would be held
        // with nobody left to release it, and settle() could not succeed.
        QTRY_COMPARE(_h->backend().heldCount(), 2);
        _h->backend().releaseHeld();
        QVERIFY(settle());
        QVERIFY(!manual->productChoice()->isLoading());
    }

    // The checks in their order: product, supplier, quantity; then the entry, after which only
    // the supplier stays for the next product.
    void theSingleEntryChecksInOrderAndKeepsTheSupplier() {
        StockEntryScreen* screen = open();
        QVERIFY(screen && settle());
        StockEntryManualTab* manual = screen->manualTab();
        // The field drops the letter and keeps the zero. The form now fails all three checks at
        // once, so each message below shows which check comes first.
        QTest::keyClicks(manual->quantityField(), QStringLiteral("a0"));
        QCOMPARE(manual->quantityField()->text(), QStringLiteral("0"));
        manual->submitManualEntry();
        QCOMPARE(lastSnack(),
                 QStringLiteral("Faltou o produto | Selecione o produto que está recebendo."));
        // No tap came first in this test, so box() itself has to supply the list. Row 2 is product
        // 4.
        choose(manual->productChoice()->box(), 2);
        QCOMPARE(manual->chosenProduct(), std::optional<qint64>(4));
        manual->submitManualEntry();
        QCOMPARE(lastSnack(),
                 QStringLiteral("Faltou o fornecedor | Selecione ou cadastre um fornecedor."));
        choose(manual->supplierBox(), 3);
        QCOMPARE(manual->chosenSupplier(), std::optional<qint64>(3));
        manual->submitManualEntry();
        QCOMPARE(lastSnack(),
                 QStringLiteral("Quantidade inválida | Informe uma quantidade maior que zero."));
        // An empty quantity gets the same answer as a zero.
        manual->quantityField()->clear();
        manual->submitManualEntry();
        QCOMPARE(lastSnack(),
                 QStringLiteral("Quantidade inválida | Informe uma quantidade maior que zero."));
        // The refused attempts must all have been stopped before any request was sent.
        QCOMPARE(_h->backend().requestCount(entryPath), 0);

        QTest::keyClicks(manual->quantityField(), QStringLiteral("12"));
        _h->backend().respond("POST", entryPath,
                              ScriptedResponse::json(201, Json{{"message", "ok"}}).held());
        // The answer is held, so the busy state lasts long enough to be seen, and the disabled
        // button keeps a second click from sending the entry twice.
        QTest::mouseClick(manual->registerButton(), Qt::LeftButton);
        QTRY_VERIFY(StockBusyButton::isBusy(manual->registerButton()));
        QVERIFY(!manual->registerButton()->isEnabled());
        QTRY_COMPARE(_h->backend().requestCount(entryPath), 1);
        _h->backend().releaseHeld();
        QTRY_COMPARE(lastSnack(),
                     QStringLiteral("Entrada registrada | Estoque atualizado com sucesso."));
        // Compared as bytes, so key order and number form count as well: the quantity is written
        // as the integer 12, and the cost left empty goes out as 0.0.
        QCOMPARE(_h->backend().requestsTo(entryPath).first().body,
                 QByteArray(R"({"product_id":4,"supplier_id":3,"quantity":12,"unit_price":0.0})"));
        QVERIFY(settle());
        QVERIFY(!manual->chosenProduct());
        QCOMPARE(manual->productChoice()->box()->currentIndex(), 0);
        QVERIFY(manual->quantityField()->text().isEmpty());
        QCOMPARE(manual->chosenSupplier(), std::optional<qint64>(3));
        // The box has to show the kept supplier too, not only the stored id.
        QCOMPARE(manual->supplierBox()->currentIndex(), 3);
        QVERIFY(manual->registerButton()->isEnabled());

        // The next product of the same delivery needs only itself, its quantity and cost.
        _h->backend().clearRoutes();
        // Clearing the routes took the stock double away with the scripted success. It is
        // installed again with the seeded items so that the lists can still be loaded, and the
        // refusal is scripted after it.
        StockBackendDouble::install(_h->backend())->items = _h->state->items;
        _h->backend().respond(
            "POST", entryPath,
            ScriptedResponse::json(
                422, Json{{"errors",
                           Json::array({Json{{"message", "Produto sem controle de estoque."}}})}}));
        // Row 5 is product 13, the id expected in the request below.
        choose(manual->productChoice()->box(), 5);
        QTest::keyClicks(manual->quantityField(), QStringLiteral("3"));
        QTest::keyClicks(manual->costField(), QStringLiteral("1250"));
        // Digits fill the cost from the cents upwards, so typing 1250 gives 12,50. It is sent as
        // the number 12.5.
        QCOMPARE(manual->costField()->text(), QStringLiteral("12,50"));
        manual->submitManualEntry();
        QTRY_COMPARE(lastSnack(), QStringLiteral("Erro | Produto sem controle de estoque."));
        QCOMPARE(_h->backend().requestsTo(entryPath).last().json()["unit_price"], 12.5);
        QCOMPARE(_h->backend().requestsTo(entryPath).last().json()["product_id"], 13);
        QVERIFY(settle());
        // Nothing typed is lost on a failure.
        QCOMPARE(manual->chosenProduct(), std::optional<qint64>(13));
        QCOMPARE(manual->quantityField()->text(), QStringLiteral("3"));
        QCOMPARE(manual->costField()->text(), QStringLiteral("12,50"));
    }

    // Walks the dialog through a local refusal, a refusal by the backend and a success. The typed
    // texts have to survive both refusals, since each later save sends them again.
    void aNewSupplierIsMadeAndChosen() {
        StockEntryScreen* screen = open();
        QVERIFY(screen && settle());
        StockEntryManualTab* manual = screen->manualTab();
        QTest::mouseClick(manual->newSupplierButton(), Qt::LeftButton);
        auto* dialog = _hosted->waitForTop<QuickSupplierDialog>();
        QVERIFY(dialog);
        const QStringList labels = {"Nome fantasia", "Razão social", "CPF/CNPJ", "Telefone",
                                    "Endereço"};
        // Fields are found by their visible label, so changing a label in the dialog breaks these
        // lookups.
        for (const QString& label : labels) QVERIFY2(dialog->field(label), qPrintable(label));
        QVERIFY(quiet());
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            QVERIFY(quiet());
            QVERIFY(Screenshot::saveAtRest(
                _hosted->host(),
                QStringLiteral("stock_entry_new_supplier_%1").arg(dark ? "dark" : "light")));
        }
        TestTheme::apply(false, TestTheme::orangeAccent);
        // The name has spaces around it to show the trimming. The address is only spaces and has
        // to count as missing.
        const QStringList texts = {"  Queijaria Boa Vista ", "Boa Vista Laticínios Ltda",
                                   "12.345.678/0001-90", "(35) 3222-1000", "   "};
        QTest::keyClicks(dialog->field(labels[0]), texts[0]);
        // Starts at 1 because the name was typed key by key above.
        for (int i = 1; i < labels.size(); ++i) dialog->field(labels[i])->setText(texts[i]);
        QCOMPARE(dialog->field(QStringLiteral("CPF/CNPJ"))->text(), texts[2]);
        dialog->save();
        QCOMPARE(lastSnack(), QStringLiteral("Preencha tudo | Todos os campos são obrigatórios."));
        // A form with a blank field is stopped in the dialog and sends nothing.
        QCOMPARE(_h->backend().requestCount(QStringLiteral("/api/v1/vendor/stock/suppliers/store")),
                 0);

        dialog->field(QStringLiteral("Endereço"))->setText(QStringLiteral("Rua do Leite, 10"));
        _h->backend().respond(
            "POST", QStringLiteral("/api/v1/vendor/stock/suppliers/store"),
            ScriptedResponse::json(
                422, Json{{"errors", Json::array({Json{{"code", "document"},
                                                       {"message", "CNPJ já cadastrado."}}})}}));
        dialog->save();
        QTRY_COMPARE(lastSnack(), QStringLiteral("Erro | CNPJ já cadastrado."));
        QVERIFY(quiet());
        // After a refusal the same dialog object has to stay on top, with its button usable again.
        QCOMPARE(_hosted->top<QuickSupplierDialog>(), dialog);
        QVERIFY(dialog->saveButton()->isEnabled());
        QCOMPARE(dialog->field(QStringLiteral("Nome fantasia"))->text(), texts[0]);

        _h->backend().clearRoutes();
        const auto suppliers = StockBackendDouble::install(_h->backend());
        // The new double starts with its own state, so it gets the seeded suppliers and the next
        // free id. Otherwise the reloaded list would lack the four earlier ones.
        suppliers->suppliers = _h->state->suppliers;
        suppliers->nextSupplierId = _h->state->nextSupplierId;
        dialog->save();
        // Only a successful save closes the dialog by itself.
        QTRY_VERIFY(!_hosted->top<QuickSupplierDialog>());
        const Json sent = _h->backend()
                              .requestsTo(QStringLiteral("/api/v1/vendor/stock/suppliers/store"))
                              .last()
                              .json();
        // The name arrives trimmed, while the document keeps its dots, slash and dash exactly as
        // typed.
        QCOMPARE(sent, (Json{{"name", "Queijaria Boa Vista"},
                             {"corporate_name", "Boa Vista Laticínios Ltda"},
                             {"document", "12.345.678/0001-90"},
                             {"phone", "(35) 3222-1000"},
                             {"address", "Rua do Leite, 10"}}));
        QVERIFY(settle());
        QVERIFY(manual->chosenSupplier());
        QCOMPARE(manual->supplierBox()->currentText(), QStringLiteral("Queijaria Boa Vista"));
        // The prompt, the four seeded suppliers and the new one.
        QCOMPARE(manual->supplierBox()->count(), 6);
    }

    // Cancelling the dialog does not take back a request already sent. The supplier still joins
    // the list when the answer comes, but it must not be chosen, and a late refusal is still
    // reported.
    void aDialogClosedBeforeTheAnswerChoosesNothing() {
        StockEntryScreen* screen = open();
        QVERIFY(screen && settle());
        StockEntryManualTab* manual = screen->manualTab();
        manual->openNewSupplierDialog();
        auto* dialog = _hosted->waitForTop<QuickSupplierDialog>();
        QVERIFY(dialog);
        for (const char* label :
             {"Nome fantasia", "Razão social", "CPF/CNPJ", "Telefone", "Endereço"})
            dialog->field(QString::fromUtf8(label))->setText(QStringLiteral("x"));
        _h->backend().respond(
            "POST", QStringLiteral("/api/v1/vendor/stock/suppliers/store"),
            ScriptedResponse::json(
                201, Json{{"supplier", StockBackendDouble::supplier(77, "Tarde", "1")}})
                .held());
        dialog->save();
        // The disabled button shows that the save is under way. Only then is the dialog cancelled,
        // so the answer is sure to come after it has closed.
        QTRY_VERIFY(!dialog->saveButton()->isEnabled());
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!_hosted->top<QuickSupplierDialog>());
        // Makes sure the request reached the backend, so that the release below has an answer to
        // let go.
        QTRY_COMPARE(
            _h->backend().requestCount(QStringLiteral("/api/v1/vendor/stock/suppliers/store")), 1);
        _h->backend().releaseHeld();
        // The list grows from four to five although the dialog that asked is gone.
        QTRY_COMPARE(_h->entries->suppliers()->size(), 5);
        QVERIFY(settle());
        QVERIFY(!manual->chosenSupplier());
        QCOMPARE(manual->supplierBox()->count(), 6);

        // A refusal that comes after the dialog was closed is still said.
        manual->openNewSupplierDialog();
        dialog = _hosted->waitForTop<QuickSupplierDialog>();
        QVERIFY(dialog);
        for (const char* label :
             {"Nome fantasia", "Razão social", "CPF/CNPJ", "Telefone", "Endereço"})
            dialog->field(QString::fromUtf8(label))->setText(QStringLiteral("y"));
        // Removes the scripted success, so that the next save meets the refusal instead.
        _h->backend().clearRoutes();
        _h->backend().respond(
            "POST", QStringLiteral("/api/v1/vendor/stock/suppliers/store"),
            ScriptedResponse::json(
                422, Json{{"errors", Json::array({Json{{"message", "CNPJ já cadastrado."}}})}})
                .held());
        dialog->save();
        QTRY_VERIFY(!dialog->saveButton()->isEnabled());
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(!_hosted->top<QuickSupplierDialog>());
        QTRY_COMPARE(_h->backend().heldCount(), 1);
        _h->backend().releaseHeld();
        QTRY_COMPARE(lastSnack(), QStringLiteral("Erro | CNPJ já cadastrado."));
        // The refused supplier is not added: the five are the seeded four and the one from the
        // first half.
        QCOMPARE(_h->entries->suppliers()->size(), 5);
    }

    void aCancelledPickOrARefusedFileStaysAtThePicking() {
        StockEntryScreen* screen = open();
        QVERIFY(screen && settle());
        screen->tabs()->setCurrentIndex(1);
        StockEntryImportTab* tab = screen->importTab();
        // Views are compared by pointer: the tab shows one of picking, parsing and preview at a
        // time.
        QCOMPARE(tab->currentView(), tab->pickingView());
        QVERIFY(settle());
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            QVERIFY(settle());
            QVERIFY(Screenshot::saveAtRest(
                _hosted->host(),
                QStringLiteral("stock_entry_import_%1").arg(dark ? "dark" : "light")));
        }
        TestTheme::apply(false, TestTheme::orangeAccent);
        // A picker without an answer stands for a user who closes the file dialog.
        _picker.answer.reset();
        QTest::mouseClick(tab->pickButton(), Qt::LeftButton);
        // The list holds one entry, so the picker was asked once, and for xml files. After the
        // cancelled pick nothing may be sent for reading.
        QTRY_COMPARE(_picker.asked, QStringList{QStringLiteral("xml")});
        QVERIFY(settle());
        QCOMPARE(_h->backend().requestCount(parsePath), 0);
        QCOMPARE(tab->currentView(), tab->pickingView());

        // Now a file is picked but the backend refuses it. The refusal is held so that the parsing
        // view can be caught in between.
        pickedInvoice(2);
        _h->backend().respond(
            "POST", parsePath,
            ScriptedResponse::json(
                422,
                Json{{"errors",
                      Json::array({Json{{"message", "Exception: Esta nota não é de compra."}}})}})
                .held());
        tab->pickAndParseXml();
        QTRY_COMPARE(tab->currentView(), tab->parsingView());
        QTRY_COMPARE(_h->backend().requestCount(parsePath), 1);
        _h->backend().releaseHeld();
        // The "Exception: " at the start of the backend's message is not shown to the user.
        QTRY_COMPARE(lastSnack(), QStringLiteral("Erro ao ler XML | Esta nota não é de compra."));
        QCOMPARE(_snacks->app.last().durationMs, 5000);
        QVERIFY(settle());
        QCOMPARE(tab->currentView(), tab->pickingView());
    }

    // Lines are kept by their place: two lines numbered alike and one without a number each keep
    // their own link, quantity and cost, and each gives its own item.
    void theInvoiceLinesAreLinkedAndConfirmed() {
        StockEntryScreen* screen = open();
        QVERIFY(screen && settle());
        screen->tabs()->setCurrentIndex(1);
        StockEntryImportTab* tab = screen->importTab();
        pickedInvoice(1);
        answerParse(repeatedNumbers());
        tab->pickAndParseXml();
        QTRY_COMPARE(tab->currentView(), tab->previewView());
        QVERIFY(settle());
        // The linked supplier's name wins over the emitter's "Laticínios Serra SA".
        QCOMPARE(tab->supplierName()->text(), QStringLiteral("Laticínios Serra"));
        QCOMPARE(tab->cnpj()->text(), QStringLiteral("CNPJ: 11222333000144"));
        QCOMPARE(tab->cards().size(), 4);
        FiscalImportLineCard* first = tab->cards()[0];
        // The full text is read because the label may show a shortened one.
        QCOMPARE(first->description()->fullText(),
                 QStringLiteral("Queijo muçarela fatiado peça 4 kg"));
        // A fractional quantity is shown with two decimals, 2.5 as "2.50", while the next card
        // shows a whole 4 as "4".
        QCOMPARE(first->detail()->text(),
                 QStringLiteral("Cód. C3890 • NCM 04061010 • 2.50 UN × R$ 38,90"));
        QCOMPARE(tab->cards()[1]->detail()->text(),
                 QStringLiteral("Cód. C2135 • NCM 04061010 • 4 UN × R$ 21,35"));
        QComboBox* box = first->productChoice()->box();
        // In a card row 0 means that the line is left out, so 30 foods again make 31 rows.
        QCOMPARE(box->itemText(0), QStringLiteral("Não importar este item"));
        QCOMPARE(box->count(), 31);
        QVERIFY(!first->showsFields());

        // Nothing linked yet.
        tab->confirmXmlImport();
        QCOMPARE(
            lastSnack(),
            QStringLiteral(
                "Nenhum item vinculado | Vincule pelo menos um item a um produto do cardápio."));

        // The first and third lines get the same product on purpose. They must reach the backend
        // as two items and not be added together. The fourth line stays unlinked.
        choose(tab->cards()[0]->productChoice()->box(), 1);
        choose(tab->cards()[1]->productChoice()->box(), 2);
        choose(tab->cards()[2]->productChoice()->box(), 1);
        for (int i = 0; i < 3; ++i) QVERIFY(tab->cards()[i]->showsFields());
        QVERIFY(!tab->cards()[3]->showsFields());
        // The field is filled with a whole number: the invoice's 2.5 becomes 3, and 3 is what is
        // sent on confirming. The costs come over unchanged.
        QCOMPARE(tab->cards()[0]->quantityField()->text(), QStringLiteral("3"));
        QCOMPARE(tab->cards()[0]->costField()->text(), QStringLiteral("38,90"));
        QCOMPARE(tab->cards()[1]->quantityField()->text(), QStringLiteral("4"));
        QCOMPARE(tab->cards()[1]->costField()->text(), QStringLiteral("21,35"));
        QCOMPARE(tab->cards()[2]->quantityField()->text(), QStringLiteral("6"));
        // One line's field edited leaves its twin of the same number alone.
        tab->cards()[1]->costField()->clear();
        QTest::keyClicks(tab->cards()[1]->costField(), QStringLiteral("2000"));
        QCOMPARE(tab->cards()[0]->costField()->text(), QStringLiteral("38,90"));
        // Tall enough for the linked lines and the unlinked one below them.
        _hosted->host().resize(900, 1180);
        for (bool dark : {false, true}) {
            TestTheme::apply(dark, TestTheme::orangeAccent);
            QVERIFY(settle());
            QVERIFY(Screenshot::saveAtRest(
                _hosted->host(),
                QStringLiteral("stock_entry_preview_%1").arg(dark ? "dark" : "light")));
        }
        TestTheme::apply(false, TestTheme::orangeAccent);
        _hosted->host().resize(900, 760);

        // The number in the address is the import id of the scripted preview.
        const QString confirmPath = QStringLiteral("/api/v1/vendor/stock/fiscal-import/88/confirm");
        _h->backend().respond(
            "POST", confirmPath,
            ScriptedResponse::json(
                422, Json{{"errors", Json::array({Json{{"message", "Estoque bloqueado."}}})}}));
        QTest::mouseClick(tab->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE(lastSnack(), QStringLiteral("Erro | Estoque bloqueado."));
        QVERIFY(settle());
        // A refused confirmation keeps the preview, the links and the edited cost, so the user can
        // simply try again.
        QCOMPARE(tab->currentView(), tab->previewView());
        QVERIFY(tab->cards()[1]->showsFields());
        QCOMPARE(tab->cards()[1]->costField()->text(), QStringLiteral("20,00"));

        _h->backend().respond("POST", confirmPath,
                              ScriptedResponse::json(201, Json{{"message", "ok"}}).held());
        tab->confirmXmlImport();
        QTRY_VERIFY(StockBusyButton::isBusy(tab->confirmButton()));
        QVERIFY(!tab->confirmButton()->isEnabled());
        // The second request, counting the refused one. It must have arrived before the held
        // answer is released.
        QTRY_COMPARE(_h->backend().requestCount(confirmPath), 2);
        _h->backend().releaseHeld();
        QTRY_COMPARE(
            lastSnack(),
            QStringLiteral("Importação confirmada | 3 item(ns) deram entrada no estoque."));
        const Json body = _h->backend().requestsTo(confirmPath).last().json();
        // Compared as text, which tells the integer 3 from 3.0. The items follow the order of the
        // lines: the edited cost 20.0 belongs only to the second, and the unlinked fourth is
        // absent.
        QCOMPARE(
            json::toText(body),
            json::toText(Json{
                {"items",
                 Json::array({Json{{"product_id", 1}, {"quantity", 3}, {"unit_price", 38.9}},
                              Json{{"product_id", 4}, {"quantity", 4}, {"unit_price", 20.0}},
                              Json{{"product_id", 1}, {"quantity", 6}, {"unit_price", 17.8}}})}}));
        QVERIFY(settle());
        // Success drops the preview from the controller, and the tab returns to picking with no
        // product left in its line choices.
        QVERIFY(!_h->entries->preview());
        QCOMPARE(tab->currentView(), tab->pickingView());
        for (const FiscalImportLineChoice& line : tab->lines()) QVERIFY(!line.productId);
    }

    // A line needs both a product and a quantity to be imported. With the only linked line's
    // quantity emptied, confirming gives the same message as when nothing is linked, and no
    // request is sent.
    void anEmptiedQuantityLeavesTheLineOut() {
        StockEntryScreen* screen = open();
        QVERIFY(screen && settle());
        StockEntryImportTab* tab = screen->importTab();
        pickedInvoice(1);
        answerParse(repeatedNumbers());
        tab->pickAndParseXml();
        QTRY_COMPARE(tab->currentView(), tab->previewView());
        QVERIFY(settle());
        choose(tab->cards()[3]->productChoice()->box(), 7);
        tab->cards()[3]->quantityField()->clear();
        tab->confirmXmlImport();
        QCOMPARE(
            lastSnack(),
            QStringLiteral(
                "Nenhum item vinculado | Vincule pelo menos um item a um produto do cardápio."));
        // Unlinking hides the fields; linking again shows what was typed.
        choose(tab->cards()[3]->productChoice()->box(), 0);
        QVERIFY(!tab->cards()[3]->showsFields());
        // Choosing row 0 has to clear the product in the tab's own record of the line, which is
        // separate from hiding the fields.
        QVERIFY(!tab->lines()[3].productId);
        QTest::mouseClick(tab->cancelButton(), Qt::LeftButton);
        QVERIFY(settle());
        // Cancelling also discards the preview held by the controller. Otherwise the next visit
        // would open on it again.
        QVERIFY(!_h->entries->preview());
        QCOMPARE(tab->currentView(), tab->pickingView());
        QCOMPARE(_h->backend().requestCount(
                     QStringLiteral("/api/v1/vendor/stock/fiscal-import/88/confirm")),
                 0);
    }

    void aPreviewWithoutLinesShowsOnlyItsHeaderAndButtons() {
        StockEntryScreen* screen = open();
        QVERIFY(screen && settle());
        StockEntryImportTab* tab = screen->importTab();
        pickedInvoice(1);
        // Neither "items" nor "supplier" is in this answer. The missing lines have to count as
        // none, and the heading falls back to the emitter's name.
        answerParse(Json{{"import_id", 3}, {"emitter", {{"cnpj", "1"}, {"name", "Sem Itens"}}}});
        tab->pickAndParseXml();
        QTRY_COMPARE(tab->currentView(), tab->previewView());
        QCOMPARE(tab->supplierName()->text(), QStringLiteral("Sem Itens"));
        QVERIFY(tab->cards().isEmpty());
        // Confirming with no cards at all ends in the same message as having no linked line.
        tab->confirmXmlImport();
        QCOMPARE(
            lastSnack(),
            QStringLiteral(
                "Nenhum item vinculado | Vincule pelo menos um item a um produto do cardápio."));
    }

    // A preview the controller still holds from an earlier visit is prepared as one just read,
    // so its lines can be linked and confirmed.
    void aPendingPreviewIsPreparedOnTheNextVisit() {
        pickedInvoice(3);
        // Reads the file through the controller before any screen exists. An empty answer from
        // parseXml() means that it succeeded. The double itself reads the invoice here, as no
        // preview was scripted.
        QVERIFY(!awaitTask(_h->entries->parseXml(*_picker.answer)));
        StockEntryScreen* screen = open();
        QVERIFY(screen && settle());
        StockEntryImportTab* tab = screen->importTab();
        // Nothing is picked on this visit, so the preview view has to be there as soon as the
        // screen is at rest.
        QCOMPARE(tab->currentView(), tab->previewView());
        QCOMPARE(tab->cards().size(), 3);
        // Row 3 is product 7. The second line of the generated invoice has quantity 4 and cost
        // 5.20, which the fields and the confirmed body below have to repeat.
        choose(tab->cards()[1]->productChoice()->box(), 3);
        QCOMPARE(tab->cards()[1]->quantityField()->text(), QStringLiteral("4"));
        QCOMPARE(tab->cards()[1]->costField()->text(), QStringLiteral("5,20"));
        tab->confirmXmlImport();
        QTRY_COMPARE(
            lastSnack(),
            QStringLiteral("Importação confirmada | 1 item(ns) deram entrada no estoque."));
        // No answer was scripted for the confirmation, so the double took it and recorded its
        // body.
        QCOMPARE(
            _double->confirmations.back(),
            (Json{{"items",
                   Json::array({Json{{"product_id", 7}, {"quantity", 4}, {"unit_price", 5.2}}})}}));
    }

    // The whole road: the levels' "+" opens "/stock-entry", an invoice enters stock there, and
    // the levels show the new quantities once the entry screen closes.
    void theLevelsOpenTheEntryAndShowWhatEntered() {
        // The levels screen opens the entry by its route, not through open(), so the route has to
        // be registered before its button is clicked. The factory gives the same dependencies as
        // open().
        RouteHelper::registerRoute(RouteHelper::stockEntry,
                                   [this](const RouteParams&, const QVariant&) {
                                       StockEntryScreenDeps d;
                                       d.entries = _h->entries.get();
                                       d.filePicker = [this] { return &_picker; };
                                       return new StockEntryScreen(d);
                                   });
        StockScreenDeps levelsDeps = _h->deps();
        auto* levels = _hosted->open<StockScreen>(
            ViewKind::page, [levelsDeps] { return new StockScreen(levelsDeps); });
        QVERIFY(levels);
        QTRY_VERIFY(levels->rows().rowCount() > 0);
        QVERIFY(settle());
        // Taken before the entry as the base for the last check. A stock that is not set counts as
        // 0.
        const qint64 before = levels->rows().row(0).availableStock.value_or(0);
        const int levelsAsked =
            _h->backend().requestsTo(QStringLiteral("/api/v1/vendor/stock/list")).size();
        // The button is found by its object name, which therefore must not change.
        QTest::mouseClick(levels->findChild<QPushButton*>(QStringLiteral("stockEntryButton")),
                          Qt::LeftButton);
        auto* entry = _hosted->waitForTop<StockEntryScreen>();
        QVERIFY(entry);
        // From here until the entry page closes the test uses quiet() and not settle(), because a
        // flow may still be waiting for the open page.
        QVERIFY(quiet());
        StockEntryImportTab* tab = entry->importTab();
        entry->tabs()->setCurrentIndex(1);
        pickedInvoice(2);
        tab->pickAndParseXml();
        QTRY_COMPARE(tab->currentView(), tab->previewView());
        QVERIFY(quiet());
        // The invoice's second line, with quantity 4, is linked to row 1, product 1, the item in
        // the first row of the levels.
        choose(tab->cards()[1]->productChoice()->box(), 1);
        tab->confirmXmlImport();
        QTRY_COMPARE(
            lastSnack(),
            QStringLiteral("Importação confirmada | 1 item(ns) deram entrada no estoque."));
        QVERIFY(quiet());
        Navigation::back();
        // The same levels screen has to come back on top, not a new one built in its place.
        QTRY_VERIFY(_hosted->top<StockScreen>() == levels);
        QTRY_VERIFY(_h->backend().requestsTo(QStringLiteral("/api/v1/vendor/stock/list")).size() >
                    levelsAsked);
        QVERIFY(settle());
        QCOMPARE(levels->rows().row(0).itemId, 1);
        // The first row is still product 1, and its stock has grown by exactly the 4 that were
        // confirmed.
        QCOMPARE(levels->rows().row(0).availableStock.value_or(0), before + 4);
    }
};

}  // namespace StockEntryScreenTest

// Supplies main() for this test program. The moc file follows because the tested class has its
// Q_OBJECT in this source file.
QTEST_MAIN(StockEntryScreenTest::TestStockEntryScreen)
#include "tst_stock_entry_screen.moc"
