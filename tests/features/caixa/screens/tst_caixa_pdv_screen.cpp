/*
 * Runs the counter-sale screen in a hosted window, its catalogue and cash register answered by
 * doubles. init() opens the register with an empty cart, and open() returns only once the product
 * list has arrived, so tests can act at once. Input goes in as typed codes, as keys, or straight
 * through the picker and the controller. Results are read from the controller's cart, the recorded
 * requests, sounds and messages, and the navigator's stack. Work that goes through the server or a
 * dialog ends later than the call that starts it, so tests wait with waitIdle(), settle() or a
 * QTRY macro.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "common/widgets/entity_grid_view.h"
#include "features/caixa/caixa_pdv_test_support.h"
#include "features/caixa/screens/caixa_pagamento_screen.h"
#include "features/caixa/screens/caixa_pdv_screen.h"
#include "features/caixa/screens/caixa_screen_test_theme.h"
#include "features/caixa/widgets/caixa_carrinho_widget.h"
#include "features/caixa/widgets/caixa_confirm_dialog.h"
#include "features/caixa/widgets/caixa_mesa_picker_sheet.h"
#include "features/caixa/widgets/caixa_produto_cards.h"
#include "features/caixa/widgets/caixa_produto_picker.h"
#include "helper/text/price_converter.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "util/clock.h"

namespace CaixaPdvScreenTest {

using namespace CaixaPdvTestSupport;

namespace {

// Writes each line as product, unit price and quantity, such as "4 23.9 x1", in cart order. One
// comparison thus covers the number of lines, their order and their content.
QString notesOf(const QList<CarrinhoItem>& cart) {
    QStringList out;
    for (const CarrinhoItem& l : cart)
        out << QStringLiteral("%1 %2 x%3").arg(l.productId).arg(l.precoUnitario).arg(l.quantidade);
    return out.join(QStringLiteral(", "));
}

}  // namespace

// The counter-sale screen on a real navigator, its catalogue and cash register against the
// double: codes read by the scanner and the scale, the multiplier, the way to payment, the layout
// by width, the last sale's buttons and the cart sent to a table.
class TestCaixaPdvScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<PdvHarness> _h;
    std::unique_ptr<HostedNavigator> _hosted;
    std::unique_ptr<RecordingSnackbarSink> _snacks;

    CaixaController& caixa() { return *_h->caixa.controller; }

    // Returns null when the window is not shown or the products do not arrive in time, so callers
    // check it with QVERIFY. Anything that changes how the screen loads must be set on the harness
    // first.
    CaixaPdvScreen* open(QSize size = QSize(1000, 720), bool embedded = false) {
        _hosted = std::make_unique<HostedNavigator>(size);
        if (!_hosted->exposed()) return nullptr;
        CaixaPdvScreen* screen = _hosted->open<CaixaPdvScreen>(
            ViewKind::page, [d = _h->deps(), embedded] { return new CaixaPdvScreen(d, embedded); });
        // The list being loaded is not enough, as the picker fills its model after that. Without
        // access to the module no products are shown, so only the list is awaited; waiting for
        // rows there would run into the timeout.
        if (screen && !EventLoop::waitUntil([&] {
                return _h->restaurant->productList().has_value() &&
                       (_h->semAcesso ||
                        (screen->picker() && screen->picker()->productModel()->rowCount() > 0));
            }))
            return nullptr;
        return screen;
    }
    QLineEdit* search(QWidget* s) { return s->findChild<QLineEdit*>("caixaPdvBusca"); }
    // Works as a keyboard scanner does: the code is typed into the search field and ended with
    // Return. The field is cleared first, so text from an earlier step cannot join the code.
    void submit(QWidget* s, const QString& text) {
        QLineEdit* field = search(s);
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // The picker is waited for first, as a lookup may still be about to send its request; then the
    // remaining answers are let in.
    void waitIdle(CaixaPdvScreen* s) {
        QTRY_VERIFY(!s->picker()->busy());
        QVERIFY(_h->caixa.api.settle());
    }
    // Puts "E: " before errors and "S: " before the rest, so that one text comparison checks the
    // kind of message and its wording.
    QStringList customMessages() const {
        QStringList out;
        for (const auto& c : _snacks->custom) out << (c.isError ? "E: " : "S: ") + c.message;
        return out;
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void init() {
        CaixaScreenTestTheme::apply(false);
        Clock::set(QDateTime(QDate(2026, 12, 16), QTime(12, 30)));
        // The cart stays empty here, so each test adds the lines it needs.
        _h = std::make_unique<PdvHarness>();
        QVERIFY(_h->caixa.api.ready());
        _snacks = std::make_unique<RecordingSnackbarSink>();
        QVERIFY(awaitTask(caixa().abrirCaixa(100)));
    }
    void cleanup() {
        // Waits for open answers while the screen and the harness still exist, then takes down the
        // window before the dependencies its screen was built from.
        QVERIFY(_h->caixa.api.settle());
        _hosted.reset();
        _snacks.reset();
        _h.reset();
        Clock::reset();
    }

    void aReadBarcodeAddsTheProductThroughTheLookup() {
        CaixaPdvScreen* screen = open();
        QVERIFY(screen);
        // A product off sale is never listed, yet its barcode sells it.
        submit(screen, CatalogueFixture::barcodeOf(52));
        waitIdle(screen);
        QCOMPARE(caixa().carrinho().size(), 1);
        QCOMPARE(caixa().carrinho().at(0).productId, 52);
        // After a hit the field is empty and, as checked below, has the focus again, so the next
        // code can be scanned without touching the mouse.
        QCOMPARE(search(screen)->text(), QString());
        QCOMPARE(customMessages().last(), "S: Adicionado: " + *_h->product(52).name);
        QCOMPARE(_h->audio.played(), QStringList{"notification.mp3"});
        QVERIFY(search(screen)->hasFocus());
    }

    void codesThatAreNotProductsLeaveTheCart_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("lookups");
        QTest::addColumn<QString>("message");
        // The lookups column tells a code from a filter text: these first two rows must not reach
        // the server at all, and so bring no message and no sound.
        QTest::newRow("three digits are no code") << "123" << 0 << QString();
        QTest::newRow("letters only filter") << "12a4" << 0 << QString();
        QTest::newRow("an unknown code") << "99999" << 1 << "E: Código não encontrado: 99999";
        // The label splits as 2, 000777, 00532 and 0: product code 777 and 532 g. The message
        // names the 777 read from it, not the 13 digits.
        QTest::newRow("a label of an unknown product")
            << "2000777005320" << 1 << "E: Produto da balança não encontrado (código 777).";
    }
    void codesThatAreNotProductsLeaveTheCart() {
        QFETCH(QString, typed);
        QFETCH(int, lookups);
        QFETCH(QString, message);
        CaixaPdvScreen* screen = open();
        QVERIFY(screen);
        submit(screen, typed);
        waitIdle(screen);
        QVERIFY(caixa().carrinho().isEmpty());
        // The text stays in the field after a miss, unlike after a hit, so the cashier can see and
        // correct it.
        QCOMPARE(search(screen)->text(), typed);
        QCOMPARE(_h->caixa.backend().requestCount(barcodePath), lookups);
        if (lookups > 0) {
            // A scale label is looked up by its product code, never as a whole barcode.
            QString code;
            // Keeps the query of the last lookup. For the label it must not contain the start of
            // the full barcode, which shows that the code was cut out before asking.
            for (const RecordedRequest& r : _h->caixa.backend().requests())
                if (r.path == barcodePath) code = r.query;
            QVERIFY2(!code.contains(QStringLiteral("2000777")), qPrintable(code));
        }
        QCOMPARE(customMessages().isEmpty() ? QString() : customMessages().last(), message);
        // Each failed lookup plays one sound; text that only filters stays silent.
        QCOMPARE(_h->audio.playCount(), lookups);
    }

    // The label 2000123005320 carries code 123 and 00532 g, so 0.532 kg. At 10.00 per kg that
    // makes one line of 5.32, with the weight and the price per kg in its note.
    void aScaleLabelAddsOneWeighedLineWhateverTheMultiplier() {
        CaixaPdvScreen* screen = open();
        QVERIFY(screen);
        screen->picker()->setMultiplicador(3);
        submit(screen, "2000123005320");
        waitIdle(screen);
        QCOMPARE(caixa().carrinho().size(), 1);
        const CarrinhoItem& line = caixa().carrinho().at(0);
        QCOMPARE(line.productId, weighedProductId);
        QCOMPARE(line.precoUnitario, 5.32);
        // The weight is already in the price, so the line counts as one unit. Using the multiplier
        // of 3 would charge the same weighed piece three times.
        QCOMPARE(line.quantidade, 1);
        QVERIFY2(line.observacao.startsWith(QStringLiteral("0.532 kg × ")),
                 qPrintable(line.observacao));
        QVERIFY(line.observacao.endsWith(QStringLiteral("/kg")));
        // A label does not use up the multiplier: it stays at 3 for the next plain product.
        QCOMPARE(screen->picker()->multiplicador(), 3);
        QCOMPARE(customMessages().last(), "S: Adicionado: Queijo minas (" + line.observacao + ")");
    }

    void theMultiplierRepeatsPlainProductsOnly() {
        CaixaPdvScreen* screen = open();
        QVERIFY(screen);
        CaixaProdutoPicker* picker = screen->picker();
        picker->setMultiplicador(3);
        picker->_adicionarComMultiplicador(_h->product(4));
        // Three units of a plain product become three lines of one, not one line of three, and the
        // multiplier then falls back to 1.
        QCOMPARE(notesOf(caixa().carrinho()), "4 23.9 x1, 4 23.9 x1, 4 23.9 x1");
        QCOMPARE(picker->multiplicador(), 1);
        // A product with options goes through the sheet, once, and the multiplier waits.
        picker->setMultiplicador(3);
        picker->_adicionarComMultiplicador(_h->product(5));
        QCOMPARE(_h->customization.opened.size(), 1);
        QCOMPARE(_h->customization.opened.at(0).product.id, std::optional<qint64>(5));
        CaixaCartModel model;
        model.price = 30;
        model.discountedPrice = 30;
        model.quantity = 1;
        model.product = CaixaCartModel::Product{5, QStringLiteral("X")};
        // The test confirms in place of the sheet. One confirmation adds one line, 3 + 1 = 4,
        // although the multiplier is 3.
        _h->customization.opened.at(0).onConfirm(model);
        QCOMPARE(caixa().carrinho().size(), 4);
        QCOMPARE(picker->multiplicador(), 3);
        // A tap on a product's card adds it as the scanner does; the card shows the units.
        EntityGridView* view = picker->productView();
        int row = -1;
        // The row is searched by product id, since the test does not rely on the order of the
        // catalogue.
        for (int i = 0; i < picker->productModel()->rowCount(); ++i)
            if (const Product* p = picker->productModel()->product(i); p && p->id == 4) row = i;
        QVERIFY2(row >= 0, qPrintable(QString::number(picker->productModel()->rowCount())));
        // The card counts the units of its own product, so the line of product 5 is left out. It
        // is updated after the cart, so the value is awaited.
        QTRY_COMPARE(picker->productModel()->unidades(4), 3);
        QVERIFY(view->trigger(row, QString()));
        // The multiplier was still 3 from the step before, so the tap adds three more lines: 4 + 3
        // = 7.
        QCOMPARE(caixa().carrinho().size(), 7);
    }

    void f9OpensOnePaymentPage() {
        CaixaPdvScreen* screen = open();
        QVERIFY(screen);
        const int depth = Navigation::depth();
        QTest::keyClick(search(screen), Qt::Key_F9);
        // With an empty cart F9 must do nothing. The short wait gives a page opened by mistake
        // time to appear before the depth is compared.
        QTest::qWait(50);
        QCOMPARE(Navigation::depth(), depth);
        caixa().adicionarAoCarrinho("Água", 3, 4);
        QTest::keyClick(search(screen), Qt::Key_F9);
        // The second press comes while the first is still opening the page. It must be ignored, or
        // two payment pages would lie on top of each other; the depth grows by one only.
        QTest::keyClick(search(screen), Qt::Key_F9);
        QTRY_VERIFY(_hosted->top<CaixaPagamentoScreen>());
        QCOMPARE(Navigation::depth(), depth + 1);
        QVERIFY(screen->navegando());
        Navigation::back();
        // The flag has to fall once the payment page is left, so that payment can be opened again.
        QTRY_VERIFY(!screen->navegando());
    }

    void theLayoutFollowsTheWindow_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("650") << 650 << true;
        QTest::newRow("701") << 701 << false;
    }
    void theLayoutFollowsTheWindow() {
        QFETCH(int, width);
        QFETCH(bool, narrow);
        CaixaPdvScreen* screen = open(QSize(width, 720));
        QVERIFY(screen);
        QTRY_COMPARE(screen->narrow(), narrow);
        // Narrow and wide have different ways to pay: tabs with a payment bar below, or a pay
        // button on the screen itself. Each check expects one of the two to be hidden.
        QCOMPARE(screen->findChild<QWidget*>("caixaPdvTabs")->isVisible(), narrow);
        QCOMPARE(screen->findChild<QPushButton*>("caixaPdvPagar")->isVisible(), !narrow);
        auto* bar = screen->findChild<QPushButton*>("caixaPdvBarraPagamento");
        QCOMPARE(bar->isVisible(), narrow);
        // The number of columns does not depend on the window: both widths show 5.
        QCOMPARE(screen->picker()->productView()->columns(), 5);
        caixa().adicionarAoCarrinho("Suco", 9, 8);
        // One line with a quantity of 3: the badge must show 3, so it counts units and not lines.
        caixa().alterarQuantidade(caixa().carrinho().at(0).id, 3);
        QTRY_COMPARE(screen->findChild<QLabel*>("caixaPdvResumoBadge")->text(),
                     QStringLiteral("3"));
        if (narrow) QVERIFY(bar->text().startsWith(QStringLiteral("Pagar  ")));
        CaixaScreenTestTheme::apply(false);
        QVERIFY(Screenshot::save(_hosted->host(), QStringLiteral("caixa_pdv_%1_light").arg(width)));
        CaixaScreenTestTheme::apply(true);
        QVERIFY(Screenshot::save(_hosted->host(), QStringLiteral("caixa_pdv_%1_dark").arg(width)));
        CaixaScreenTestTheme::apply(false);
    }

    void theLastSaleButtonsFollowThePrinter_data() {
        QTest::addColumn<bool>("printer");
        QTest::addColumn<bool>("mostrar");
        QTest::addColumn<bool>("shown");
        // The printer decides only when there is one: without it the buttons are shown, whatever
        // the mostrar column says.
        QTest::newRow("no printer") << false << false << true;
        QTest::newRow("printer that shows them") << true << true << true;
        QTest::newRow("printer that hides them") << true << false << false;
    }
    void theLastSaleButtonsFollowThePrinter() {
        QFETCH(bool, printer);
        QFETCH(bool, mostrar);
        QFETCH(bool, shown);
        // Set before the screen opens, so the printer is known from its first drawing on.
        if (printer)
            _h->caixa.printing.printer =
                CaixaDefaultPrinter{QStringLiteral("Caixa"), true, mostrar};
        CaixaPdvScreen* screen = open();
        QVERIFY(screen);
        auto* share = screen->findChild<QToolButton*>("caixaPdvCompartilhar");
        auto* print = screen->findChild<QToolButton*>("caixaPdvImprimir");
        QVERIFY(!print->isVisible());
        caixa().adicionarAoCarrinho("Água", 3, 4);
        // 4 in cash covers the one line of 4. The sale is registered through the controller,
        // without going by the payment page.
        caixa().setValorPagamento("dinheiro", 4);
        QVERIFY(awaitTask(caixa().registrarVenda()));
        // The buttons come with the screen's redraw after the sale: awaited where they show,
        // looked at once everything the sale started has run where they do not.
        if (!shown) {
            QVERIFY(_h->caixa.api.settle());
            EventLoop::runQueued();
            QVERIFY(!print->isVisible());
            QVERIFY(!share->isVisible());
            return;
        }
        QTRY_VERIFY(print->isVisible());
        QTRY_VERIFY(share->isVisible());
        QTest::mouseClick(print, Qt::LeftButton);
        QTest::mouseClick(share, Qt::LeftButton);
        // Both clicks end in the same recorder, in the order they were made: the print first, then
        // the share.
        QTRY_COMPARE(_h->finishing.calls.size(), 2);
        QCOMPARE(_h->finishing.calls.at(0).what, QStringLiteral("finalize"));
        QCOMPARE(_h->finishing.calls.at(0).orderId, 500);
        // A reprint asked for by hand prints whatever the automatic-print switches say.
        QVERIFY(!_h->finishing.calls.at(0).respectAutoPrintSettings);
        QCOMPARE(_h->finishing.calls.at(1).what, QStringLiteral("share"));
        // The first item of the next sale hides them.
        caixa().adicionarAoCarrinho("Água", 3, 4);
        QTRY_VERIFY(!print->isVisible());
    }

    void anEmployeeWithoutTheModuleSeesOnlyThat() {
        // Must be set before open(), which otherwise waits for product rows that this employee
        // never gets.
        _h->semAcesso = true;
        CaixaPdvScreen* screen = open(QSize(1000, 720), true);
        QVERIFY(screen);
        QTRY_VERIFY(screen->findChild<QLabel*>("caixaPdvSemAcesso"));
        QVERIFY(screen->findChild<QLabel*>("caixaPdvSemAcesso")->isVisible());
        // Either way is accepted: the search field may not have been built, or it may be there but
        // hidden.
        QVERIFY(!search(screen) || !search(screen)->isVisible());
        // In the dashboard's slot the page has no way back of its own.
        for (QWidget* back : screen->findChildren<QWidget*>("backButton"))
            QVERIFY(!back->isVisible());
    }

    void theCartGoesToATableOnlyWhenTheTableTakesIt() {
        RestaurantTableModel livre = RestaurantTableModel::freeTable(4);
        livre.id = 40;
        RestaurantTableModel agrupada = RestaurantTableModel::freeTable(5);
        agrupada.id = 50;
        // Groups refer to the table's id, not its number: 40 is the id of table 4.
        agrupada.groupedWithTableId = 40;
        RestaurantTableModel ocupada = RestaurantTableModel::freeTable(6);
        ocupada.id = 60;
        ocupada.status = TableStatus::occupied;
        _h->mesas = {livre, agrupada, ocupada};
        CaixaPdvScreen* screen = open();
        QVERIFY(screen);
        caixa().adicionarAoCarrinho(*_h->product(4).name, 4, 23.9);
        // The discount is set on the first line so that the prices sent to the table can show it
        // was left out.
        caixa().setDesconto(caixa().carrinho().at(0).id, 10);
        caixa().adicionarAoCarrinho(*_h->product(8).name, 8, 5.32, QStringLiteral("0.532 kg"));
        // Goes through the whole way once: pick the table, read the question, confirm. The
        // question it expects is written for table 4 and two lines, so it fits only calls made
        // with that cart and number.
        const auto sendTo = [&](int number) {
            // Not awaited, because the task itself waits for the sheet and the dialog that are
            // answered below.
            startTask(screen->_vincularMesa());
            QTRY_VERIFY(_hosted->top<CaixaMesaPickerSheet>());
            auto* sheet = _hosted->top<CaixaMesaPickerSheet>();
            // A table grouped into another is not offered; the one leading the group is.
            QVERIFY(!sheet->findChild<QPushButton*>("caixaMesa_5"));
            // An occupied table is offered too, since items can be added to its order.
            QVERIFY(sheet->findChild<QPushButton*>("caixaMesa_6"));
            QTest::mouseClick(
                sheet->findChild<QPushButton*>("caixaMesa_" + QString::number(number)),
                Qt::LeftButton);
            QTRY_VERIFY(_hosted->top<CaixaConfirmDialog>());
            auto* dialog = _hosted->top<CaixaConfirmDialog>();
            QCOMPARE(dialog->findChild<QLabel*>("caixaConfirmTitulo")->text(),
                     QStringLiteral("Vincular mesa"));
            QCOMPARE(dialog->findChild<QLabel*>("caixaConfirmTexto")->text(),
                     QStringLiteral("Levar 2 itens para a Mesa 4? Os itens saem do caixa e passam "
                                    "a fazer parte do pedido dessa mesa."));
            QCOMPARE(dialog->findChild<QPushButton*>("caixaConfirmOk")->text(),
                     QStringLiteral("Levar à mesa"));
            QTest::mouseClick(dialog->findChild<QPushButton*>("caixaConfirmOk"), Qt::LeftButton);
        };
        _h->caixa.orders.refuseTable = true;
        sendTo(4);
        // The refused attempt is recorded as well, so the accepted one below is number 2.
        QTRY_COMPARE(_h->caixa.orders.placements.size(), 1);
        QTRY_VERIFY(!_snacks->custom.isEmpty());
        QCOMPARE(customMessages().last(),
                 "E: Não foi possível levar os itens para a Mesa 4. O carrinho continua no caixa.");
        // The cart may be emptied only after the table has taken the items. After a refusal both
        // lines are still there and can be sent again.
        QCOMPARE(caixa().carrinho().size(), 2);
        _h->caixa.orders.refuseTable = false;
        sendTo(4);
        QTRY_COMPARE(_h->caixa.orders.placements.size(), 2);
        QTRY_VERIFY(caixa().carrinho().isEmpty());
        QCOMPARE(customMessages().last(), "S: Itens enviados para a Mesa 4.");
        const auto& [lines, number] = _h->caixa.orders.placements.last();
        QCOMPARE(number, 4);
        QCOMPARE(lines.size(), 2);
        // The line's 10 % stays at the counter: the table prices it in full.
        QCOMPARE(lines.at(0).price, std::optional<double>(23.9));
        // The note travels with its line, so the weight can still be read in the table's order.
        QCOMPARE(lines.at(1).note, std::optional<QString>(QStringLiteral("0.532 kg")));
    }

    void screenshots() {
        CaixaPdvScreen* screen = open(QSize(1100, 720));
        QVERIFY(screen);
        caixa().adicionarAoCarrinho(*_h->product(4).name, 4, 23.9);
        caixa().alterarQuantidade(caixa().carrinho().at(0).id, 2);
        // The price agrees with the note: 0.532 kg at 10.00 per kg is 5.32.
        caixa().adicionarAoCarrinho(QStringLiteral("Queijo minas"), weighedProductId, 5.32,
                                    QStringLiteral("0.532 kg × R$ 10.00/kg"));
        caixa().setDesconto(caixa().carrinho().at(1).id, 12.5);
        CaixaCartModel pizza;
        pizza.price = 45;
        pizza.discountedPrice = 45;
        pizza.quantity = 1;
        pizza.variation = {{QStringLiteral("Tamanho"), QStringLiteral("Grande")}};
        // The ids 1 and 8 tie this list to the names and prices in the one below, so both lists
        // must use the same ids.
        pizza.addOnIds = {{1, 2}, {8, 1}};
        pizza.addOns = {{1, QStringLiteral("Bacon extra"), 4},
                        {8, QStringLiteral("Queijo extra"), 3.5}};
        pizza.note = QStringLiteral("sem cebola");
        pizza.product = CaixaCartModel::Product{5, QStringLiteral("Pizza da casa")};
        caixa().adicionarCartModelAoCarrinho(pizza);
        // Grid and list, each in light and dark, make four pictures of one cart on the same open
        // screen.
        for (const bool grid : {true, false}) {
            screen->picker()->setGrid(grid);
            for (const bool dark : {false, true}) {
                CaixaScreenTestTheme::apply(dark);
                QVERIFY(Screenshot::saveAtRest(
                    _hosted->host(), QStringLiteral("caixa_pdv_cart_%1_%2")
                                         .arg(grid ? "grade" : "lista", dark ? "dark" : "light")));
            }
        }
        CaixaScreenTestTheme::apply(false);
    }
};

}  // namespace CaixaPdvScreenTest

// The screen is made of widgets, so the run needs the QApplication that this main sets up.
QTEST_MAIN(CaixaPdvScreenTest::TestCaixaPdvScreen)
#include "tst_caixa_pdv_screen.moc"
