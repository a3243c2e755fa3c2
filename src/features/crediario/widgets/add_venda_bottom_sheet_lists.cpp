// The parts of the credit-sale sheet that follow its state and the controller's lists.

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/tap_area.h"
#include "common/widgets/themed_label.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/helpers/crediario_rules.h"
#include "features/crediario/widgets/add_venda_bottom_sheet_widget.h"
#include "features/crediario/widgets/crediario_colour_roles.h"
#include "features/crediario/widgets/crediario_form_fields.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "platform/date_picker.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/clock.h"

namespace {

// The holder centres the spinner and pads it by 6 above and below. Its fixed vertical policy keeps
// a tall column from stretching it.
QWidget* vendaProgress(QWidget* parent, int size) {
    auto* holder = new QWidget(parent);
    holder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 6, 0, 6);
    auto* spinner = new CircularProgressWidget(holder);
    spinner->setFixedSize(size, size);
    row->addWidget(spinner, 0, Qt::AlignCenter);
    return holder;
}

// A bordered list that scrolls past maxHeight.
QScrollArea* vendaBoxed(QWidget* parent, QVBoxLayout** column, const char* name) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QLatin1String(name));
    scroll->setProperty("themeRole", QStringLiteral("card"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area owns this body, and callers reach it as the column's parentWidget() to
    // parent their rows. The rows are added after this function returns, so the height is settled
    // later by vendaFitList().
    auto* body = new QWidget(scroll);
    *column = new QVBoxLayout(body);
    (*column)->setContentsMargins(10, 4, 10, 4);
    (*column)->setSpacing(0);
    scroll->setWidget(body);
    return scroll;
}

// Call it once the rows are in, because the height comes from the body's size hint at that moment.
// With a limit of 180, a hint of 100 gives a height of 102, and a hint of 300 is capped at 180 and
// scrolls.
void vendaFitList(QScrollArea* scroll, int maxHeight) {
    scroll->setFixedHeight(qMin(maxHeight, scroll->widget()->sizeHint().height() + 2));
}

// A given role colours both the label and the value. With a null role the label is bodyText, and
// the value is primaryText when bold or bodyText when not.
QWidget* vendaResumoRow(const QString& label, const QString& value, bool bold, const char* role,
                        QWidget* parent, const char* objectName) {
    auto* row = new QWidget(parent);
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    row->setObjectName(QLatin1String(objectName));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    const int weight = bold ? 700 : 400;
    const char* valueRole = role ? role : (bold ? "primaryText" : "bodyText");
    layout->addWidget(themedLabel(label, {role ? role : "bodyText", 14, QFont::Weight(weight)}, row,
                                  "resumoLabel"),
                      1);
    layout->addWidget(
        themedLabel(value, {valueRole, 14, QFont::Weight(weight)}, row, "resumoValor"));
    return row;
}

}  // namespace

// A press on the search field opens the customer list. The event still goes on to the base class,
// so the press is not swallowed here. Once the list is open, further presses skip the rebuild.
bool AddVendaBottomSheetWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _buscaCliente && event->type() == QEvent::MouseButtonPress && !_listaAberta) {
        _listaAberta = true;
        refreshCustomerList();
    }
    return CrediarioSheet::eventFilter(watched, event);
}

// Brings the whole sheet in line with its own state and the controller's. Handlers that change a
// single part call the narrower refresh methods instead, which spares the other lists a rebuild.
void AddVendaBottomSheetWidget::refresh() {
    refreshCustomer();
    refreshCustomerList();
    _modoValor->setProperty("selected", !_porProdutos);
    _modoProdutos->setProperty("selected", _porProdutos);
    // Style sheet rules that depend on a property are not evaluated again when it changes, so each
    // button is unpolished and polished to take on its new selected look.
    for (QPushButton* b : {_modoValor, _modoProdutos}) {
        b->style()->unpolish(b);
        b->style()->polish(b);
    }
    _valorSection->setVisible(!_porProdutos);
    _produtoSection->setVisible(_porProdutos);
    refreshProducts();
    refreshLines();
    _vencimentoTexto->setText(CrediarioRules::vencimentoTexto(_vencimento));
    refreshSummary();
    _save.show(_crediario.isSaving());
}

// The search field and the chosen customer's box exclude each other: exactly one is set visible,
// depending on whether _cliente holds a value. Choosing a customer also hides an error about the
// customer left from before.
void AddVendaBottomSheetWidget::refreshCustomer() {
    const bool chosen = _cliente.has_value();
    _buscaCliente->setVisible(!chosen);
    _clienteBox->setVisible(chosen);
    if (chosen) {
        _clienteErro->hide();
        _clienteNome->setText(_cliente->nome.value_or(QString()));
        const QString telefone = _cliente->telefone.value_or(QString());
        _clienteTelefone->setText(telefone);
        _clienteTelefone->setVisible(!telefone.isEmpty());
    }
}

// Rebuilds the list from nothing on each call, ending in one of four states: closed and empty, a
// spinner while loading, a text when nothing matches, or the rows. It is open only while no
// customer is chosen and _listaAberta is set.
void AddVendaBottomSheetWidget::refreshCustomerList() {
    clearLayout(_clienteListaColumn, ClearedWidgets::takenOutAtOnce);
    const bool open = !_cliente && _listaAberta;
    _clienteLista->setVisible(open);
    if (!open) return;
    if (_crediario.isLoading()) {
        _clienteListaColumn->addWidget(vendaProgress(_clienteLista, 20));
        return;
    }
    // A customer list that has not been loaded counts as empty here, which leads to the text for
    // no matches.
    const QList<CrediarioCliente> shown = CrediarioRules::filtrarClientes(
        _crediario.clientes().value_or(QList<CrediarioCliente>()), _buscaCliente->text());
    if (shown.isEmpty()) {
        QLabel* none = themedLabel(
            QStringLiteral("Nenhum cliente encontrado. Cadastre clientes na aba Clientes."),
            {"hint", 13}, _clienteLista, "vendaClienteNenhum");
        none->setWordWrap(true);
        _clienteListaColumn->addWidget(none);
        return;
    }
    QVBoxLayout* entries = nullptr;
    QScrollArea* box = vendaBoxed(_clienteLista, &entries, "vendaClienteEntradas");
    _clienteListaColumn->addWidget(box);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Copied because the tap handler below captures it and runs long after the local list is
        // gone.
        const CrediarioCliente cliente = shown.at(i);
        if (i > 0) entries->addWidget(horizontalDivider(entries->parentWidget()));
        auto* row =
            new TapArea([this, cliente] { selecionarCliente(cliente); }, entries->parentWidget());
        row->setObjectName(QStringLiteral("vendaClienteEntrada"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(4, 6, 4, 6);
        auto* icon = new QLabel(MaterialIcons::person, row);
        icon->setProperty("themeRole", QStringLiteral("hint"));
        icon->setFont(AppFonts::iconFont(20));
        layout->addWidget(icon);
        auto* who = new QVBoxLayout;
        who->addWidget(themedLabel(cliente.nome.value_or(QString()), {"bodyText", 14}, row,
                                   "vendaClienteEntradaNome"));
        if (cliente.telefone && !cliente.telefone->isEmpty())
            who->addWidget(themedLabel(*cliente.telefone, {"hint", 12}, row));
        layout->addLayout(who, 1);
        entries->addWidget(row);
    }
    vendaFitList(box, 180);
}

// The old rows are cleared before the mode is checked, so switching to the plain amount leaves no
// product rows behind. In product mode it shows a spinner, a text for an empty list, or the rows.
void AddVendaBottomSheetWidget::refreshProducts() {
    clearLayout(_produtosColumn, ClearedWidgets::takenOutAtOnce);
    if (!_porProdutos) return;
    QWidget* parent = _produtosColumn->parentWidget();
    if (_crediario.isLoadingProdutos()) {
        _produtosColumn->addWidget(vendaProgress(parent, 24));
        return;
    }
    const QList<CrediarioProduto> produtos =
        _crediario.produtos().value_or(QList<CrediarioProduto>());
    if (produtos.isEmpty()) {
        _produtosColumn->addWidget(themedLabel(QStringLiteral("Nenhum produto encontrado."),
                                               {"hint", 13}, parent, "vendaProdutoNenhum"));
        return;
    }
    QVBoxLayout* entries = nullptr;
    QScrollArea* list = vendaBoxed(parent, &entries, "vendaProdutos");
    _produtosColumn->addWidget(list);
    for (qsizetype i = 0; i < produtos.size(); ++i) {
        const CrediarioProduto produto = produtos.at(i);
        QWidget* box = entries->parentWidget();
        if (i > 0) entries->addWidget(horizontalDivider(box));
        auto* row = new QWidget(box);
        row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        row->setObjectName(QStringLiteral("vendaProduto"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(2, 4, 2, 4);
        auto* text = new QVBoxLayout;
        text->addWidget(
            themedLabel(produto.nome, {"bodyText", 14, QFont::Medium}, row, "vendaProdutoNome"));
        text->addWidget(themedLabel(PriceConverter::convertPrice(produto.preco),
                                    {"primaryText", 12}, row, "vendaProdutoPreco"));
        layout->addLayout(text, 1);
        // A product out of stock gets a label in place of the add button, so it cannot be added
        // from its row.
        if (produto.semEstoque()) {
            layout->addWidget(themedLabel(QStringLiteral("Sem estoque"),
                                          {CrediarioRoles::red, 12, QFont::Medium}, row,
                                          "vendaProdutoSemEstoque"));
        } else {
            QToolButton* add = glyphToolButton(MaterialIcons::addCircle, "iconButton", 24, row,
                                               "vendaProdutoAdicionar");
            // The product is captured by value since the handler outlives the loop. Only the sale
            // lines and the summary are rebuilt, so the product list keeps its scroll position and
            // the clicked button stays in place.
            connect(add, &QToolButton::clicked, this, [this, produto] {
                CrediarioRules::adicionarItem(_itens, produto);
                refreshLines();
                refreshSummary();
            });
            layout->addWidget(add);
        }
        entries->addWidget(row);
    }
    vendaFitList(list, 220);
}

// Each row's remove button holds the position its item had when the row was built. Any change to
// _itens therefore has to be followed by a call to this method, or the buttons would point at the
// wrong items.
void AddVendaBottomSheetWidget::refreshLines() {
    clearLayout(_linhasColumn, ClearedWidgets::takenOutAtOnce);
    if (_itens.isEmpty()) return;
    QWidget* parent = _linhasColumn->parentWidget();
    _linhasColumn->addWidget(CrediarioForm::label(QStringLiteral("Itens da venda"), parent));
    for (qsizetype i = 0; i < _itens.size(); ++i) {
        const CrediarioVendaItem& item = _itens.at(i);
        auto* card = new QWidget(parent);
        card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        card->setObjectName(QStringLiteral("vendaLinha"));
        card->setProperty("themeRole", QStringLiteral("card"));
        card->setAttribute(Qt::WA_StyledBackground);
        auto* layout = new QHBoxLayout(card);
        layout->setContentsMargins(12, 6, 4, 6);
        auto* text = new QVBoxLayout;
        text->addWidget(themedLabel(item.nomeItem.value_or(QString()),
                                    {"bodyText", 14, QFont::Medium}, card, "vendaLinhaNome"));
        // A missing price counts as 0 and a missing quantity as 1. A price of 12.50 with a
        // quantity of 3 gives a line total of 37.50.
        const double preco = item.precoUnit.value_or(0);
        const qint64 quantidade = item.quantidade.value_or(1);
        text->addWidget(themedLabel(PriceConverter::convertPrice(preco) + QStringLiteral(" × ") +
                                        QString::number(quantidade),
                                    {"hint", 12}, card, "vendaLinhaPreco"));
        layout->addLayout(text, 1);
        layout->addWidget(themedLabel(PriceConverter::convertPrice(preco * double(quantidade)),
                                      {"bodyText", 14, QFont::Bold}, card, "vendaLinhaTotal"));
        QToolButton* remove = glyphToolButton(MaterialIcons::close, "destructiveIconButton", 20,
                                              card, "vendaLinhaRemover");
        // Removing item 1 of three moves item 2 into its place, and the rebuild then gives that
        // row the index 1. The bounds check covers an index that no longer exists in the list.
        connect(remove, &QToolButton::clicked, this, [this, i] {
            if (i < _itens.size()) _itens.removeAt(i);
            refreshLines();
            refreshSummary();
        });
        layout->addWidget(remove);
        _linhasColumn->addWidget(card);
    }
}

// Builds the summary from the current base amount and interest rate. A base of 0 hides it
// altogether. A base of 200 without interest shows the subtotal alone, and with 5 percent it adds
// the interest row, a divider and the total.
void AddVendaBottomSheetWidget::refreshSummary() {
    clearLayout(_resumoColumn, ClearedWidgets::takenOutAtOnce);
    const double base = baseValor();
    _resumo->setVisible(base > 0);
    if (base <= 0) return;
    const double juros = jurosPercentual();
    _resumoColumn->addWidget(vendaResumoRow(QStringLiteral("Subtotal"),
                                            PriceConverter::convertPrice(base), false, nullptr,
                                            _resumo, "resumoSubtotal"));
    // The interest and total rows go together: with no interest to add, neither is shown.
    if (juros <= 0) return;
    _resumoColumn->addWidget(vendaResumoRow(
        QStringLiteral("Juros (") + CrediarioRules::jurosTexto(juros) + QStringLiteral("%)"),
        QStringLiteral("+ ") +
            PriceConverter::convertPrice(CrediarioRules::jurosValor(base, juros)),
        false, CrediarioRoles::orange, _resumo, "resumoJuros"));
    _resumoColumn->addWidget(horizontalDivider(_resumo));
    _resumoColumn->addWidget(vendaResumoRow(QStringLiteral("Total"),
                                            PriceConverter::convertPrice(totalFinal()), true,
                                            nullptr, _resumo, "resumoTotal"));
}

// Products are loaded on a switch to product mode while the controller has none, so later switches
// reuse a loaded list. The load is not awaited and refresh() draws what the controller holds at
// that moment. The items already picked are left alone when the mode changes.
void AddVendaBottomSheetWidget::setMode(bool porProdutos) {
    _porProdutos = porProdutos;
    if (porProdutos && !_crediario.produtos())
        runDetached(_crediario.loadProdutos(), QStringLiteral("produtos do crediário"));
    refresh();
}

// The choice, the field's text and the closed flag are set at once, and the customer box follows
// directly. Only the list rebuild waits for the event loop, by which time _cliente and
// _listaAberta already tell it to close.
void AddVendaBottomSheetWidget::selecionarCliente(const CrediarioCliente& cliente) {
    _cliente = cliente;
    _buscaCliente->setText(cliente.nome.value_or(QString()));
    _listaAberta = false;
    refreshCustomer();
    // Later: the tapped row is one of those the list rebuild takes away.
    QMetaObject::invokeMethod(
        this, [this] { refreshCustomerList(); }, Qt::QueuedConnection);
}

// A fixed customer cannot be cleared. Otherwise the search field comes back empty. _listaAberta is
// not touched here, and since choosing a customer set it to false, the list stays closed until it
// is opened again.
void AddVendaBottomSheetWidget::limparCliente() {
    if (_clienteFixo) return;
    _cliente.reset();
    _buscaCliente->clear();
    refreshCustomer();
    refreshCustomerList();
}

// Lets one date picker run at a time. The flag is raised after the early returns, so a missing
// picker cannot leave it set and block later attempts.
void AddVendaBottomSheetWidget::selecionarDataVencimento() {
    if (_pickingDate) return;
    DatePicker* picker = _deps.datePicker ? _deps.datePicker() : nullptr;
    if (!picker) return;
    // The current due date goes in with the present time, so the opening date and the allowed
    // range can take an earlier choice into account.
    const CrediarioRules::VencimentoLimites limites =
        CrediarioRules::vencimentoLimites(Clock::now(), _vencimento);
    _pickingDate = true;
    // The lambda captures nothing and gets its values as parameters. Parameters are kept in the
    // coroutine's frame across the wait, whereas captures would vanish with the temporary lambda
    // object.
    runDetached(
        [](QPointer<AddVendaBottomSheetWidget> self, DatePicker* picker,
           CrediarioRules::VencimentoLimites limites) -> QCoro::Task<> {
            QCoro::Task<std::optional<QDate>> asked =
                picker->pickDate(limites.inicial, limites.primeiro, limites.ultimo);
            // The sheet may be destroyed while the picker is open, so self has to be checked after
            // this wait before any member is touched.
            const std::optional<QDate> picked = co_await std::move(asked);
            if (!self) co_return;
            // Lowered before the result is looked at, so that a cancelled picker can be opened
            // again. Cancelling returns no date and leaves the earlier due date as it was.
            self->_pickingDate = false;
            if (!picked) co_return;
            self->_vencimento = picked;
            self->_vencimentoTexto->setText(CrediarioRules::vencimentoTexto(picked));
        }(QPointer<AddVendaBottomSheetWidget>(this), picker, limites),
        QStringLiteral("vencimento do crediário"));
}
