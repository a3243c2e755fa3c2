/*
 * Shows the payment step of a sale: cart and totals, the payment entries with what is still due or
 * owed back, and the button that registers the sale. Cart and amounts live in the controller;
 * clicks, keys and typing change them there, and refresh() reads them back into the widgets. The
 * same refresh answers controller and terminal notifications and a change between the narrow and
 * wide layouts. With no open session the opening page takes the place of the content, and the rest
 * of the refresh is skipped. Registering is a coroutine that may outlive the page, so it guards
 * the page with a QPointer and keeps its own pointer to the controller.
 */
#include "features/caixa/screens/caixa_pagamento_screen.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/line_edit_formatting.h"
#include "common/widgets/scaffold_background.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/helpers/caixa_pagamento_rules.h"
#include "features/caixa/helpers/caixa_trace.h"
#include "features/caixa/screens/caixa_abertura_screen.h"
#include "features/caixa/screens/caixa_fechamento_screen.h"
#include "features/caixa/screens/caixa_historico_screen.h"
#include "features/caixa/screens/caixa_movimentos_screen.h"
#include "features/caixa/widgets/caixa_amount_row.h"
#include "features/caixa/widgets/caixa_pagamento_look.h"
#include "features/caixa/widgets/caixa_page_opener.h"
#include "features/caixa/widgets/caixa_snackbar.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "interface/pix_payment_sheet.h"
#include "theme/material_icons.h"
#include "util/money_input_formatter.h"

namespace Rules = CaixaPagamentoRules;

namespace {

constexpr double halfCent = 0.005;

}  // namespace

// The controller is taken from the member _deps, since the parameter has already been moved from;
// _deps must therefore be initialised before _caixa. The widgets are all built before anything can
// call refresh(), which uses them without null checks.
CaixaPagamentoScreen::CaixaPagamentoScreen(CaixaPdvDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _caixa(_deps.caixa.caixa) {
    setObjectName(QStringLiteral("caixaPagamentoScreen"));
    setScaffoldBackground(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _pages = new QStackedWidget(this);
    column->addWidget(_pages);
    // Both pages exist from the start, and refresh() only switches between them, so a session that
    // opens or closes does not rebuild the payment side.
    _abertura = new CaixaAberturaScreen(_deps.caixa, _pages);
    _pages->addWidget(_abertura);
    _conteudo = new QWidget(_pages);
    auto* content = new QVBoxLayout(_conteudo);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    content->addWidget(buildHeader(_conteudo));
    auto* body = new QHBoxLayout;
    body->setContentsMargins(12, 12, 12, 12);
    body->setSpacing(12);
    _itemsPanel = buildItemsPanel(_conteudo);
    body->addWidget(_itemsPanel, 45);
    body->addWidget(buildPaymentColumn(_conteudo), 55);
    content->addLayout(body, 1);
    _pages->addWidget(_conteudo);
    new ControllerFollower(this, {_caixa}, [this] { refresh(); });
    // The terminal is optional; the code that charges or queues tests for it again.
    if (_deps.terminal) _deps.terminal->watch(this, [this] { refresh(); });
    // The keys the buttons name work wherever the focus is on the page, the amount fields too.
    qApp->installEventFilter(this);
    // Shows the current state at once, without waiting for a first notification. The width is not
    // final yet, so resizeEvent runs the refresh again.
    refresh();
}

// Only leaves a trace, to be read beside the lines _onRegistrarVenda writes around the closing.
// The application-wide event filter needs no removal here, because Qt drops a filter object when
// it is destroyed.
CaixaPagamentoScreen::~CaixaPagamentoScreen() {
    caixaTrace(QStringLiteral(
        "[PAGAMENTO] _CaixaPagamentoScreenState.dispose (tela REALMENTE removida da árvore)"));
}

QWidget* CaixaPagamentoScreen::buildHeader(QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("caixaPagamentoHeader"));
    bar->setProperty("themeRole", QStringLiteral("appBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 6);
    QToolButton* back = glyphToolButton(MaterialIcons::arrowBack, "iconButton", 22, bar,
                                        "caixaPagamentoVoltar", QStringLiteral("Voltar"));
    connect(back, &QToolButton::clicked, this, [this] { Navigation::closeView(this); });
    row->addWidget(back);
    row->addWidget(themedLabel(QStringLiteral("Pagamento"),
                               {"bodyText", 18, QFont::Bold, TextWrap::words}, bar));
    row->addWidget(
        themedLabel(QStringLiteral("Caixa"), {"hint", 14, QFont::Medium, TextWrap::words}, bar));
    row->addStretch(1);
    // Captured by value in the lambdas below, so a page factory carries its own dependencies and
    // does not reach back into this page when it runs.
    const CaixaScreenDeps d = _deps.caixa;
    QToolButton* movimentos =
        glyphToolButton(MaterialIcons::receiptLong, "iconButton", 22, bar,
                        "caixaPagamentoMovimentos", QStringLiteral("Movimentos"));
    connect(movimentos, &QToolButton::clicked, this, [d] {
        openCaixaPage([d] { return new CaixaMovimentosScreen(d); },
                      QStringLiteral("caixa movements"));
    });
    QToolButton* historico =
        glyphToolButton(MaterialIcons::history, "iconButton", 22, bar, "caixaPagamentoHistorico",
                        QStringLiteral("Histórico"));
    connect(historico, &QToolButton::clicked, this, [d] {
        openCaixaPage([d] { return new CaixaHistoricoScreen(d); }, QStringLiteral("caixa history"));
    });
    QToolButton* fechar = glyphToolButton(MaterialIcons::lock, "iconButton", 22, bar,
                                          "caixaPagamentoFechar", QStringLiteral("Fechar Caixa"));
    connect(fechar, &QToolButton::clicked, this, [d] {
        openCaixaPage([d] { return new CaixaFechamentoScreen(d); },
                      QStringLiteral("caixa closing"));
    });
    for (QToolButton* b : {movimentos, historico, fechar}) row->addWidget(b);
    return bar;
}

// Builds one block of totals with empty amounts. It is used twice, and the prefix keeps the object
// names apart: "caixaPagamentoItens" gives "caixaPagamentoItensSubtotal". refreshTotals finds the
// rows by these names, so both methods must use the same suffixes.
QWidget* CaixaPagamentoScreen::buildTotals(QWidget* parent, const QString& prefix) {
    auto* box = new QWidget(parent);
    box->setObjectName(prefix + QStringLiteral("Totais"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(4);
    column->addWidget(caixaAmountRow(QStringLiteral("Subtotal"), QString(), false, "bodyText", box,
                                     prefix + QStringLiteral("Subtotal")));
    column->addWidget(caixaAmountRow(QStringLiteral("Desconto na venda"), QString(), false,
                                     "caixaGreenText", box, prefix + QStringLiteral("Desconto")));
    column->addWidget(horizontalDivider(box));
    column->addWidget(caixaAmountRow(QStringLiteral("Total"), QString(), true, "bodyText", box,
                                     prefix + QStringLiteral("Total")));
    return box;
}

// Builds the left panel, which is shown only in the wide layout. The list starts empty and is
// filled by refreshItems through _itemsList.
QWidget* CaixaPagamentoScreen::buildItemsPanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("caixaPagamentoItens"));
    panel->setProperty("themeRole", QStringLiteral("caixaCard"));
    panel->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(themedLabel(QStringLiteral("Itens vendidos"),
                                  {"bodyText", 16, QFont::Bold, TextWrap::words}, panel));
    auto* scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the holder follow the width of the scroll area; with the horizontal bar switched off,
    // anything wider would be out of reach.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The card shows through the list.
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                       "{ background: transparent; }"));
    auto* holder = new QWidget(scroll);
    _itemsList = new QVBoxLayout(holder);
    _itemsList->setContentsMargins(0, 0, 0, 0);
    _itemsList->setSpacing(8);
    // The holder already has its layout here; QScrollArea needs that to be set before the widget
    // is handed over, or the content may not show.
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    column->addWidget(buildTotals(panel, QStringLiteral("caixaPagamentoItens")));
    return panel;
}

// Builds the payment side, from the narrow layout's own totals down to the register button. What
// depends on the sale is left blank or in its default state, and the refresh methods fill it in.
QWidget* CaixaPagamentoScreen::buildPaymentColumn(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("caixaPagamentoColuna"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    _narrowTotals = buildTotals(panel, QStringLiteral("caixaPagamentoColuna"));
    column->addWidget(_narrowTotals);
    auto* scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _entriesHolder = new QWidget(scroll);
    _entriesList = new QVBoxLayout(_entriesHolder);
    _entriesList->setContentsMargins(0, 0, 0, 0);
    _entriesList->setSpacing(6);
    _semEntradas = themedLabel(QStringLiteral("Selecione uma forma de pagamento"),
                               {"hint", 14, QFont::Normal, TextWrap::words}, _entriesHolder);
    _semEntradas->setObjectName(QStringLiteral("caixaPagamentoSemEntradas"));
    _semEntradas->setAlignment(Qt::AlignCenter);
    // The placeholder and the stretch are the first items of the list. refreshEntries inserts
    // payment rows from index 0, so both stay behind them, and the stretch keeps the rows at the
    // top.
    _entriesList->addWidget(_semEntradas);
    _entriesList->addStretch(1);
    scroll->setWidget(_entriesHolder);
    column->addWidget(scroll, 1);
    auto* paid = new QGridLayout;
    paid->addWidget(themedLabel(QStringLiteral("Total pago"),
                                {"bodyText", 15, QFont::Medium, TextWrap::words}, panel),
                    0, 0);
    _totalPago = themedLabel(QString(), {"bodyText", 15, QFont::Bold, TextWrap::words}, panel);
    _totalPago->setObjectName(QStringLiteral("caixaPagamentoTotalPago"));
    paid->addWidget(_totalPago, 0, 1, Qt::AlignRight);
    // The title has no fixed text, because the same line shows either the change to hand back or
    // the amount still due.
    _restoTitulo = themedLabel(QString(), {"bodyText", 15, QFont::Medium, TextWrap::words}, panel);
    _restoTitulo->setObjectName(QStringLiteral("caixaPagamentoRestoTitulo"));
    paid->addWidget(_restoTitulo, 1, 0);
    _resto = themedLabel(QString(), {"bodyText", 17, QFont::Bold, TextWrap::words}, panel);
    _resto->setObjectName(QStringLiteral("caixaPagamentoResto"));
    paid->addWidget(_resto, 1, 1, Qt::AlignRight);
    column->addLayout(paid);
    _chip = buildCreditChip(panel);
    column->addWidget(_chip);
    _methods = buildMethodButtons(panel);
    column->addWidget(_methods);
    _registrar = new QPushButton(panel);
    _registrar->setObjectName(QStringLiteral("caixaPagamentoRegistrar"));
    _registrar->setMinimumHeight(52);
    connect(_registrar, &QPushButton::clicked, this,
            [this] { runDetached(_onRegistrarVenda(), QStringLiteral("caixa sale")); });
    column->addWidget(_registrar);
    return panel;
}

// Builds the four method buttons. Their order is a contract: the connections below and
// buttonForKey address them by index, and refreshMethodButtons derives the grid cells from it.
QWidget* CaixaPagamentoScreen::buildMethodButtons(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("caixaPagamentoMetodos"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    // The method here only chooses the look of the button. For the card button it is credito, but
    // the method that is paid with comes from the card menu.
    const struct {
        const char* name;
        QString text;
        QString glyph;
        QString metodo;
    } methods[] = {
        {"caixaPagamentoDinheiro", QStringLiteral("D – Dinheiro"), MaterialIcons::payments,
         Rules::dinheiro},
        {"caixaPagamentoCartao", QStringLiteral("C – Cartão"), MaterialIcons::creditCard,
         Rules::credito},
        {"caixaPagamentoCrediario", QStringLiteral("N – Crediário"), MaterialIcons::wallet,
         Rules::crediario},
        {"caixaPagamentoPix", QStringLiteral("P – Pix"), MaterialIcons::pix, Rules::pix},
    };
    for (const auto& m : methods) {
        QPushButton* button = CaixaPagamentoLook::methodButton(m.text, m.glyph, m.metodo, box);
        button->setObjectName(QString::fromLatin1(m.name));
        _methodButtons << button;
    }
    // Kept apart from the list because the card menu is anchored to this button.
    _cartao = _methodButtons.at(1);
    connect(_methodButtons.at(0), &QPushButton::clicked, this,
            [this] { _addEntry(Rules::dinheiro); });
    connect(_cartao, &QPushButton::clicked, this, [this] { _openCardMenu(); });
    connect(_methodButtons.at(2), &QPushButton::clicked, this,
            [this] { runDetached(_onCrediarioPressed(), QStringLiteral("caixa crediário")); });
    connect(_methodButtons.at(3), &QPushButton::clicked, this, [this] { _addEntry(Rules::pix); });
    return box;
}

// Maps a key to the button it stands for, or to null when the key is not a shortcut. Whether that
// button may be pressed now is decided by eventFilter.
QPushButton* CaixaPagamentoScreen::buttonForKey(const QKeyEvent& key) const {
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F9:
            // Held down, the key must not register the sale twice.
            return key.isAutoRepeat() ? nullptr : _registrar;
        case Qt::Key_D:
            return _methodButtons.at(0);
        case Qt::Key_C:
            return _methodButtons.at(1);
        case Qt::Key_N:
            return _methodButtons.at(2);
        case Qt::Key_P:
            return _methodButtons.at(3);
        default:
            return nullptr;
    }
}

// Sees the key presses of the whole application, so it first rules out what is not meant for this
// page. Returning false lets the event go on as usual, and true consumes it. Shortcuts are off
// while the opening page shows.
bool CaixaPagamentoScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || _pages->currentWidget() != _conteudo) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Qt offers a key to the window object before the focused widget; that object is no QWidget,
    // so the cast fails and the press is handled once. isAncestorOf is also false for widgets in
    // another window, so dialogs and menus keep their keys.
    if (!widget || (widget != this && !isAncestorOf(widget))) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shift and the keypad flag are ignored, so a capital D and the keypad's Enter work like the
    // plain keys. Any other modifier leaves the key alone: Ctrl+C still copies and does not open
    // the card menu.
    const Qt::KeyboardModifiers held = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (held != Qt::NoModifier) return false;
    QPushButton* button = buttonForKey(*key);
    if (!button) return false;
    // A letter typed into a field that takes text is that field's; the amounts take digits only.
    const bool letter = key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z;
    // Only letters are held back for text fields. Enter and F9 still reach the register button
    // from there, and in the amount fields D, C, N and P act as shortcuts because those fields
    // carry the formatted-numbers hint.
    if (const auto* field = qobject_cast<const QLineEdit*>(widget);
        letter && field && !field->inputMethodHints().testFlag(Qt::ImhFormattedNumbersOnly))
        return false;
    // A click goes through the same path as the mouse. When the button is disabled or hidden the
    // key is still consumed, so F9 on an incomplete payment does nothing at all.
    if (button->isEnabled() && button->isVisible()) button->click();
    return true;
}

// Refreshes only when the width crosses the two-column limit, not on each pixel of a drag.
void CaixaPagamentoScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = width() >= larguraDuasColunas;
    // The "laidOut" property marks that the first layout was done. Without it, a first width that
    // matches the initial _wide would return here and never count as laid out.
    if (wide == _wide && _methods->property("laidOut").toBool()) return;
    _wide = wide;
    _methods->setProperty("laidOut", true);
    refresh();
}

// Redraws the whole page from the controller and changes nothing in it, so it may be called at any
// time and as often as needed once the widgets exist.
void CaixaPagamentoScreen::refresh() {
    if (!_caixa) return;
    // While loading it is not yet known whether a session is open, so the content stays up and the
    // opening page does not flash in between.
    const bool semSessao = !_caixa->isLoading() && !_caixa->caixaAtivo();
    _pages->setCurrentWidget(semSessao ? _abertura : _conteudo);
    if (semSessao) return;
    // Just one of the two totals blocks shows: the one inside the items panel when wide, the one
    // above the entries when narrow. The narrow layout shows no item list.
    _itemsPanel->setVisible(_wide);
    _narrowTotals->setVisible(!_wide);
    refreshItems();
    refreshTotals(QStringLiteral("caixaPagamentoItens"));
    refreshTotals(QStringLiteral("caixaPagamentoColuna"));
    refreshEntries();
    refreshCreditChip();
    refreshMethodButtons();
    refreshRegister();
}

// Rebuilds the list from the cart on each refresh, which is simple because the lines are only
// displayed here. The payment rows are kept instead, since the user types into them.
void CaixaPagamentoScreen::refreshItems() {
    // Emptied first, or each refresh would append the whole cart again below the previous lines.
    clearLayout(_itemsList);
    QWidget* holder = _itemsList->parentWidget();
    if (_caixa->carrinho().isEmpty()) {
        _itemsList->addWidget(themedLabel(QStringLiteral("Carrinho vazio"),
                                          {"hint", 14, QFont::Normal, TextWrap::words}, holder));
    }
    for (const CarrinhoItem& line : _caixa->carrinho())
        _itemsList->addWidget(CaixaPagamentoLook::itemLine(line, holder));
    _itemsList->addStretch(1);
}

// Writes subtotal, discount and total into the block with this prefix. It is called for both
// blocks whichever is visible, so switching the layout never uncovers old amounts.
void CaixaPagamentoScreen::refreshTotals(const QString& prefix) {
    const double subtotal = Rules::subtotal(_caixa->carrinho());
    const double total = _caixa->totalCarrinho();
    const double desconto = Rules::descontoVenda(_caixa->carrinho(), total);
    // Finds a row by its object name and then the amount label inside it. A name that matches
    // nothing is passed over silently, so a renamed row shows up as an amount that stays blank.
    const auto set = [this](const QString& name, const QString& text) {
        if (auto* row = findChild<QWidget*>(name))
            if (auto* amount = row->findChild<QLabel*>(QStringLiteral("rowAmount")))
                amount->setText(text);
    };
    set(prefix + QStringLiteral("Subtotal"), PriceConverter::convertPrice(subtotal));
    set(prefix + QStringLiteral("Desconto"),
        QStringLiteral("- ") + PriceConverter::convertPrice(desconto));
    set(prefix + QStringLiteral("Total"), PriceConverter::convertPrice(total));
    // A discount of half a cent or less is rounding and hides the row: 0.004 is hidden, 0.01 is
    // shown.
    if (auto* row = findChild<QWidget*>(prefix + QStringLiteral("Desconto")))
        row->setVisible(desconto > halfCent);
}

// Brings the payment rows in line with the controller, then the paid and remaining amounts. Rows
// are created once per method and afterwards only shown, hidden or moved, which keeps their
// connections and the field being typed in.
void CaixaPagamentoScreen::refreshEntries() {
    // The rule gets the methods flagged as unpaid cards as well as the stored amounts, and the
    // order of its answer is the order on screen.
    const QList<QString> shown = Rules::entradasListadas(_caixa->pagamentos(), [this] {
        QSet<QString> naoPagos;
        for (const QString& m : Rules::metodos())
            if (_caixa->cartaoNaoPago(m)) naoPagos.insert(m);
        return naoPagos;
    }());
    for (auto it = _rows.begin(); it != _rows.end(); ++it)
        if (!shown.contains(it.key())) it->row->hide();
    int position = 0;
    for (const QString& metodo : shown) {
        EntryRow& row = _ctrlFor(metodo);
        // Taking a row out and putting it back at the next index enforces that order. Two shown
        // rows end at 0 and 1, with hidden rows, placeholder and stretch behind them. For a row
        // just created there is nothing to take out yet.
        _entriesList->removeWidget(row.row);
        _entriesList->insertWidget(position++, row.row);
        row.row->show();
        // makeRow sets the terminal button, queue button and badge together and only for cards, so
        // this one test covers all three pointers.
        if (row.maquininha) {
            const bool aprovado = _caixa->cartaoAprovado(metodo);
            // Once approved, the amount has been charged: the card cannot be sent again from here,
            // and the field is locked so that it keeps showing what was charged.
            row.maquininha->setEnabled(!aprovado);
            row.field->setReadOnly(aprovado);
            const bool fila = _enfileirados.contains(metodo);
            row.fila->setEnabled(!fila);
            row.fila->setText(fila ? MaterialIcons::checklist : MaterialIcons::list);
            row.fila->setToolTip(fila ? QStringLiteral("Já está na fila da maquininha")
                                      : QStringLiteral("Enviar pra fila — não trava a tela, "
                                                       "qualquer operador com a maquininha "
                                                       "finaliza depois"));
            row.naoAprovado->setVisible(_caixa->cartaoNaoPago(metodo));
        }
    }
    _semEntradas->setVisible(shown.isEmpty());
    const double pago = _caixa->totalPago();
    const double total = _caixa->totalCarrinho();
    const double troco = _caixa->trocoAtual();
    const double falta = Rules::faltaPagar(total, pago);
    _totalPago->setText(PriceConverter::convertPrice(pago));
    // Change takes precedence over the amount due. A troco of 10.00 gives "Troco" in green;
    // without change, a falta of 5.00 gives "Falta pagar" in red; with both at zero the title
    // stays "Falta pagar" and the amount has the normal text colour.
    const bool temTroco = troco > halfCent;
    _restoTitulo->setText(temTroco ? QStringLiteral("Troco") : QStringLiteral("Falta pagar"));
    _resto->setText(PriceConverter::convertPrice(temTroco ? troco : falta));
    _resto->setProperty("themeRole", temTroco           ? QStringLiteral("caixaGreenText")
                                     : falta > halfCent ? QStringLiteral("caixaRedText")
                                                        : QStringLiteral("bodyText"));
    // A style sheet is not evaluated again when a dynamic property changes, so the label has to be
    // polished anew to take on the colour of its new role.
    _resto->style()->unpolish(_resto);
    _resto->style()->polish(_resto);
}

// Returns the row of a method, making it on first use, with its field set to the stored amount.
// The reference points into _rows, so use it before asking for another row, which may insert into
// the container.
CaixaPagamentoScreen::EntryRow& CaixaPagamentoScreen::_ctrlFor(const QString& metodo) {
    auto it = _rows.find(metodo);
    if (it == _rows.end()) it = _rows.insert(metodo, makeRow(metodo));
    const auto stored = _caixa->pagamentos().find(metodo);
    const double amount = stored == _caixa->pagamentos().end() ? 0 : stored->second;
    // An amount of zero leaves the field empty, so the user can type without deleting a "0" first.
    const QString text = amount > 0 ? MoneyInputFormatter::format(amount) : QString();
    // Written only when it differs: setText would move the cursor on each refresh, and typing
    // itself causes refreshes by way of the controller.
    if (it->field->text() != text) {
        it->field->setText(text);
        it->field->setCursorPosition(int(text.size()));
    }
    return *it;
}

// Builds the row of one method. The handlers capture the method code and look the amount up when
// clicked, because the row lives on while the amount changes.
CaixaPagamentoScreen::EntryRow CaixaPagamentoScreen::makeRow(const QString& metodo) {
    EntryRow entry;
    entry.row = CaixaPagamentoLook::entryFrame(metodo, _entriesHolder);
    // The cast is unchecked: entryFrame has to return a frame whose layout is a QHBoxLayout.
    auto* line = static_cast<QHBoxLayout*>(entry.row->layout());
    // Only the Pix label acts as a button. It opens the QR sheet for the stored amount, and does
    // nothing when there is no Pix service or no Pix entry.
    if (metodo == Rules::pix) {
        QPushButton* qr = CaixaPagamentoLook::methodLabelButton(metodo, true, entry.row);
        connect(qr, &QPushButton::clicked, this, [this] {
            const auto stored = _caixa->pagamentos().find(Rules::pix);
            if (_deps.pix && stored != _caixa->pagamentos().end())
                _deps.pix->showPixQrSheet(stored->second);
        });
        line->addWidget(qr);
    } else {
        line->addWidget(CaixaPagamentoLook::methodLabelButton(metodo, false, entry.row));
    }
    // Other methods leave these three members unset, which is what refreshEntries tests for.
    if (Rules::ehCartao(metodo)) {
        entry.maquininha =
            glyphToolButton(MaterialIcons::contactless, "iconButton", 22, entry.row,
                            "caixaPagamentoMaquininha", QStringLiteral("Maquininha"));
        entry.maquininha->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // A missing entry is passed on as 0, and the coroutine answers that with its own warning.
        // The queue button below works the same way.
        connect(entry.maquininha, &QToolButton::clicked, this, [this, metodo] {
            const auto stored = _caixa->pagamentos().find(metodo);
            const double valor = stored == _caixa->pagamentos().end() ? 0 : stored->second;
            runDetached(_passarNaMaquininha(metodo, valor), QStringLiteral("caixa card charge"));
        });
        entry.fila = glyphToolButton(MaterialIcons::list, "iconButton", 22, entry.row,
                                     "caixaPagamentoFila", QString());
        connect(entry.fila, &QToolButton::clicked, this, [this, metodo] {
            const auto stored = _caixa->pagamentos().find(metodo);
            const double valor = stored == _caixa->pagamentos().end() ? 0 : stored->second;
            runDetached(_enviarParaFila(metodo, valor), QStringLiteral("caixa presale"));
        });
        entry.naoAprovado =
            themedLabel(QStringLiteral("Não aprovado"),
                        {"caixaBadgeRed", 11, QFont::Bold, TextWrap::words}, entry.row);
        entry.naoAprovado->setObjectName(QStringLiteral("caixaPagamentoNaoAprovado"));
        line->addWidget(entry.maquininha);
        line->addWidget(entry.fila);
        line->addWidget(entry.naoAprovado);
    }
    line->addStretch(1);
    line->addWidget(themedLabel(QStringLiteral("R$ "), {"hint", 13, QFont::Medium, TextWrap::words},
                                entry.row));
    entry.field = new QLineEdit(entry.row);
    entry.field->setObjectName(QStringLiteral("caixaPagamentoValor_") + metodo);
    entry.field->setProperty("themeRole", QStringLiteral("fiscalField"));
    entry.field->setFixedWidth(110);
    entry.field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Besides guiding on-screen keyboards, this hint is what eventFilter checks to treat a letter
    // typed here as a shortcut.
    entry.field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    LineEditFormatting::attach(
        entry.field, {std::make_shared<MoneyInputFormatter>(MoneyInputFormatter::kPaymentDigits)});
    // textEdited fires for the user's input only, not for setText, so the amounts that _ctrlFor
    // writes into the field do not come back here as new payments.
    connect(entry.field, &QLineEdit::textEdited, this, [this, metodo](const QString& text) {
        // Read as the mask shows it: the signal carries the keystroke before the mask applies.
        _caixa->setValorPagamento(metodo, MoneyInputFormatter::parse(MoneyInputFormatter::mask(
                                              text, MoneyInputFormatter::kPaymentDigits)));
    });
    line->addWidget(entry.field);
    QToolButton* remover =
        glyphToolButton(MaterialIcons::removeCircleOutline, "caixaRedText", 22, entry.row,
                        "caixaPagamentoRemover", QStringLiteral("Remover"));
    connect(remover, &QToolButton::clicked, this, [this, metodo] {
        // The row outlives its payment: refreshEntries just hides it and a later entry of the same
        // method uses it again, so the old text is cleared here. Clearing does not emit
        // textEdited, which leaves removerPagamento as the one change made to the controller.
        _rows[metodo].field->clear();
        _caixa->removerPagamento(metodo);
    });
    line->addWidget(remover);
    entry.row->setObjectName(QStringLiteral("caixaPagamentoEntrada_") + metodo);
    return entry;
}

// Places the buttons again for the current layout: side by side when wide, two by two when narrow.
// In the narrow grid, index 2 goes to row 1, column 0 and index 3 to row 1, column 1.
void CaixaPagamentoScreen::refreshMethodButtons() {
    auto* grid = static_cast<QGridLayout*>(_methods->layout());
    for (int i = 0; i < _methodButtons.size(); ++i) {
        QPushButton* button = _methodButtons.at(i);
        grid->removeWidget(button);
        CaixaPagamentoLook::sizeMethodButton(button, _wide);
        if (_wide)
            grid->addWidget(button, 0, i);
        else
            grid->addWidget(button, i / 2, i % 2);
    }
}

// Sets state, text and look of the register button. Disabling it also stops Enter and F9, since
// eventFilter clicks enabled buttons only; this is what keeps a second sale from starting while
// one is being registered.
void CaixaPagamentoScreen::refreshRegister() {
    const bool registrando = _caixa->isRegistrandoVenda();
    const bool vazio = _caixa->carrinho().isEmpty();
    const bool pode = !vazio && _caixa->pagamentoCompleto() && !_caixa->isLoading() && !registrando;
    _registrar->setEnabled(pode);
    _registrar->setText(registrando ? QStringLiteral("Registrando…")
                        : pode      ? QStringLiteral("Enter ou F9 – Finalizar")
                        : vazio     ? QStringLiteral("Carrinho vazio")
                                    : QStringLiteral("Complete o pagamento"));
    // While the sale is being registered the button is disabled but keeps its active look, so it
    // does not seem as if the payment had become incomplete.
    CaixaPagamentoLook::styleRegisterButton(_registrar, pode || registrando);
}

// Adds no row itself: it stores the amount the rules propose from the present payments and the
// total, and the row appears with the refresh that follows the controller's change.
void CaixaPagamentoScreen::_addEntry(const QString& metodo) {
    if (!_caixa) return;
    _caixa->setValorPagamento(
        metodo, Rules::valorNovaEntrada(_caixa->pagamentos(), metodo, _caixa->totalCarrinho()));
}

// Checks the sale, registers it, closes the page and then starts the printing. Reaching the last
// step does not require the page: the printing gets a callback that tells whether the page still
// exists.
QCoro::Task<> CaixaPagamentoScreen::_onRegistrarVenda() {
    CaixaController* caixa = _caixa;
    if (!caixa) co_return;
    if (caixa->carrinho().isEmpty()) {
        showCaixaSnackbar(QStringLiteral("Atenção"),
                          QStringLiteral("Adicione pelo menos um produto."));
        co_return;
    }
    const double pago = caixa->totalPago();
    const double total = caixa->totalCarrinho();
    // Only a real shortfall stops the sale. With a total of 10.00, 9.99 paid leaves 0.01 and is
    // refused, while a rounding remainder such as 0.004 passes; paying more than the total passes
    // too.
    if (total - pago > halfCent) {
        showCaixaSnackbar(QStringLiteral("Atenção"),
                          QStringLiteral("Total de pagamento (") +
                              PriceConverter::convertPrice(pago) +
                              QStringLiteral(") é menor que o total da venda (") +
                              PriceConverter::convertPrice(total) + QStringLiteral(")."));
        co_return;
    }
    QPointer<CaixaPagamentoScreen> self(this);
    // The page may be destroyed during this wait. From here on, only the local controller pointer
    // and self may be used, not the members.
    const bool ok = co_await caixa->registrarVenda();
    // On failure the page stays open with its entries, so the operator can read the message and
    // try again.
    if (!ok) {
        showCaixaSnackbar(
            QStringLiteral("Erro"),
            caixa->erro().value_or(QStringLiteral("Não foi possível registrar a venda.")),
            QColor(0xE5, 0x39, 0x35));
        co_return;
    }
    showCaixaSnackbar(QStringLiteral("Sucesso"), QStringLiteral("Venda registrada!"),
                      QColor(0x43, 0xA0, 0x47));
    // The bottom view of the navigation must stay, so the page closes only when another view lies
    // beneath it.
    const bool canPop = Navigation::depth() > 1;
    caixaTrace(QStringLiteral("[FINALIZAR] ANTES do pop — mounted: ") +
               (self ? QStringLiteral("true") : QStringLiteral("false")) +
               QStringLiteral(", canPop: ") +
               (self ? (canPop ? QStringLiteral("true") : QStringLiteral("false"))
                     : QStringLiteral("N/A (unmounted)")));
    if (self && canPop) Navigation::closeView(self);
    // Tests self anew, because closing the view may already have destroyed the page.
    caixaTrace(QStringLiteral("[FINALIZAR] DEPOIS do pop (mesmo frame) — mounted: ") +
               (self ? QStringLiteral("true") : QStringLiteral("false")));
    // The feedback dialog stands over the counter-sale screen, so the sale prints after the page.
    runDetached(caixa->printSaleAfterPaymentView([self] { return !self.isNull(); }),
                QStringLiteral("caixa sale print"));
}
