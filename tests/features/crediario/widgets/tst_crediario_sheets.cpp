/*
 * Works the payment, limit, sale and address sheets the way a user does, typing into fields and
 * pressing buttons, then checks the requests the back-end double recorded, the snackbar text and
 * which view is on top. The same three customers are seeded before each test, and a sheet for a
 * known customer gets its own copy of the record. A sheet leaving the top of the navigator stands
 * for success; one still there after settling has kept its input after a refusal. Sales also reach
 * the cash register's double, whose recorded movements show whether the sale was booked there.
 */
#include <QtTest>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

#include "common/widgets/custom_button_widget.h"
#include "features/crediario/crediario_test_support.h"
#include "features/crediario/widgets/add_pagamento_bottom_sheet_widget.h"
#include "features/crediario/widgets/add_venda_bottom_sheet_widget.h"
#include "features/crediario/widgets/manage_enderecos_bottom_sheet.h"
#include "features/crediario/widgets/set_limite_bottom_sheet_widget.h"
#include "helper/text/price_converter.h"
#include "support/event_loop.h"
#include "support/hosted_navigator.h"
#include "support/program_assets.h"
#include "support/recording_snackbar_sink.h"
#include "support/screenshot.h"
#include "support/task_runner.h"
#include "support/test_theme.h"
#include "util/clock.h"

namespace CrediarioSheetsTest {

using namespace CrediarioTestSupport;

namespace {

const QString base = QStringLiteral("/api/v1/vendor/crediario");

// A missing label and a hidden one both give "<hidden>". isVisibleTo(root) asks whether the label
// would show if root did, so the answer does not depend on root itself being on screen.
QString textOf(QWidget* root, const char* name) {
    auto* label = root ? root->findChild<QLabel*>(QLatin1String(name)) : nullptr;
    return label && label->isVisibleTo(root) ? label->text() : QStringLiteral("<hidden>");
}

// click() needs no scrolling into view and runs the connected slots before returning, but does
// nothing on a disabled button. QVERIFY2 returns from this helper only: a missing button marks the
// test as failed while the caller runs on.
void press(QWidget* root, const char* name) {
    auto* button = root->findChild<QAbstractButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    button->click();
}

// The phone ends in the id, so "0003" singles out customer 3, "(11) 95555-0003", when a test
// searches by phone.
Json customer(qint64 id, const char* nome, double divida, double limite) {
    return Json{{"id", id},
                {"nome", nome},
                {"telefone", "(11) 95555-000" + std::to_string(id)},
                {"total_divida", divida},
                {"limite_credito", limite},
                {"enderecos", Json::array()}};
}

}  // namespace

// The payment, limit, sale and address sheets over a real navigator, against the double's house
// accounts and cash register.
class TestCrediarioSheets : public QObject {
    Q_OBJECT

    std::unique_ptr<CrediarioHarness> _h;
    // Its sheets use the harness's controller, so cleanup releases it before _h.
    std::unique_ptr<HostedNavigator> _hosted;
    std::unique_ptr<RecordingSnackbarSink> _snacks;

    template <class Sheet>
    Sheet* show(ViewFactory factory) {
        return _hosted->open<Sheet>(ViewKind::bottomSheet, std::move(factory));
    }
    bool settle() { return _h->settle(); }
    // The sheet may be deleted during the wait. The guard then turns null, so a new view allocated
    // at the same address cannot be mistaken for the old sheet.
    bool closed(QWidget* sheet) {
        QPointer<QWidget> guard(sheet);
        return EventLoop::waitUntil([&] { return _hosted->topView() != guard.data(); });
    }
    // Without any request this gives a null Json, so the comparison fails instead of reading from
    // an empty list.
    Json lastBody(const QString& path) {
        const QList<RecordedRequest> r = _h->backend().requestsTo(path);
        return r.isEmpty() ? Json() : r.last().json();
    }
    // An empty string means that no custom snackbar was shown.
    QString lastSnack() {
        return _snacks->custom.isEmpty() ? QString() : _snacks->custom.last().message;
    }
    // With a customer the sheet is bound to that account; with nullopt the test has to pick one
    // through the search field.
    AddVendaBottomSheetWidget* vendaSheet(std::optional<CrediarioCliente> cliente) {
        CrediarioScreenDeps deps = _h->deps();
        return show<AddVendaBottomSheetWidget>(
            [deps, cliente] { return new AddVendaBottomSheetWidget(deps, cliente); });
    }

private Q_SLOTS:
    void initTestCase() { ProgramAssets::load(); }
    void cleanupTestCase() { qApp->setStyleSheet(QString()); }
    void init() {
        TestTheme::apply(false, TestTheme::orangeAccent);
        _h = std::make_unique<CrediarioHarness>();
        // Ana owes 50 and has no limit, Bruno owes nothing and has a limit that needs a thousands
        // separator, Carla owes 80 of 100. The amounts expected in the tests follow from these.
        Json& list = _h->state->clientes;
        list.push_back(customer(1, "Ana Souza", 50, 0));
        list.push_back(customer(2, "Bruno Lima", 0, 1234.5));
        list.push_back(customer(3, "Carla Dias", 80, 100));
        _hosted = std::make_unique<HostedNavigator>(QSize(900, 820), QStringLiteral("base"));
        QVERIFY(_hosted->exposed());
        _snacks = std::make_unique<RecordingSnackbarSink>();
    }
    void cleanup() {
        QVERIFY(settle());
        _snacks.reset();
        _hosted.reset();
        _h.reset();
        // The clock is shared by the whole process. Cleanup also runs after a failed check, so a
        // date set by one test does not reach the next.
        Clock::reset();
    }

    // The change line and the snackbar agree; the account is debited only what was owed.
    void aPaymentOverTheDebtHandsBackChange_data() {
        // Digits are typed as cents, so "7000" is 70,00. "sent" is the smaller of the amount typed
        // and the debt of 50, and "troco" is the rest: 70 gives 50 and 20, 30 gives 30 and 0.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("sent");
        QTest::addColumn<double>("troco");
        QTest::newRow("70 on 50") << "7000" << 50.0 << 20.0;
        // The smallest possible change. As doubles, 50.01 - 50 is not exactly 0.01, so this row
        // also shows that the texts come out rounded to the cent.
        QTest::newRow("50,01 on 50") << "5001" << 50.0 << 0.01;
        QTest::newRow("30 on 50") << "3000" << 30.0 << 0.0;
    }
    void aPaymentOverTheDebtHandsBackChange() {
        QFETCH(QString, typed);
        QFETCH(double, sent);
        QFETCH(double, troco);
        CrediarioController* c = _h->controller.get();
        const CrediarioCliente ana = _h->cliente(1);
        auto* sheet = show<AddPagamentoBottomSheetWidget>(
            [c, ana] { return new AddPagamentoBottomSheetWidget(*c, ana); });
        QVERIFY(sheet);
        QTest::keyClicks(sheet->findChild<QLineEdit*>("pagamentoValor"), typed);
        // Without change the line has to be hidden, not shown with a zero amount.
        const QString line = troco > 0
                                 ? QStringLiteral("Baixa ") + PriceConverter::convertPrice(sent) +
                                       QStringLiteral(" na dívida — troco de ") +
                                       PriceConverter::convertPrice(troco) + "."
                                 : QStringLiteral("<hidden>");
        QCOMPARE(textOf(sheet, "pagamentoTroco"), line);
        if (troco > 0) QVERIFY(Screenshot::save(_hosted->host(), "crediario_pagamento_light"));
        press(sheet, "pagamentoConfirmar");
        QVERIFY(closed(sheet));
        // The request carries the amount debited, not the one handed over: with 70 typed, "valor"
        // is 50.
        QCOMPARE(lastBody(base + "/pagamento"),
                 Json({{"cliente_id", 1}, {"valor", sent}, {"descricao", ""}}));
        QCOMPARE(lastSnack(), troco > 0 ? QStringLiteral("Pagamento de ") +
                                              PriceConverter::convertPrice(sent) +
                                              QStringLiteral(" registrado. Troco: ") +
                                              PriceConverter::convertPrice(troco) + "."
                                        : QStringLiteral("Pagamento registrado com sucesso!"));
        QVERIFY(!_snacks->custom.last().isError);
    }

    void aPaymentNeedsAnAmountAndKeepsTheSheetOnFailure() {
        CrediarioController* c = _h->controller.get();
        const CrediarioCliente bruno = _h->cliente(2);
        auto* sheet = show<AddPagamentoBottomSheetWidget>(
            [c, bruno] { return new AddPagamentoBottomSheetWidget(*c, bruno); });
        // Pressed with the field still empty: the error appears beside the field and nothing is
        // sent.
        press(sheet, "pagamentoConfirmar");
        QCOMPARE(textOf(sheet, "pagamentoValorErro"), QStringLiteral("Valor inválido"));
        QCOMPARE(_h->backend().requestCount(base + "/pagamento"), 0);
        // No debt: the whole amount goes to the account, with no change line.
        QTest::keyClicks(sheet->findChild<QLineEdit*>("pagamentoValor"), "2000");
        QCOMPARE(textOf(sheet, "pagamentoTroco"), QStringLiteral("<hidden>"));
        // Set only now, so the refusal concerns a valid payment and not the empty one above.
        _h->state->refuseCommands = true;
        press(sheet, "pagamentoConfirmar");
        // The sheet is expected to stay, so the test waits for the work to end instead of for the
        // sheet to close.
        QVERIFY(settle());
        // The double records a request even when it refuses it, so the amount can still be
        // checked: "2000" typed is 20.0.
        QCOMPARE(lastBody(base + "/pagamento")["valor"], Json(20.0));
        QCOMPARE(lastSnack(), QStringLiteral("Erro ao registrar pagamento. Verifique a conexão."));
        QCOMPARE(_hosted->topView(), sheet);
    }

    void theLimitSheetStartsFromTheLimitAndAcceptsZero() {
        CrediarioController* c = _h->controller.get();
        const CrediarioCliente bruno = _h->cliente(2);
        auto* sheet = show<SetLimiteBottomSheetWidget>(
            [c, bruno] { return new SetLimiteBottomSheetWidget(*c, bruno); });
        auto* field = sheet->findChild<QLineEdit*>("limiteValor");
        // The stored 1234.5 is shown with a thousands point, a decimal comma and two decimals.
        QCOMPARE(field->text(), QStringLiteral("1.234,50"));
        QVERIFY(Screenshot::save(_hosted->host(), "crediario_limite_light"));
        TestTheme::apply(true, TestTheme::orangeAccent);
        QVERIFY(settle());
        QVERIFY(Screenshot::save(_hosted->host(), "crediario_limite_dark"));
        // An empty field and a zero are different answers: the first is an error, the second a
        // limit to save.
        field->clear();
        press(sheet, "limiteSalvar");
        QCOMPARE(textOf(sheet, "limiteValorErro"), QStringLiteral("Informe o limite"));
        // Three zeros typed as cents become "0,00", which is accepted and sent as 0.0.
        QTest::keyClicks(field, "000");
        QCOMPARE(field->text(), QStringLiteral("0,00"));
        press(sheet, "limiteSalvar");
        QVERIFY(closed(sheet));
        QCOMPARE(lastBody(base + "/limite"), Json({{"cliente_id", 2}, {"limite_credito", 0.0}}));
        QCOMPARE(lastSnack(), QStringLiteral("Limite atualizado!"));
    }

    // K15: the credit sale is stored, but with no session open the cash register did not take it,
    // and the sheet says so instead of a plain success.
    void aSaleTheCashRegisterDidNotTakeSaysSo() {
        auto* sheet = vendaSheet(_h->cliente(1));
        QVERIFY(sheet);
        // The account is already fixed, so the search field is hidden and the button to clear the
        // customer is not created at all.
        QVERIFY(!sheet->findChild<QLineEdit*>("vendaBuscaCliente")->isVisibleTo(sheet));
        QVERIFY(!sheet->findChild<QToolButton*>("vendaClienteLimpar"));
        QTest::keyClicks(sheet->findChild<QLineEdit*>("vendaValor"), "4590");
        press(sheet, "vendaRegistrar");
        QVERIFY(closed(sheet));
        QCOMPARE(lastBody(base + "/venda"),
                 Json({{"cliente_id", 1}, {"descricao", ""}, {"valor", 45.9}}));
        QCOMPARE(lastSnack(),
                 QStringLiteral("Venda registrada no crediário, mas não lançada no caixa."));
        // The snackbar is styled as an error although the sale request went through, because the
        // register holds no movement for it.
        QVERIFY(_snacks->custom.last().isError);
        QVERIFY(_h->caixa.state->movementBodies.isEmpty());
    }

    void aSaleByProductsWithInterestIsBookedInTheOpenSession() {
        // The register has to be open before the sale; otherwise the sale would end with the
        // warning of aSaleTheCashRegisterDidNotTakeSaysSo.
        QVERIFY(awaitTask(_h->caixa.controller->abrirCaixa(100)));
        // Three stock cases: unlimited with a count of 0 can still be sold, one without stock
        // fields can be sold too, and limited with a count of 0 cannot.
        _h->state->produtos = Json::parse(R"([
            {"id": 7, "nome": "Marmita", "preco": 40.0, "stock_type": "unlimited", "estoque": 0},
            {"id": 8, "nome": "Suco", "preco": 20.0},
            {"id": 9, "nome": "Torta", "preco": 30.0, "stock_type": "limited", "estoque": 0}])");
        // Fixes today's date, from which the range offered by the date picker is worked out.
        Clock::set(QDateTime(QDate(2027, 2, 3), QTime(12, 0)));
        // The harness's picker gives this answer without opening a calendar, and keeps the range
        // it was asked for.
        _h->datePicker.answer = QDate(2027, 3, 5);
        auto* sheet = vendaSheet(std::nullopt);
        QVERIFY(sheet);
        // Picking the customer from the loaded list, by part of the phone as stored.
        auto* busca = sheet->findChild<QLineEdit*>("vendaBuscaCliente");
        // The search below runs over the loaded customers, so their request has to finish before
        // typing starts.
        QVERIFY(settle());
        QTest::keyClicks(busca, "0003");
        QVERIFY(EventLoop::waitUntil(
            [&] { return sheet->findChildren<QWidget*>("vendaClienteEntrada").size() == 1; }));
        QTest::mouseClick(sheet->findChild<QWidget*>("vendaClienteEntrada"), Qt::LeftButton);
        QCOMPARE(textOf(sheet, "vendaClienteNome"), QStringLiteral("Carla Dias"));
        press(sheet, "vendaModoProdutos");
        QVERIFY(EventLoop::waitUntil(
            [&] { return sheet->findChildren<QWidget*>("vendaProduto").size() == 3; }));
        const QList<QWidget*> produtos = sheet->findChildren<QWidget*>("vendaProduto");
        QCOMPARE(textOf(produtos[2], "vendaProdutoSemEstoque"), QStringLiteral("Sem estoque"));
        // A product out of stock gets no add button, rather than a disabled one.
        QVERIFY(!produtos[2]->findChild<QToolButton*>("vendaProdutoAdicionar"));
        // Adding the same product twice raises its quantity instead of making a second line: two
        // lines result, worth 2 × 40 + 1 × 20 = 100.
        for (int i = 0; i < 2; ++i) press(produtos[0], "vendaProdutoAdicionar");
        press(produtos[1], "vendaProdutoAdicionar");
        QCOMPARE(sheet->itens().size(), 2);
        QCOMPARE(sheet->baseValor(), 100.0);
        auto* juros = sheet->findChild<QLineEdit*>("vendaJuros");
        // Cleared first so that whatever the field starts with does not mix with the typed text.
        // The comma typed here is shown as a point in the label.
        juros->clear();
        QTest::keyClicks(juros, "2,5");
        QCOMPARE(textOf(sheet->findChild<QWidget*>("resumoJuros"), "resumoLabel"),
                 QStringLiteral("Juros (2.5%)"));
        // 100 plus 2.5% interest is 102.50.
        QCOMPARE(textOf(sheet->findChild<QWidget*>("resumoTotal"), "resumoValor"),
                 PriceConverter::convertPrice(102.5));
        press(sheet, "vendaVencimento");
        // The picker's answer does not have to arrive within the click, so the due date is
        // awaited.
        QVERIFY(EventLoop::waitUntil([&] { return sheet->vencimento().has_value(); }));
        QCOMPARE(_h->datePicker.asked->first, QDate(2027, 2, 3));
        // The range ends 1825 days (5 × 365) after 3 February 2027. The leap day of 2028 makes
        // that 2 February 2032, one day short of five calendar years.
        QCOMPARE(_h->datePicker.asked->last, QDate(2032, 2, 2));
        // The picker opens 30 days ahead: 25 days lead to 28 February and 5 more to 5 March.
        QCOMPARE(_h->datePicker.asked->initial, QDate(2027, 3, 5));
        // Shown as day/month/year, while the request below carries the same date in ISO form.
        QCOMPARE(textOf(sheet, "vendaVencimentoTexto"), QStringLiteral("05/03/2027"));
        QVERIFY(settle());
        QVERIFY(Screenshot::save(_hosted->host(), "crediario_venda_produtos_light"));
        TestTheme::apply(true, TestTheme::orangeAccent);
        QVERIFY(settle());
        // The summary and the button stand below the lines.
        QScrollBar* bar = sheet->findChild<QScrollArea*>("sheetScroll")->verticalScrollBar();
        // Scrolling is for the screenshot alone; press() would reach the button anyway.
        bar->setValue(bar->maximum());
        QVERIFY(settle());
        QVERIFY(Screenshot::save(_hosted->host(), "crediario_venda_produtos_dark"));
        press(sheet, "vendaRegistrar");
        QVERIFY(closed(sheet));
        // A sale by products sends its lines, the percentage and the due date, but no "valor",
        // unlike a sale by amount.
        QCOMPARE(json::serialize(lastBody(base + "/venda")),
                 json::serialize(Json::parse(R"({"cliente_id": 3, "descricao": "", "itens": [
                     {"product_id": 7, "nome_item": "Marmita", "preco_unit": 40.0, "quantidade": 2},
                     {"product_id": 8, "nome_item": "Suco", "preco_unit": 20.0, "quantidade": 1}],
                     "juros_percentual": 2.5, "data_vencimento": "2027-03-05"})")));
        QCOMPARE(lastSnack(), QStringLiteral("Venda registrada com sucesso!"));
        QCOMPARE(_h->caixa.state->movementBodies.size(), 1);
        const Json movimento = _h->caixa.state->movementBodies.first();
        QCOMPARE(movimento["metodo_pagamento"], Json("crediario"));
        // The movement is booked with interest, 102.5, while the subtotal of its first line stays
        // without it: 2 × 40 = 80.
        QCOMPARE(movimento["valor"], Json(102.5));
        QCOMPARE(movimento["descricao"], Json("Venda Crediário - Carla Dias"));
        QCOMPARE(movimento["itens"][0]["subtotal"], Json(80.0));
    }

    void aSaleChecksItsFieldsBeforeSending() {
        auto* sheet = vendaSheet(std::nullopt);
        QVERIFY(settle());
        // Both errors are expected from one press, so the check of the customer must not stop the
        // check of the amount.
        press(sheet, "vendaRegistrar");
        QCOMPARE(textOf(sheet, "vendaClienteErro"), QStringLiteral("Selecione um cliente"));
        QCOMPARE(textOf(sheet, "vendaValorErro"), QStringLiteral("Valor inválido"));
        // A click on the empty search field lists all three customers, with nothing typed.
        QTest::mouseClick(sheet->findChild<QLineEdit*>("vendaBuscaCliente"), Qt::LeftButton);
        QVERIFY(EventLoop::waitUntil(
            [&] { return sheet->findChildren<QWidget*>("vendaClienteEntrada").size() == 3; }));
        QVERIFY(Screenshot::save(_hosted->host(), "crediario_venda_avulsa_light"));
        QTest::mouseClick(sheet->findChildren<QWidget*>("vendaClienteEntrada").first(),
                          Qt::LeftButton);
        // With a customer chosen, the missing products are the one obstacle left. They have no
        // field to carry an error, so a snackbar reports them.
        press(sheet, "vendaModoProdutos");
        press(sheet, "vendaRegistrar");
        QCOMPARE(lastSnack(), QStringLiteral("Adicione pelo menos um produto."));
        // Neither of the two attempts so far may have reached the back end.
        QCOMPARE(_h->backend().requestCount(base + "/venda"), 0);
        _h->state->refuseCommands = true;
        // Back to a plain amount. The customer picked earlier still counts, so this sale is
        // complete and only the refusal stops it.
        press(sheet, "vendaModoValor");
        QTest::keyClicks(sheet->findChild<QLineEdit*>("vendaValor"), "1000");
        press(sheet, "vendaRegistrar");
        QVERIFY(settle());
        QCOMPARE(lastSnack(), QStringLiteral("Erro ao registrar venda. Verifique a conexão."));
        QCOMPARE(_hosted->topView(), sheet);
    }

    // The list sheet loads its customer's addresses; the form adds one that the list shows once
    // the form closes.
    void addressesAreListedAddedAndMadeDefault() {
        Json& ana = _h->state->clientes[0];
        // The default flag comes once as the number 1 and once as a boolean, and the second
        // address has no reference points key; the sheet has to cope with each form.
        ana["enderecos"] = Json::parse(R"([
            {"id": 11, "apelido": "Casa", "endereco": "Rua A, 1", "pontos_referencia": ["Praça"],
             "is_padrao": 1},
            {"id": 12, "apelido": "Trabalho", "endereco": "Av B, 2", "is_padrao": false}])");
        CrediarioController* c = _h->controller.get();
        const CrediarioCliente cliente = _h->cliente(1);
        auto* list = show<ManageEnderecosBottomSheet>(
            [c, cliente] { return new ManageEnderecosBottomSheet(*c, cliente); });
        QVERIFY(EventLoop::waitUntil(
            [&] { return list->findChildren<QWidget*>("enderecoTile").size() == 2; }));
        const QList<QWidget*> tiles = list->findChildren<QWidget*>("enderecoTile");
        QCOMPARE(textOf(tiles[0], "enderecoPadrao"), QStringLiteral("Padrão"));
        QCOMPARE(textOf(tiles[0], "enderecoRef"), QStringLiteral("Ref: Praça"));
        // Copies, because the controller's list changes once another address becomes the default.
        const CrediarioEndereco padrao = _h->controller->enderecos()->at(0);
        const CrediarioEndereco outro = _h->controller->enderecos()->at(1);
        // The address that is already the default is not offered "padrao" again.
        QCOMPARE(ManageEnderecosBottomSheet::menuValues(padrao), QStringList({"edit", "delete"}));
        QCOMPARE(ManageEnderecosBottomSheet::menuValues(outro),
                 QStringList({"padrao", "edit", "delete"}));
        QVERIFY(settle());
        QVERIFY(Screenshot::save(_hosted->host(), "crediario_enderecos_light"));
        TestTheme::apply(true, TestTheme::orangeAccent);
        QVERIFY(settle());
        QVERIFY(Screenshot::save(_hosted->host(), "crediario_enderecos_dark"));
        TestTheme::apply(false, TestTheme::orangeAccent);
        // Calls the handler with the menu value directly, so no popup has to be opened and closed.
        list->choose(outro, QStringLiteral("padrao"));
        // The list is tested for presence first because it may be absent for a moment while the
        // addresses load again.
        QVERIFY(EventLoop::waitUntil([&] {
            return _h->controller->enderecos() && _h->controller->enderecos()->size() == 2 &&
                   _h->controller->enderecos()->at(1).isPadrao;
        }));

        press(list, "enderecosNovo");
        EnderecoFormSheet* form = nullptr;
        // The form opens as a view of its own. top() gives null until a view of that type is on
        // top, and the lambda stores the pointer for the steps below.
        QVERIFY(EventLoop::waitUntil(
            [&] { return (form = _hosted->top<EnderecoFormSheet>()) != nullptr; }));
        auto* apelido = form->findChild<QLineEdit*>("enderecoFormApelido");
        QCOMPARE(apelido->text(), QStringLiteral("Casa"));
        QVERIFY(form->findChild<QPushButton*>("enderecoChip_Casa")->property("selected").toBool());
        // A chip fills the name field and marks itself as selected, so text and chip are checked
        // together.
        press(form, "enderecoChip_Trabalho");
        QCOMPARE(apelido->text(), QStringLiteral("Trabalho"));
        QVERIFY(
            form->findChild<QPushButton*>("enderecoChip_Trabalho")->property("selected").toBool());
        auto* ponto = form->findChild<QLineEdit*>("enderecoFormPonto");
        // A reference point of blanks only is dropped; Return submits it just as the add button
        // does.
        QTest::keyClicks(ponto, "   ");
        QTest::keyClick(ponto, Qt::Key_Return);
        QCOMPARE(form->pontos(), QStringList());
        // The same point twice: blanks around it are trimmed and the duplicate is kept. The second
        // entry is again just "Mercado", so the field must have been emptied after the first.
        for (int i = 0; i < 2; ++i) {
            QTest::keyClicks(ponto, " Mercado ");
            press(form, "enderecoFormPontoAdicionar");
        }
        QCOMPARE(form->pontos(), QStringList({"Mercado", "Mercado"}));
        // The address is still empty: the form reports it and stays open for the steps that
        // follow.
        press(form, "enderecoFormSalvar");
        QCOMPARE(textOf(form, "enderecoFormEnderecoErro"), QStringLiteral("Obrigatório"));
        QTest::keyClicks(form->findChild<QPlainTextEdit*>("enderecoFormEndereco"), "  Rua C, 3 ");
        QVERIFY(Screenshot::save(_hosted->host(), "crediario_endereco_form_light"));
        TestTheme::apply(true, TestTheme::orangeAccent);
        // The form's opening waits for it to close: only the event loop runs meanwhile.
        QVERIFY(Screenshot::saveAtRest(_hosted->host(), "crediario_endereco_form_dark"));
        press(form, "enderecoFormSalvar");
        QVERIFY(closed(form));
        RecordedRequest sent;
        // Loading and adding addresses share this path, so the last request need not be the one
        // that saved; the loop keeps the last POST.
        for (const RecordedRequest& r : _h->backend().requestsTo(base + "/clientes/1/enderecos"))
            if (r.method == "POST") sent = r;
        QCOMPARE(sent.formField("apelido"), QStringLiteral("Trabalho"));
        // The address was typed with blanks around it and is sent trimmed.
        QCOMPARE(sent.formField("endereco"), QStringLiteral("Rua C, 3"));
        QCOMPARE(sent.formField("is_padrao"), QStringLiteral("0"));
        // This request is a form, not JSON: the flag travels as "0" and the reference points as
        // JSON text inside a single field.
        QCOMPARE(sent.formField("pontos_referencia"), QStringLiteral(R"(["Mercado","Mercado"])"));
        QCOMPARE(_h->controller->enderecos()->size(), 3);
        // The controller already holds three addresses when the form has closed, but the tiles are
        // drawn later and need the event loop.
        QVERIFY(EventLoop::waitUntil(
            [&] { return list->findChildren<QWidget*>("enderecoTile").size() == 3; }));
    }
};

}  // namespace CrediarioSheetsTest

// Supplies main() with a QApplication. The moc include stays last because it needs the complete
// class, which is declared in this file.
QTEST_MAIN(CrediarioSheetsTest::TestCrediarioSheets)
#include "tst_crediario_sheets.moc"
