// The parts of the payment page that reach outside the cash register: the card menu, the card
// terminal's charge and pre-sale queue, and the customer whose credit account takes the sale.

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/helpers/caixa_pagamento_rules.h"
#include "features/caixa/screens/caixa_pagamento_screen.h"
#include "features/caixa/widgets/caixa_crediario_dialog.h"
#include "features/caixa/widgets/caixa_pagamento_look.h"
#include "features/caixa/widgets/caixa_snackbar.h"
#include "helper/alerts/snackbar.h"
#include "helper/runtime/detached_task.h"
#include "interface/card_terminal_charge.h"
#include "theme/material_icons.h"
#include "util/money_input_formatter.h"

namespace Rules = CaixaPagamentoRules;

namespace {

// Builds one menu entry out of a real button, because a plain menu action could not carry the
// method's own colour on both icon and text. The method code travels in the action's data, where
// the triggered handler in _openCardMenu reads it back; the label falls back to that raw code when
// the rules have no text for it.
QWidgetAction* cardMenuItem(const QString& metodo, QMenu* menu) {
    auto* action = new QWidgetAction(menu);
    action->setText(Rules::rotulo(metodo).value_or(metodo));
    action->setData(metodo);
    auto* item = new QPushButton(menu);
    item->setObjectName(QStringLiteral("caixaCartaoMenu_") + metodo);
    item->setFixedHeight(44);
    item->setMinimumWidth(200);
    item->setFlat(true);
    item->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; }"));
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(12, 0, 12, 0);
    const QString c = CaixaPagamentoLook::cor(metodo).name();
    QLabel* icon = glyphLabel(CaixaPagamentoLook::icone(metodo), "bodyText", 20, item);
    icon->setStyleSheet(QStringLiteral("color: %1;").arg(c));
    QLabel* label =
        themedLabel(action->text(), {"bodyText", 14, QFont::DemiBold, TextWrap::words}, item);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(c));
    row->addWidget(icon);
    row->addWidget(label, 1);
    // The labels lie on top of the button, so they must let the mouse through or a click on the
    // icon or text would never reach it.
    for (QLabel* l : {icon, label}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The button takes the click itself, so the menu has to be told both to trigger and to close.
    // The connections run in the order made: the choice is handled first, then the menu goes away.
    QObject::connect(item, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(item, &QPushButton::clicked, menu, &QMenu::close);
    action->setDefaultWidget(item);
    return action;
}

}  // namespace

// Builds the chip with empty texts; refreshCreditChip fills them and decides whether it shows.
// Clicking the chip picks another customer, while the small button inside it removes the current
// one.
QWidget* CaixaPagamentoScreen::buildCreditChip(QWidget* parent) {
    auto* chip = new QPushButton(parent);
    chip->setObjectName(QStringLiteral("caixaPagamentoClienteChip"));
    chip->setStyleSheet(
        QStringLiteral("QPushButton#caixaPagamentoClienteChip { background-color: "
                       "#26E53935; border: 1px solid #E53935; border-radius: 8px; "
                       "text-align: left; }"));
    chip->setMinimumHeight(52);
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(12, 6, 6, 6);
    QLabel* wallet = glyphLabel(MaterialIcons::wallet, "bodyText", 22, chip);
    wallet->setStyleSheet(QStringLiteral("color: #E53935;"));
    row->addWidget(wallet);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    _chipNome = themedLabel(QString(), {"bodyText", 14, QFont::Bold, TextWrap::words}, chip);
    _chipNome->setObjectName(QStringLiteral("caixaPagamentoClienteNome"));
    _chipDetalhe = themedLabel(QString(), {"hint", 12, QFont::Normal, TextWrap::words}, chip);
    _chipDetalhe->setObjectName(QStringLiteral("caixaPagamentoClienteDetalhe"));
    texts->addWidget(_chipNome);
    texts->addWidget(_chipDetalhe);
    row->addLayout(texts, 1);
    // The remove button is left out of this loop on purpose: it must keep its own clicks, while
    // those on the labels fall through to the chip.
    for (QLabel* l : {wallet, _chipNome, _chipDetalhe})
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    QToolButton* remover =
        glyphToolButton(MaterialIcons::close, "caixaRedText", 22, chip,
                        "caixaPagamentoClienteRemover", QStringLiteral("Remover cliente"));
    connect(remover, &QToolButton::clicked, this, [this] {
        // Customer and amount go together, so that no crediário value stays behind without someone
        // to owe it.
        _caixa->setCrediarioCliente(std::nullopt);
        _caixa->setValorPagamento(Rules::crediario, 0);
    });
    row->addWidget(remover);
    connect(chip, &QPushButton::clicked, this,
            [this] { runDetached(pickCustomerForChip(), QStringLiteral("caixa crediário chip")); });
    return chip;
}

void CaixaPagamentoScreen::refreshCreditChip() {
    const std::optional<CreditAccountCustomer>& cliente = _caixa->crediarioCliente();
    _chip->setVisible(cliente.has_value());
    // Without a customer there is nothing to read; the old texts stay in the hidden labels until
    // the next customer overwrites them.
    if (!cliente) return;
    _chipNome->setText(QStringLiteral("Crediário: ") +
                       (cliente->nome.isEmpty() ? QStringLiteral("-") : cliente->nome));
    const QString detalhe = Rules::detalheChip(*cliente);
    _chipDetalhe->setText(detalhe);
    _chipDetalhe->setVisible(!detalhe.isEmpty());
}

// Replaces the customer without touching the payment amount. Cancelling the dialog gives no value
// and keeps the former customer, and a choice that arrives after the page is gone is dropped.
QCoro::Task<> CaixaPagamentoScreen::pickCustomerForChip() {
    QPointer<CaixaPagamentoScreen> self(this);
    CaixaController* caixa = _caixa;
    const std::optional<CreditAccountCustomer> cliente =
        co_await CaixaCrediarioDialog::pick(_deps.credit);
    if (self && cliente) caixa->setCrediarioCliente(*cliente);
}

// Opens the menu and, for a chosen method, stores the entry and may start the charge. It does
// nothing while the card button is missing or not visible, since the menu is placed from that
// button.
void CaixaPagamentoScreen::_openCardMenu() {
    if (!_cartao || !_cartao->isVisible()) return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("caixaCartaoMenu"));
    // A new menu is made for each opening; without this attribute the closed ones would pile up as
    // children of the page.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const QString& metodo :
         {Rules::credito, Rules::debito, Rules::valeAlimentacao, Rules::valeRefeicao})
        menu->addAction(cardMenuItem(metodo, menu));
    connect(menu, &QMenu::triggered, this, [this](QAction* action) {
        const QString metodo = action->data().toString();
        // The entry has to be stored first, because the amount to charge is then read back from
        // the controller. A method with no stored entry counts as 0 and starts no charge.
        _addEntry(metodo);
        const auto stored = _caixa->pagamentos().find(metodo);
        const double valor = stored == _caixa->pagamentos().end() ? 0 : stored->second;
        // With a terminal at hand a card is charged as soon as it is chosen; vouchers never are.
        if (Rules::ehCartao(metodo) && _deps.terminal && _deps.terminal->pinpdvAtivo() &&
            valor >= 0.01)
            runDetached(_passarNaMaquininha(metodo, valor), QStringLiteral("caixa card charge"));
    });
    // Menus are placed in global coordinates; the negative offset starts this one 8 pixels above
    // the button's top edge.
    const QPoint at = _cartao->mapToGlobal(QPoint(0, -8));
    menu->popup(at);
}

// Charges the amount on the terminal and records the outcome. The method is taken by value because
// the coroutine outlives the click that started it, and a reference could dangle once it suspends.
// After the wait the page is reached only through self, while the controller is used through the
// local pointer.
QCoro::Task<> CaixaPagamentoScreen::_passarNaMaquininha(QString metodo, double valor) {
    // The smallest amount let through is one cent: 0.01 goes on, 0 stops here with the warning.
    if (valor < 0.01) {
        showCaixaSnackbar(QStringLiteral("Atenção"),
                          QStringLiteral("Preencha o valor do cartão antes."));
        co_return;
    }
    CaixaController* caixa = _caixa;
    // A charge that went through is never sent to the terminal a second time.
    if (caixa->cartaoAprovado(metodo)) {
        showCaixaSnackbar(QStringLiteral("Atenção"),
                          QStringLiteral("Este cartão já foi aprovado na maquininha."));
        co_return;
    }
    if (!_deps.terminal) co_return;
    QPointer<CaixaPagamentoScreen> self(this);
    QCoro::Task<std::optional<PinpdvChargeResult>> charging = _deps.terminal->showPinpdvCharge(
        Rules::descricaoTerminal(metodo), Rules::tipoPagamentoTerminal(metodo), valor);
    const std::optional<PinpdvChargeResult> result = co_await std::move(charging);
    // The outcome belongs to the sale, which outlives the page: the money charged, or the entry
    // left unpaid.
    caixa->registrarCobrancaCartao(metodo, result ? std::optional(result->valor) : std::nullopt);
    if (!result) co_return;
    if (self) {
        // Looked up with find, since operator[] would insert an empty row whose field is null.
        // Setting the text from code does not emit textEdited, so the amount is not written back
        // to the controller a second time.
        if (auto it = self->_rows.find(metodo); it != self->_rows.end())
            it->field->setText(MoneyInputFormatter::format(result->valor));
    }
    showCaixaSnackbar(QStringLiteral("Cartão aprovado"), Rules::textoCartaoAprovado(*result));
}

// Hands the amount to the terminal's queue and records no payment outcome, unlike a direct charge.
// Success only marks the method in _enfileirados, which makes refreshEntries disable the queue
// button and change its icon and hint.
QCoro::Task<> CaixaPagamentoScreen::_enviarParaFila(QString metodo, double valor) {
    if (valor < 0.01) {
        showCaixaSnackbar(QStringLiteral("Atenção"),
                          QStringLiteral("Preencha o valor do cartão antes."));
        co_return;
    }
    if (!_deps.terminal) {
        showCaixaSnackbar(QStringLiteral("Erro"),
                          QStringLiteral("Não foi possível enviar pra fila da maquininha."));
        co_return;
    }
    QPointer<CaixaPagamentoScreen> self(this);
    QCoro::Task<bool> queuing =
        _deps.terminal->enviarPreVenda(valor, Rules::tipoPagamentoTerminal(metodo),
                                       Rules::descricaoTerminal(metodo), std::nullopt);
    const bool queued = co_await std::move(queuing);
    // The page is tested before the mark is set, because _enfileirados is a member of the page and
    // not of the sale.
    if (!self || !queued) co_return;
    _enfileirados.insert(metodo);
    refresh();
}

// Makes sure there is a customer before the entry exists: a cancelled dialog adds nothing. A
// customer already chosen is kept, and the dialog is skipped.
QCoro::Task<> CaixaPagamentoScreen::_onCrediarioPressed() {
    CaixaController* caixa = _caixa;
    if (caixa->carrinho().isEmpty()) {
        showCaixaSnackbar(QStringLiteral("Atenção"),
                          QStringLiteral("Adicione produtos antes de escolher o crediário."));
        co_return;
    }
    QPointer<CaixaPagamentoScreen> self(this);
    if (!caixa->crediarioCliente()) {
        const std::optional<CreditAccountCustomer> cliente =
            co_await CaixaCrediarioDialog::pick(_deps.credit);
        if (!cliente || !self) co_return;
        caixa->setCrediarioCliente(*cliente);
    }
    _addEntry(Rules::crediario);
}
