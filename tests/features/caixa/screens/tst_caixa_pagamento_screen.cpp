/*
 * Drives the payment page with simulated clicks and keys in a hosted window, then checks the
 * page's widgets, the cash register's controller and the doubles that record terminal, printing
 * and snackbar calls. init() builds a fresh harness with the register open and a cart worth
 * 100,00. A test may then script the doubles; it calls open(), acts, and lets the page catch up
 * before it looks. The page redraws later than the controller changes, so a check on it needs
 * settle() or a waiting QTRY macro first. _page turns null when the page is destroyed, which is
 * how a finished sale is recognised.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include "features/caixa/caixa_pdv_test_support.h"
#include "features/caixa/screens/caixa_pagamento_screen.h"
#include "features/caixa/screens/caixa_screen_test_theme.h"
#include "features/caixa/widgets/caixa_crediario_dialog.h"
#include "helper/text/price_converter.h"
#include "interface/sale_finishing.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "util/clock.h"

namespace CaixaPagamentoScreenTest {

using namespace CaixaPdvTestSupport;

namespace {

QString amountOf(QWidget* root, const QString& rowName) {
    auto* row = root->findChild<QWidget*>(rowName);
    auto* amount = row ? row->findChild<QLabel*>("rowAmount") : nullptr;
    return amount ? amount->text() : QStringLiteral("<none>");
}

}  // namespace

// The counter sale's payment page against the double's cash register: the entries and their
// mask, what is missing or the change, the card menu and the terminal, the pre-sale queue, the
// credit customer, and the registration with its print after the page has closed.
class TestCaixaPagamentoScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<PdvHarness> _h;
    // Holds the window the page lives in. It must go before _h, because the page was built from
    // the harness's dependencies; cleanup() keeps that order.
    std::unique_ptr<HostedNavigator> _hosted;
    std::unique_ptr<RecordingSnackbarSink> _snacks;
    // Does not own the page. It becomes null by itself when the page is deleted, so tests can wait
    // on isNull() after a sale without touching a dangling pointer.
    QPointer<CaixaPagamentoScreen> _page;

    CaixaController& caixa() { return *_h->caixa.controller; }

    // Gives null when the window never became visible to the system, so callers wrap it in
    // QVERIFY. Whatever shapes the first drawing, such as discounts, entries or the terminal's
    // state, has to be set before this call.
    CaixaPagamentoScreen* open(QSize size = QSize(1000, 760)) {
        _hosted = std::make_unique<HostedNavigator>(size);
        if (!_hosted->exposed()) return nullptr;
        _page = _hosted->open<CaixaPagamentoScreen>(
            ViewKind::page, [d = _h->deps()] { return new CaixaPagamentoScreen(d); });
        return _page;
    }
    // The page redraws one turn of the event loop after the controller changed; a loaded machine
    // may take a while to get there.
    QLineEdit* field(const QString& metodo) {
        // The lambda stores the result of its latest search here, so the wait's own return value
        // can be dropped: a field that never appears leaves this null.
        QLineEdit* found = nullptr;
        (void)EventLoop::waitUntil([&] {
            return (found = _page->findChild<QLineEdit*>("caixaPagamentoValor_" + metodo)) !=
                   nullptr;
        });
        return found;
    }
    // A row that exists but is hidden counts as not listed. Unlike field() this looks only once,
    // so settle() or QTRY_VERIFY must give the page time to redraw.
    bool listed(const QString& metodo) {
        auto* row = _page->findChild<QWidget*>("caixaPagamentoEntrada_" + metodo);
        return row && row->isVisible();
    }
    // Counts only the POSTs, since a request to the same path with another method does not
    // register a sale.
    int salesSent() {
        int n = 0;
        for (const RecordedRequest& r :
             _h->caixa.backend().requestsTo("/api/v1/vendor/caixa/transacao"))
            n += r.method == QByteArrayLiteral("POST") ? 1 : 0;
        return n;
    }
    QPushButton* button(const char* name) { return _page->findChild<QPushButton*>(name); }
    QString resto() { return _page->findChild<QLabel*>("caixaPagamentoResto")->text(); }
    QString restoTitulo() { return _page->findChild<QLabel*>("caixaPagamentoRestoTitulo")->text(); }
    // Reads the name of the style role the label carries, so a test can check red, green or plain
    // text without looking at pixels.
    QString restoRole() {
        return _page->findChild<QLabel*>("caixaPagamentoResto")->property("themeRole").toString();
    }
    // The page redraws one turn of the event loop after the controller changed, and a step may
    // have asked the double first.
    void settle() {
        (void)EventLoop::waitUntil(
            [this] { return _h->caixa.api.idle() && _h->caixa.api.backend().inProgress() == 0; });
        // Runs last on purpose: the redraw is queued by changes that the answers bring, so it can
        // only be flushed once no request is running.
        EventLoop::runQueued();
    }
    // The menu does not have to exist when the click returns, so it is awaited. The result is null
    // if it never opens.
    QMenu* openCardMenu() {
        QTest::mouseClick(button("caixaPagamentoCartao"), Qt::LeftButton);
        QMenu* menu = nullptr;
        (void)EventLoop::waitUntil(
            [&] { return (menu = _page->findChild<QMenu*>("caixaCartaoMenu")) != nullptr; });
        return menu;
    }
    // Picks the entry by the method stored in the action's data, not by its caption.
    void choose(QMenu* menu, const QString& metodo) {
        for (QAction* action : menu->actions())
            if (action->data().toString() == metodo) action->trigger();
        // Triggering an action from code does not close its menu as a user's click would, so it is
        // closed here.
        menu->close();
    }

private Q_SLOTS:
    // The assets are loaded once for the whole run; everything that a test can change is rebuilt
    // in init().
    void initTestCase() { ProgramAssets::load(); }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void init() {
        // Every style rule the page meets names a property its widget has.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("does not have a property named")));
        // The theme is applied before any page is built, so the warning check above covers the
        // page's first styling too.
        CaixaScreenTestTheme::apply(false);
        // A fixed time keeps whatever the page derives from the clock the same on each run.
        Clock::set(QDateTime(QDate(2026, 12, 16), QTime(12, 30)));
        _h = std::make_unique<PdvHarness>(12);
        QVERIFY(_h->caixa.api.ready());
        _snacks = std::make_unique<RecordingSnackbarSink>();
        // The register is opened before the cart is filled, and the task is awaited so that the
        // tests start from an open register.
        QVERIFY(awaitTask(caixa().abrirCaixa(100)));
        // The two lines cost 60 and 40. The amounts expected below, such as a change of 50 for 150
        // paid, all start from this total of 100.
        caixa().adicionarAoCarrinho("Pizza grande", 4, 60);
        caixa().adicionarAoCarrinho("Refrigerante", 9, 40);
    }
    void cleanup() {
        // Answers still on their way are awaited first, while the page, the snackbar sink and the
        // harness they may reach are alive.
        QVERIFY(_h->caixa.api.settle());
        _hosted.reset();
        _snacks.reset();
        _h.reset();
        Clock::reset();
    }

    // The first click enters the 100 that is missing. The second finds nothing missing and must
    // leave the entry at 100, neither doubling nor clearing it.
    void aMethodButtonTakesWhatIsMissing() {
        QVERIFY(open());
        QVERIFY(_page->findChild<QLabel*>("caixaPagamentoSemEntradas")->isVisible());
        QTest::mouseClick(button("caixaPagamentoDinheiro"), Qt::LeftButton);
        settle();
        QCOMPARE(field("dinheiro")->text(), QStringLiteral("100,00"));
        QTest::mouseClick(button("caixaPagamentoDinheiro"), Qt::LeftButton);
        settle();
        QCOMPARE(caixa().pagamentos().at("dinheiro"), 100.0);
        // Cash covers the total: PIX would be lowered to nothing and is not listed.
        QTest::mouseClick(button("caixaPagamentoPix"), Qt::LeftButton);
        settle();
        QVERIFY(!listed("pix"));
        QVERIFY(listed("dinheiro"));
    }

    void thePaidBlock_data() {
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("canRegister");
        // The digits are cents: 15000 is 150,00, which is 50 more than the total of 100, so the
        // block changes its title to the change due.
        QTest::newRow("cash above the total gives change")
            << "dinheiro"
            << "15000"
            << "Troco" << 50.0 << "caixaGreenText" << true;
        // Exactly paid is not change: the title stays "Falta pagar" with 0,00, in the plain text
        // role, and the sale can be registered.
        QTest::newRow("pix of the total") << "pix"
                                          << "10000"
                                          << "Falta pagar" << 0.0 << "bodyText" << true;
        // 4000 is 40,00, so 60 of the 100 is still missing and the button stays disabled.
        QTest::newRow("short") << "pix"
                               << "4000"
                               << "Falta pagar" << 60.0 << "caixaRedText" << false;
    }
    void thePaidBlock() {
        QFETCH(QString, metodo);
        QFETCH(QString, typed);
        QFETCH(QString, titulo);
        QFETCH(double, amount);
        QFETCH(QString, role);
        QFETCH(bool, canRegister);
        QVERIFY(open());
        QTest::mouseClick(button(metodo == "pix" ? "caixaPagamentoPix" : "caixaPagamentoDinheiro"),
                          Qt::LeftButton);
        settle();
        QLineEdit* f = field(metodo);
        // The method button has already filled in 100,00. It is removed first, so that the typed
        // digits make up the whole amount.
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, typed);
        settle();
        QCOMPARE(restoTitulo(), titulo);
        QCOMPARE(resto(), PriceConverter::convertPrice(amount));
        QCOMPARE(restoRole(), role);
        QCOMPARE(button("caixaPagamentoRegistrar")->isEnabled(), canRegister);
        // The button's caption changes along with its state: it names the finishing keys only
        // while the sale can be registered.
        QCOMPARE(button("caixaPagamentoRegistrar")->text(),
                 canRegister ? QStringLiteral("Enter ou F9 – Finalizar")
                             : QStringLiteral("Complete o pagamento"));
    }

    // Digits enter from the right as cents, each one pushing the others a place to the left. The
    // second half shows how an amount of another method is limited by what cash has left open.
    void theAmountMask() {
        QVERIFY(open());
        QTest::mouseClick(button("caixaPagamentoDinheiro"), Qt::LeftButton);
        settle();
        QLineEdit* f = field("dinheiro");
        f->selectAll();
        QTest::keyClick(f, Qt::Key_Backspace);
        // The same field is typed into again below, so it has to outlive the removal of its entry
        // and the redraw that follows.
        settle();
        // Emptied, the entry leaves the payment.
        QVERIFY(!caixa().pagamentos().contains("dinheiro"));
        QStringList shown;
        // The text is read right after each key, with no settle(): the mask has to format within
        // the key press itself, not in the later redraw.
        for (const char c : QByteArray("12345")) {
            QTest::keyClick(f, c);
            shown << f->text();
        }
        QCOMPARE(shown, QStringList({"0,01", "0,12", "1,23", "12,34", "123,45"}));
        // Ten digits have now been typed, 1234567890, but the field holds nine: 1.234.567,89. The
        // last 0 is not taken.
        QTest::keyClicks(f, "67890");
        QCOMPARE(f->text(), QStringLiteral("1.234.567,89"));
        settle();
        QCOMPARE(caixa().pagamentos().at("dinheiro"), 1234567.89);
        // Another method above what is left is lowered, and shown lowered.
        caixa().setValorPagamento("dinheiro", 30);
        settle();
        QTest::mouseClick(button("caixaPagamentoPix"), Qt::LeftButton);
        settle();
        QLineEdit* pix = field("pix");
        QCOMPARE(pix->text(), QStringLiteral("70,00"));
        pix->selectAll();
        // The digits replace the selected text and make 150,00. That is above the open 70, so the
        // controller keeps 70 and sets its error, and the redraw brings the field back to 70,00.
        QTest::keyClicks(pix, "15000");
        settle();
        QCOMPARE(pix->text(), QStringLiteral("70,00"));
        QCOMPARE(caixa().erro(), std::optional<QString>("Excedente so e permitido em dinheiro."));
    }

    void theItemsPanelNeedsTheWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("items");
        // The two widths lie on either side of the border: the items panel first appears at 520.
        QTest::newRow("519") << 519 << false;
        QTest::newRow("520") << 520 << true;
    }
    void theItemsPanelNeedsTheWidth() {
        QFETCH(int, width);
        QFETCH(bool, items);
        // The discount is a percentage of one line: 10 % of the 60 is 6, which leaves 94 of the
        // 100 to pay.
        caixa().setDesconto(caixa().carrinho().at(0).id, 10);
        QVERIFY(open(QSize(width, 760)));
        // The totals are shown in one place at a time, in the items panel or in the narrow column.
        // The prefix then picks the visible set, and both must show the same three amounts.
        QTRY_COMPARE(_page->findChild<QWidget*>("caixaPagamentoItens")->isVisible(), items);
        QCOMPARE(_page->findChild<QWidget*>("caixaPagamentoColunaTotais")->isVisible(), !items);
        const QString prefix = items ? "caixaPagamentoItens" : "caixaPagamentoColuna";
        QCOMPARE(amountOf(_page, prefix + "Subtotal"), PriceConverter::convertPrice(100));
        QCOMPARE(amountOf(_page, prefix + "Desconto"), "- " + PriceConverter::convertPrice(6));
        QCOMPARE(amountOf(_page, prefix + "Total"), PriceConverter::convertPrice(94));
    }

    void theCardMenuChargesOnlyWhileTheTerminalIsThere_data() {
        QTest::addColumn<bool>("ativo");
        QTest::addColumn<QString>("metodo");
        QTest::addColumn<int>("charges");
        QTest::newRow("credit with the terminal") << true << "credito" << 1;
        QTest::newRow("debit with the terminal") << true << "debito" << 1;
        QTest::newRow("credit without it") << false << "credito" << 0;
        // The terminal is there in this row, yet no charge is expected: a meal voucher is only
        // entered as paid.
        QTest::newRow("a voucher never") << true << "vale_refeicao" << 0;
    }
    void theCardMenuChargesOnlyWhileTheTerminalIsThere() {
        QFETCH(bool, ativo);
        QFETCH(QString, metodo);
        QFETCH(int, charges);
        // The terminal double is set up before the page opens: whether it is active, and the
        // answer to the next charge, here 100 approved with a number and a card brand.
        _h->terminal.ativo = ativo;
        _h->terminal.nextResult =
            PinpdvChargeResult{100, QStringLiteral("777"), QStringLiteral("VISA")};
        QVERIFY(open());
        QMenu* menu = openCardMenu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 4);
        choose(menu, metodo);
        QTRY_COMPARE(_h->terminal.charges.size(), charges);
        // The entry takes the whole 100 in every row, whether or not the terminal was asked.
        QCOMPARE(caixa().pagamentos().at(metodo), 100.0);
        if (charges == 0) return;
        QCOMPARE(_h->terminal.charges.at(0).valor, 100.0);
        // The terminal is told the kind of card as a number: 3 for debit and 2 for credit.
        QCOMPARE(_h->terminal.charges.at(0).tipoPagamento, metodo == "debito" ? 3 : 2);
        QTRY_COMPARE(_snacks->app.last().title, QStringLiteral("Cartão aprovado"));
        QCOMPARE(_snacks->app.last().message,
                 PriceConverter::convertPrice(100) + QStringLiteral("  •  VISA · NSU 777"));
    }

    // No result is scripted for the first charge, and the test expects it to end unapproved. The
    // row stays so the cashier can try again, but its amount is emptied, so nothing counts as
    // paid.
    void aDeclinedChargeLeavesTheEntryUnpaidAndTheSaleBlocked() {
        _h->terminal.ativo = true;
        QVERIFY(open());
        choose(openCardMenu(), "credito");
        QTRY_COMPARE(_h->terminal.charges.size(), 1);
        settle();
        QVERIFY(listed("credito"));
        QCOMPARE(field("credito")->text(), QString());
        QVERIFY(_page->findChild<QLabel*>("caixaPagamentoNaoAprovado")->isVisible());
        QVERIFY(!button("caixaPagamentoRegistrar")->isEnabled());
        QCOMPARE(button("caixaPagamentoRegistrar")->text(), QStringLiteral("Complete o pagamento"));
        // Charged again, for another amount: the amount charged replaces the typed one.
        caixa().setValorPagamento("credito", 100);
        // The terminal approves 95.50 instead of 100, without a number or brand. The entry must
        // follow the terminal, or the sale would record money that was not charged.
        _h->terminal.nextResult = PinpdvChargeResult{95.5, std::nullopt, std::nullopt};
        // The button is looked up inside the credit row, because its name does not say which entry
        // it belongs to.
        auto* maquininha = _page->findChild<QWidget*>("caixaPagamentoEntrada_credito")
                               ->findChild<QToolButton*>("caixaPagamentoMaquininha");
        QTest::mouseClick(maquininha, Qt::LeftButton);
        QTRY_COMPARE(_h->terminal.charges.size(), 2);
        QTRY_COMPARE(field("credito")->text(), QStringLiteral("95,50"));
        QTRY_VERIFY(!_page->findChild<QLabel*>("caixaPagamentoNaoAprovado")->isVisible());
        // An approved charge is never charged a second time.
        QVERIFY(!maquininha->isEnabled());
        // A disabled button delivers no click, so the method behind it is called directly to show
        // that it refuses by itself. The count of charges stays at 2.
        startTask(_page->_passarNaMaquininha("credito", 95.5));
        QTRY_COMPARE(_snacks->app.last().message,
                     QStringLiteral("Este cartão já foi aprovado na maquininha."));
        QCOMPARE(_h->terminal.charges.size(), 2);
    }

    void aQueuedPreSaleTurnsItsButtonOff() {
        QVERIFY(open());
        choose(openCardMenu(), "debito");
        settle();
        auto* fila = _page->findChild<QWidget*>("caixaPagamentoEntrada_debito")
                         ->findChild<QToolButton*>("caixaPagamentoFila");
        QVERIFY(fila->isEnabled());
        // A refused pre-sale is recorded too, which gives the test something to wait for. The
        // button must stay enabled afterwards so that it can be sent again.
        _h->terminal.presaleAccepted = false;
        QTest::mouseClick(fila, Qt::LeftButton);
        QTRY_COMPARE(_h->terminal.presales.size(), 1);
        settle();
        QVERIFY(fila->isEnabled());
        _h->terminal.presaleAccepted = true;
        QTest::mouseClick(fila, Qt::LeftButton);
        QTRY_VERIFY(!fila->isEnabled());
        QCOMPARE(fila->toolTip(), QStringLiteral("Já está na fila da maquininha"));
        // The refused attempt is the first record, so the accepted one is read with last().
        QCOMPARE(_h->terminal.presales.last().descricao, QStringLiteral("Venda Débito"));
        QCOMPARE(_h->terminal.presales.last().tipoPagamento, 3);
        // The queued entry still counts as paid.
        QVERIFY(button("caixaPagamentoRegistrar")->isEnabled());
    }

    void theCreditCustomerTakesTheCreditEntry() {
        // The customers are set before the dialog opens. The second has no fourth value, so the
        // detail line checked below is the phone number alone.
        _h->caixa.credit.list = QList<CreditAccountCustomer>{
            {1, QStringLiteral("Ana Souza"), QStringLiteral("(11) 1111-2222"), 50},
            {2, QStringLiteral("Bruno Lima"), QStringLiteral("(21) 99876-5432"), std::nullopt}};
        QVERIFY(open());
        QTest::mouseClick(button("caixaPagamentoCrediario"), Qt::LeftButton);
        QTRY_VERIFY(_hosted->top<CaixaCrediarioDialog>());
        auto* dialog = _hosted->top<CaixaCrediarioDialog>();
        // The spaces and capitals check that the search trims the text and ignores case. "BRU"
        // fits Bruno Lima only, so the button of customer 1 disappears.
        QTest::keyClicks(dialog->findChild<QLineEdit*>("caixaCrediarioBusca"), "  BRU");
        QTRY_VERIFY(!dialog->findChild<QPushButton*>("caixaCrediarioCliente_1"));
        // Added to the text already there, this makes "  BRUx", which fits nobody.
        QTest::keyClicks(dialog->findChild<QLineEdit*>("caixaCrediarioBusca"), "x");
        QTRY_VERIFY(dialog->findChild<QLabel*>("caixaCrediarioNenhum"));
        QCOMPARE(
            dialog->findChild<QLabel*>("caixaCrediarioNenhum")->text(),
            QStringLiteral("Nenhum cliente encontrado.\nCadastre na aba Crediário > Clientes."));
        // The search covers phone numbers as well: 9876 occurs in (21) 99876-5432 and not in the
        // other customer's number.
        dialog->findChild<QLineEdit*>("caixaCrediarioBusca")->setText("9876");
        QTRY_VERIFY(dialog->findChild<QPushButton*>("caixaCrediarioCliente_2"));
        QTest::mouseClick(dialog->findChild<QPushButton*>("caixaCrediarioCliente_2"),
                          Qt::LeftButton);
        QTRY_VERIFY(caixa().crediarioCliente().has_value());
        QTRY_VERIFY(listed("crediario"));
        // Choosing the customer also creates the credit entry, with the whole missing amount of
        // 100.
        QCOMPARE(caixa().pagamentos().at("crediario"), 100.0);
        QCOMPARE(_page->findChild<QLabel*>("caixaPagamentoClienteNome")->text(),
                 QStringLiteral("Crediário: Bruno Lima"));
        QCOMPARE(_page->findChild<QLabel*>("caixaPagamentoClienteDetalhe")->text(),
                 QStringLiteral("(21) 99876-5432"));
        // Customer and entry belong together: removing the customer must take the entry away, or a
        // credit amount would be left with nobody owing it.
        QTest::mouseClick(_page->findChild<QToolButton*>("caixaPagamentoClienteRemover"),
                          Qt::LeftButton);
        settle();
        QVERIFY(!caixa().crediarioCliente());
        QVERIFY(!listed("crediario"));
        QVERIFY(!_page->findChild<QWidget*>("caixaPagamentoClienteChip")->isVisible());
    }

    void aRegisteredSaleClosesThePageAndPrintsAfterwards() {
        // Lets the finishing double note, at the moment it is called, whether the page still
        // existed. The test reads it back as call.pageOpen.
        _h->finishing.pageOpen = [this] { return !_page.isNull(); };
        QVERIFY(open());
        QTest::mouseClick(button("caixaPagamentoPix"), Qt::LeftButton);
        settle();
        QTest::mouseClick(button("caixaPagamentoRegistrar"), Qt::LeftButton);
        QTRY_VERIFY(_page.isNull());
        // Checked as soon as the page is gone: printing must not have begun by then. The next line
        // waits for it to come.
        QCOMPARE(_h->finishing.calls.size(), 0);
        QTRY_COMPARE(_h->finishing.calls.size(), 1);
        const RecordingSaleFinishing::Call& call = _h->finishing.calls.at(0);
        QCOMPARE(call.what, QStringLiteral("finalize"));
        QCOMPARE(call.orderId, 500);
        // The print that follows a sale obeys the automatic-print switches, unlike a reprint asked
        // for by hand.
        QVERIFY(call.respectAutoPrintSettings);
        QVERIFY(!call.pageOpen);
        QCOMPARE(_snacks->app.last().title, QStringLiteral("Sucesso"));
        QVERIFY(caixa().carrinho().isEmpty());
    }

    // The keys the buttons name, typed wherever the focus stands on the page, an amount field
    // included: a letter there is never a digit of the amount.
    void theKeysTheButtonsName_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("focus");  // "page" or the method whose field holds the focus
        QTest::addColumn<QString>("listedAfter");
        QTest::newRow("d on the page") << int(Qt::Key_D) << "page"
                                       << "dinheiro";
        QTest::newRow("p on the page") << int(Qt::Key_P) << "page"
                                       << "pix";
        QTest::newRow("d in the pix field") << int(Qt::Key_D) << "pix"
                                            << "dinheiro";
    }
    void theKeysTheButtonsName() {
        QFETCH(int, key);
        QFETCH(QString, focus);
        QFETCH(QString, listedAfter);
        // PIX needs an entry before the page opens, since the last row types into its amount
        // field. 60 is left open for the cash that D adds.
        caixa().setValorPagamento("pix", 40);
        QVERIFY(open());
        QWidget* target = _page;
        if (focus != QLatin1String("page")) {
            QLineEdit* edit = field(focus);
            QVERIFY(edit);
            target = edit;
        }
        const QString before = focus == QLatin1String("page") ? QString() : field(focus)->text();
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        settle();
        QTRY_VERIFY(listed(listedAfter));
        // The letter must not change the amount: "40,00" has to read the same after D. The rows
        // typed on the page have no text to compare.
        if (!before.isEmpty()) QCOMPARE(field(focus)->text(), before);
    }

    void theCardAndCreditKeysOpenTheirChoices() {
        _h->caixa.credit.list = QList<CreditAccountCustomer>{
            {1, QStringLiteral("Ana Souza"), QStringLiteral("(11) 1111-2222"), 50}};
        QVERIFY(open());
        _page->setFocus();
        QTest::keyClick(_page, Qt::Key_C);
        QTRY_VERIFY(_page->findChild<QMenu*>("caixaCartaoMenu"));
        _page->findChild<QMenu*>("caixaCartaoMenu")->close();
        // The closed menu is deleted, not just hidden, so the wait ends when it can no longer be
        // found. Focus then goes back to the page for the next key.
        QTRY_VERIFY(!_page->findChild<QMenu*>("caixaCartaoMenu"));
        _page->setFocus();
        QTest::keyClick(_page, Qt::Key_N);
        QTRY_VERIFY(_hosted->top<CaixaCrediarioDialog>());
        // Typed into the dialog's search, a letter is the search's, not the page's.
        auto* busca =
            _hosted->top<CaixaCrediarioDialog>()->findChild<QLineEdit*>("caixaCrediarioBusca");
        busca->setFocus();
        // Both letters are shortcuts of the page, so if the dialog let them through, a cash or PIX
        // entry would be listed below.
        QTest::keyClicks(busca, "dp");
        QCOMPARE(busca->text(), QStringLiteral("dp"));
        settle();
        QVERIFY(!listed("dinheiro"));
        QVERIFY(!listed("pix"));
        Navigation::back();
        QTRY_VERIFY(!_hosted->top<CaixaCrediarioDialog>());
    }

    void enterAndF9FinishTheSale_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        // Qt gives the keypad's Enter a key code of its own, so it needs its own row.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("F9") << int(Qt::Key_F9);
    }
    void enterAndF9FinishTheSale() {
        QFETCH(int, key);
        _h->finishing.pageOpen = [this] { return !_page.isNull(); };
        QVERIFY(open());
        _page->setFocus();
        // Not paid yet: the key does what the disabled button does, nothing.
        QTest::keyClick(_page, Qt::Key(key));
        settle();
        QVERIFY(!_page.isNull());
        QCOMPARE(salesSent(), 0);
        QTest::keyClick(_page, Qt::Key_D);
        settle();
        QLineEdit* cash = field("dinheiro");
        QVERIFY(cash);
        cash->setFocus();
        // The key is pressed inside the amount field, where the cashier's focus usually is, and
        // must still finish the sale.
        QTest::keyClick(cash, Qt::Key(key));
        QTRY_VERIFY(_page.isNull());
        QTRY_COMPARE(_h->finishing.calls.size(), 1);
        // One key press must send one sale; a second POST would register it twice.
        QCOMPARE(salesSent(), 1);
    }

    void aRefusedSaleKeepsThePageAndItsEntries() {
        // The answer is scripted before the page opens: the server refuses the sale with status
        // 500 and an empty object.
        _h->caixa.backend().respond("POST", "/api/v1/vendor/caixa/transacao",
                                    ScriptedResponse::json(500, Json::object()));
        QVERIFY(open());
        QTest::mouseClick(button("caixaPagamentoDinheiro"), Qt::LeftButton);
        settle();
        QTest::mouseClick(button("caixaPagamentoRegistrar"), Qt::LeftButton);
        QTRY_COMPARE(_snacks->app.size(), 1);
        QCOMPARE(_snacks->app.last().title, QStringLiteral("Erro"));
        QCOMPARE(_snacks->app.last().message,
                 QStringLiteral("Falha ao registrar venda no backend (ver logs da API)"));
        QVERIFY(!_page.isNull());
        QCOMPARE(field("dinheiro")->text(), QStringLiteral("100,00"));
        // Waits a little longer than the pause between payment and print, so that a print wrongly
        // scheduled for the refused sale would have shown up.
        QTest::qWait(printAfterPaymentViewMs + 50);
        QVERIFY(_h->finishing.calls.isEmpty());
    }

    void screenshots() {
        _h->caixa.credit.list = QList<CreditAccountCustomer>{
            {1, QStringLiteral("Ana Souza"), QStringLiteral("(11) 1111-2222"), 50},
            {2, QStringLiteral("Bruno Lima"), QStringLiteral("(21) 99876-5432"), 12.5}};
        // The customer is set before the credit entry that belongs to it.
        caixa().setCrediarioCliente(_h->caixa.credit.list->at(0));
        caixa().setValorPagamento("pix", 30);
        caixa().setValorPagamento("credito", 20);
        caixa().setValorPagamento("crediario", 25);
        // Cash comes last because only cash may exceed the rest: 30, 20 and 25 leave 25 open, so
        // 50 in cash shows a change of 25.
        caixa().setValorPagamento("dinheiro", 50);
        QVERIFY(open());
        for (const bool dark : {false, true}) {
            // The page stays open while the theme changes under it; settle() lets it redraw before
            // the picture is taken.
            CaixaScreenTestTheme::apply(dark);
            const QString mode = dark ? "dark" : "light";
            settle();
            QVERIFY(Screenshot::save(_hosted->host(), "caixa_pagamento_entradas_" + mode));
            QMenu* menu = openCardMenu();
            QVERIFY(menu);
            QVERIFY(Screenshot::saveAtRest(*menu, "caixa_pagamento_menu_cartao_" + mode));
            menu->close();
            // Cleared so that the press asks for a customer again; the line after the dialog
            // closes puts the first one back.
            caixa().setCrediarioCliente(std::nullopt);
            // Started and not awaited: the dialog it opens has to stay up for the picture.
            startTask(_page->_onCrediarioPressed());
            QTRY_VERIFY(_hosted->top<CaixaCrediarioDialog>());
            settle();
            QVERIFY(Screenshot::save(_hosted->host(), "caixa_crediario_dialog_" + mode));
            Navigation::back();
            QTRY_VERIFY(!_hosted->top<CaixaCrediarioDialog>());
            caixa().setCrediarioCliente(_h->caixa.credit.list->at(0));
        }
        CaixaScreenTestTheme::apply(false);
    }
};

}  // namespace CaixaPagamentoScreenTest

// Widgets need a QApplication, which this main creates.
QTEST_MAIN(CaixaPagamentoScreenTest::TestCaixaPagamentoScreen)
#include "tst_caixa_pagamento_screen.moc"
