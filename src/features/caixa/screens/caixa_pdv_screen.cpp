/*
 * Runs the counter-sale screen of the cash register as a stack of pages: no access, opening the
 * session, loading, and the sale itself. refresh() decides which page is in front from the access
 * check and the controller's state, builds missing pages on first need and then updates the sale
 * page's totals and buttons; the ControllerFollower gets it as its callback. The sale page holds
 * one product picker and one cart, which applyWidth() moves between a two-column layout and a
 * tabbed one. The pay button, the narrow bar and F9 end in the same coroutine, whose _navegando
 * flag keeps a second payment page from opening over the first.
 */
#include "features/caixa/screens/caixa_pdv_screen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "common/controller_follower.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/menu_placement.h"
#include "common/widgets/scaffold_background.h"
#include "common/widgets/themed_button.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/controllers/caixa_controller.h"
#include "features/caixa/helpers/caixa_pdv_rules.h"
#include "features/caixa/helpers/caixa_trace.h"
#include "features/caixa/screens/caixa_abertura_screen.h"
#include "features/caixa/screens/caixa_fechamento_screen.h"
#include "features/caixa/screens/caixa_historico_screen.h"
#include "features/caixa/screens/caixa_movimentos_screen.h"
#include "features/caixa/screens/caixa_pagamento_screen.h"
#include "features/caixa/widgets/caixa_carrinho_widget.h"
#include "features/caixa/widgets/caixa_glyph_button.h"
#include "features/caixa/widgets/caixa_mesa_picker_sheet.h"
#include "features/caixa/widgets/caixa_page_opener.h"
#include "features/caixa/widgets/caixa_produto_picker.h"
#include "features/category/controllers/category_controller.h"
#include "features/restaurant/controllers/restaurant_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "interface/caixa_printing.h"
#include "interface/sale_finishing.h"
#include "theme/material_icons.h"

#include <qcoro/qcorotimer.h>

namespace {

// Makes a page with a centred column and lets the caller fill it. fill runs before this returns,
// so callers may capture locals by reference. Widgets it adds to the column are reparented to the
// new page by the layout, whatever parent they were created with.
QWidget* centred(QWidget* parent, const std::function<void(QVBoxLayout*)>& fill) {
    auto* page = new QWidget(parent);
    setScaffoldBackground(page);
    auto* column = new QVBoxLayout(page);
    column->setAlignment(Qt::AlignCenter);
    fill(column);
    return page;
}

}  // namespace

CaixaPdvScreen::CaixaPdvScreen(CaixaPdvDeps deps, bool embedded, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _embedded(embedded) {
    setObjectName(QStringLiteral("caixaPdvScreen"));
    setScaffoldBackground(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _pages = new QStackedWidget(this);
    column->addWidget(_pages);
    _carregando = centred(_pages, [this](QVBoxLayout* c) {
        QLabel* busy = themedLabel(QStringLiteral("Carregando…"),
                                   {"hint", 15, QFont::Medium, TextWrap::words}, _pages);
        busy->setObjectName(QStringLiteral("caixaPdvCarregandoSessao"));
        c->addWidget(busy);
    });
    _pages->addWidget(_carregando);
    // The filter sits on the application because a key press is delivered to the focused widget,
    // which may be deep inside the picker or the cart. Installed here it sees F9 wherever the
    // focus is; eventFilter() narrows it down again.
    qApp->installEventFilter(this);
    new ControllerFollower(this, {_deps.caixa.caixa}, [this] { refresh(); });
    // The follower only brings later calls, so the first page is chosen here. If a session is
    // already open, this builds the whole sale page inside the constructor.
    refresh();
}

CaixaPdvScreen::~CaixaPdvScreen() {
    // Detached first, so key presses no longer reach the screen while its children are being torn
    // down.
    qApp->removeEventFilter(this);
}

// Qt sends a show event each time the screen becomes visible again, for instance after being
// hidden; _started limits the initial loading to the first one.
void CaixaPdvScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_started) return;
    _started = true;
    runDetached(start(), QStringLiteral("caixa pdv start"));
}

QCoro::Task<> CaixaPdvScreen::start() {
    // The screen can be destroyed while the coroutine is suspended. From here on it is reached
    // only through self, and the dependencies are used from a local copy.
    QPointer<CaixaPdvScreen> self(this);
    const CaixaPdvDeps deps = _deps;
    // After the first frame: the screen is drawn before any answer is awaited.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self) co_return;
    // An open session is not checked again. This and the two loads below are started detached, so
    // none of them waits for the answer of another.
    if (deps.caixa.caixa && !deps.caixa.caixa->caixaAtivo())
        runDetached(deps.caixa.caixa->verificarCaixaAtivo(), QStringLiteral("caixa session check"));
    if (deps.restaurant)
        runDetached(deps.restaurant->loadAllProducts(), QStringLiteral("caixa products"));
    if (deps.categories)
        runDetached(deps.categories->getCategoryList(), QStringLiteral("caixa categories"));
    if (deps.carregarGrupos) deps.carregarGrupos();
    // The picker exists only once the sale page is built. If the session is not open at this
    // point, there is no search field yet and the focus is left alone.
    if (self && self->_picker) self->_picker->searchField()->setFocus();
}

// With another page beneath, this simply goes back to it. At depth 1 there is nothing to return
// to, so the stack is replaced with the initial route.
void CaixaPdvScreen::goBack() {
    if (Navigation::depth() > 1) {
        Navigation::back();
        return;
    }
    Navigation::offAllNamed(RouteHelper::initial);
}

QWidget* CaixaPdvScreen::buildSemAcesso() {
    auto* page = new QWidget(_pages);
    setScaffoldBackground(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CustomAppBarWidget(
        QStringLiteral("Caixa"), !_embedded, [this] { goBack(); }, nullptr, page));
    // The body gets stretch 1 below, so it takes all the height under the app bar and the message
    // is centred in that space rather than in the whole page.
    QWidget* body = centred(page, [page](QVBoxLayout* c) {
        QLabel* lock = glyphLabel(MaterialIcons::lock, "hint", 64, page);
        lock->setAlignment(Qt::AlignCenter);
        c->addWidget(lock);
        QLabel* heading = themedLabel(QStringLiteral("Sem acesso ao Caixa"),
                                      {"bodyText", 18, QFont::Bold, TextWrap::words}, page);
        heading->setObjectName(QStringLiteral("caixaPdvSemAcesso"));
        heading->setAlignment(Qt::AlignCenter);
        c->addWidget(heading);
        QLabel* text =
            themedLabel(QStringLiteral("Seu cargo não tem permissão para usar o módulo de Caixa."),
                        {"hint", 14, QFont::Normal, TextWrap::words}, page);
        text->setAlignment(Qt::AlignCenter);
        c->addWidget(text);
    });
    column->addWidget(body, 1);
    return page;
}

QWidget* CaixaPdvScreen::buildAppBarActions(QWidget* parent) {
    auto* actions = new QWidget(parent);
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    _compartilhar =
        glyphToolButton(MaterialIcons::share, "iconButton", 22, actions, "caixaPdvCompartilhar",
                        QStringLiteral("Compartilhar última venda"));
    _imprimir = glyphToolButton(MaterialIcons::print, "iconButton", 22, actions, "caixaPdvImprimir",
                                QStringLiteral("Imprimir última venda"));
    _mesa = glyphToolButton(MaterialIcons::tableRestaurant, "iconButton", 22, actions,
                            "caixaPdvMesa", QStringLiteral("Vincular mesa"));
    _menu = glyphToolButton(MaterialIcons::moreVert, "iconButton", 22, actions, "caixaPdvMenu",
                            QStringLiteral("Menu"));
    // Shared by both buttons: true prints the last sale, false shares its receipt. The order id is
    // read at the click, not when the bar is built, so it refers to the sale that is last at that
    // moment.
    const auto lastSale = [this](bool print) {
        if (!_deps.saleFinishing || !_deps.caixa.caixa) return;
        const std::optional<qint64> id = _deps.caixa.caixa->ultimaVendaOrderId();
        if (!id) return;
        SaleFinishing* finishing = _deps.saleFinishing;
        // The lambda captures nothing and takes its values as parameters on purpose. The lambda
        // object dies at the end of this statement, while the coroutine may still be suspended;
        // parameters are copied into the coroutine frame, whereas captures would dangle.
        runDetached(
            [](SaleFinishing* f, qint64 orderId, bool p) -> QCoro::Task<> {
                if (p)
                    co_await f->finalizeSaleWithFeedback(orderId, false);
                else
                    co_await f->shareOrderReceipt(orderId);
            }(finishing, *id, print),
            QStringLiteral("caixa last sale"));
    };
    connect(_compartilhar, &QToolButton::clicked, this, [lastSale] { lastSale(false); });
    connect(_imprimir, &QToolButton::clicked, this, [lastSale] { lastSale(true); });
    connect(_mesa, &QToolButton::clicked, this,
            [this] { runDetached(_vincularMesa(), QStringLiteral("caixa table")); });
    connect(_menu, &QToolButton::clicked, this, [this] { openMenu(); });
    for (QToolButton* b : {_compartilhar, _imprimir, _mesa, _menu}) row->addWidget(b);
    return actions;
}

// Builds a new menu at each opening; WA_DeleteOnClose disposes of it. The entries capture copies
// of the dependencies instead of this, so the pages they open do not rely on the screen.
void CaixaPdvScreen::openMenu() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("caixaPdvMenuLista"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const CaixaScreenDeps d = _deps.caixa;
    const auto entry = [menu](const QString& text, std::function<void()> run) {
        QAction* action = menu->addAction(text);
        // The menu is the context object, so the connection and the stored callback go away
        // together with it.
        QObject::connect(action, &QAction::triggered, menu, std::move(run));
    };
    entry(QStringLiteral("Movimentos"), [d] {
        openCaixaPage([d] { return new CaixaMovimentosScreen(d); },
                      QStringLiteral("caixa movements"));
    });
    entry(QStringLiteral("Histórico"), [d] {
        openCaixaPage([d] { return new CaixaHistoricoScreen(d); }, QStringLiteral("caixa history"));
    });
    const CaixaPdvDeps deps = _deps;
    // The two hooks below are optional std::function-like members; an unset one leaves its entry
    // visible but without effect.
    entry(QStringLiteral("Pré-vendas pendentes"), [deps] {
        if (deps.abrirPreVendas) deps.abrirPreVendas();
    });
    entry(QStringLiteral("Vendas na maquininha"), [deps] {
        if (deps.abrirVendasNaMaquininha) deps.abrirVendasNaMaquininha();
    });
    menu->addSeparator();
    // A plain QAction cannot carry its own themed button, so the closing entry wraps one in a
    // QWidgetAction.
    auto* fechar = new QWidgetAction(menu);
    QPushButton* label =
        themedButton(QStringLiteral("Fechar Caixa"), "caixaRedText", menu, "caixaPdvMenuFechar");
    fechar->setDefaultWidget(label);
    fechar->setText(QStringLiteral("Fechar Caixa"));
    // A click on the embedded button does not close the menu by itself, hence the explicit close()
    // before the closing page opens. Deletion on close is deferred to the event loop, so the
    // captured values remain valid for the rest of the handler.
    const auto close = [d, menu] {
        menu->close();
        openCaixaPage([d] { return new CaixaFechamentoScreen(d); },
                      QStringLiteral("caixa closing"));
    };
    // The button handles its own click and does not trigger the action around it, so both signals
    // have to lead to the same handler.
    connect(label, &QPushButton::clicked, menu, close);
    connect(fechar, &QAction::triggered, menu, close);
    menu->addAction(fechar);
    popupUnder(menu, _menu);
}

QWidget* CaixaPdvScreen::buildTabs(QWidget* parent) {
    auto* tabs = new QWidget(parent);
    tabs->setObjectName(QStringLiteral("caixaPdvTabs"));
    auto* row = new QHBoxLayout(tabs);
    row->setContentsMargins(8, 0, 8, 0);
    _tabProdutos = new QPushButton(QStringLiteral("Produtos"), tabs);
    _tabProdutos->setObjectName(QStringLiteral("caixaPdvTabProdutos"));
    _tabResumo = new QPushButton(QStringLiteral("Resumo"), tabs);
    _tabResumo->setObjectName(QStringLiteral("caixaPdvTabResumo"));
    for (QPushButton* tab : {_tabProdutos, _tabResumo}) {
        tab->setProperty("themeRole", QStringLiteral("segment"));
        tab->setCheckable(true);
        tab->setMinimumHeight(38);
    }
    _resumoBadge =
        themedLabel(QString(), {"accentBadge", 11, QFont::Bold, TextWrap::words}, _tabResumo);
    _resumoBadge->setObjectName(QStringLiteral("caixaPdvResumoBadge"));
    _resumoBadge->setMinimumSize(22, 22);
    _resumoBadge->setAlignment(Qt::AlignCenter);
    // A layout inside the button itself: the stretch pushes the badge to the right edge, 12 pixels
    // in, while the button goes on painting its own text.
    auto* resumo = new QHBoxLayout(_tabResumo);
    resumo->setContentsMargins(0, 0, 12, 0);
    resumo->addStretch(1);
    resumo->addWidget(_resumoBadge);
    connect(_tabProdutos, &QPushButton::clicked, this, [this] { showTab(0); });
    connect(_tabResumo, &QPushButton::clicked, this, [this] { showTab(1); });
    row->addWidget(_tabProdutos, 1);
    row->addWidget(_tabResumo, 1);
    return tabs;
}

// Sets both buttons from the index instead of trusting their toggling. The tabs are checkable, so
// clicking the one already open unchecks it before this runs; showTab(1) then leaves Produtos
// unchecked and Resumo checked again. The index must match the order in which applyWidth() inserts
// the pages.
void CaixaPdvScreen::showTab(int tab) {
    _tabPages->setCurrentIndex(tab);
    _tabProdutos->setChecked(tab == 0);
    _tabResumo->setChecked(tab == 1);
}

QWidget* CaixaPdvScreen::buildVenda() {
    auto* page = new QWidget(_pages);
    setScaffoldBackground(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CustomAppBarWidget(
        QStringLiteral("Negociação"), !_embedded, [this] { goBack(); }, buildAppBarActions(page),
        page));
    _tabs = buildTabs(page);
    column->addWidget(_tabs);
    _body = new QStackedWidget(page);
    column->addWidget(_body, 1);
    // One picker and one cart serve both layouts, so their state survives a change of width. They
    // start as bare children of _body, in no layout; applyWidth() reads that parent as "not placed
    // yet".
    _picker = new CaixaProdutoPicker(_deps, _body);
    _carrinho = new CaixaCarrinhoWidget(_deps, _body);

    _wide = new QWidget(_body);
    auto* wide = new QHBoxLayout(_wide);
    wide->setContentsMargins(0, 0, 0, 0);
    wide->setSpacing(0);
    _wideLeft = new QWidget(_wide);
    auto* left = new QVBoxLayout(_wideLeft);
    left->setContentsMargins(0, 0, 0, 0);
    _wideRight = new QWidget(_wide);
    auto* right = new QVBoxLayout(_wideRight);
    right->setContentsMargins(0, 0, 0, 0);
    // Only created and connected here. applyWidth() puts it into the right column, below the cart.
    _pagar = caixaGlyphButton(QString(), "primaryButton", MaterialIcons::payments, _wideRight,
                              "caixaPdvPagar");
    _pagar->setMinimumHeight(50);
    connect(_pagar, &QPushButton::clicked, this,
            [this] { runDetached(_irParaPagamento(), QStringLiteral("caixa payment")); });
    right->addStretch(0);
    // The columns share the width 3 to 2, minimum sizes permitting: 1000 pixels give 600 to the
    // products and 400 to the cart.
    wide->addWidget(_wideLeft, 3);
    wide->addWidget(_wideRight, 2);
    _body->addWidget(_wide);

    _narrowBody = new QWidget(_body);
    auto* narrow = new QVBoxLayout(_narrowBody);
    narrow->setContentsMargins(0, 0, 0, 0);
    narrow->setSpacing(0);
    _tabPages = new QStackedWidget(_narrowBody);
    narrow->addWidget(_tabPages, 1);
    _barraPagamento = new QPushButton(_narrowBody);
    _barraPagamento->setObjectName(QStringLiteral("caixaPdvBarraPagamento"));
    _barraPagamento->setProperty("themeRole", QStringLiteral("primaryButton"));
    _barraPagamento->setMinimumHeight(54);
    connect(_barraPagamento, &QPushButton::clicked, this,
            [this] { runDetached(_irParaPagamento(), QStringLiteral("caixa payment")); });
    narrow->addWidget(_barraPagamento);
    _body->addWidget(_narrowBody);
    return page;
}

// Moves the picker and the cart into the layout that fits the window. Does nothing until the sale
// page has been built.
void CaixaPdvScreen::applyWidth() {
    if (!_venda) return;
    // Measures the window, not this widget, so an embedded screen switches by the size of the
    // whole window. A width exactly at the limit counts as narrow.
    const bool narrow = window()->width() <= larguraDuasColunas;
    // An unchanged width class needs no move, except on the first pass: _narrow may already hold
    // the right value while the picker is still directly under _body and has to be placed.
    if (narrow == _narrow && _picker->parentWidget() != _body) return;
    _narrow = narrow;
    _picker->setNarrow(narrow);
    if (narrow) {
        // Inserting a widget here takes it out of the wide layout. Positions 0 and 1 are the ones
        // showTab() expects for products and summary.
        _tabPages->insertWidget(0, _picker);
        _tabPages->insertWidget(1, _carrinho);
        _body->setCurrentWidget(_narrowBody);
        // Moving both pages out for the wide layout empties this stack, and an empty stack makes
        // the first page inserted current. Coming back from wide therefore opens the products tab.
        showTab(_tabPages->currentIndex() < 0 ? 0 : _tabPages->currentIndex());
    } else {
        _wideLeft->layout()->addWidget(_picker);
        auto* right = static_cast<QVBoxLayout*>(_wideRight->layout());
        // The cart goes in at the top with stretch 1 and takes the spare height. Adding _pagar
        // again when it is already in this layout moves it to the end, so it stays below the cart.
        right->insertWidget(0, _carrinho, 1);
        right->addWidget(_pagar);
        // The tabs' stack had hidden whichever was not its current page.
        _picker->show();
        _carrinho->show();
        _body->setCurrentWidget(_wide);
    }
    _tabs->setVisible(narrow);
    refresh();
}

void CaixaPdvScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyWidth();
}

// Safe to call repeatedly: pages are built once and kept, and the rest only overwrites texts,
// visibility and enabled states.
void CaixaPdvScreen::refresh() {
    const CaixaController* caixa = _deps.caixa.caixa;
    Page page = Page::venda;
    // The order of the tests matters. Lack of access wins over any session state; then a missing
    // controller, or an inactive session with nothing loading, leads to the opening page; inactive
    // but loading shows the loading page. An active session keeps the sale page even during a
    // load, so a refresh of data does not hide the cart.
    if (_deps.semAcessoAoCaixa && _deps.semAcessoAoCaixa())
        page = Page::semAcesso;
    else if (!caixa || (!caixa->caixaAtivo() && !caixa->isLoading()))
        page = Page::abertura;
    else if (!caixa->caixaAtivo())
        page = Page::carregando;
    if (page == Page::semAcesso && !_semAcesso) _pages->addWidget(_semAcesso = buildSemAcesso());
    if (page == Page::abertura && !_abertura)
        _pages->addWidget(_abertura = new CaixaAberturaScreen(_deps.caixa, _pages));
    // applyWidth() calls refresh() again, so _venda, _page and the current page are set before it.
    // The nested call finds _venda set and skips this branch, which ends the recursion after one
    // level; the outer call then carries on below.
    if (page == Page::venda && !_venda) {
        _pages->addWidget(_venda = buildVenda());
        _page = page;
        _pages->setCurrentWidget(_venda);
        applyWidth();
    }
    _page = page;
    _pages->setCurrentWidget(page == Page::semAcesso  ? _semAcesso
                             : page == Page::abertura ? _abertura
                             : page == Page::venda    ? _venda
                                                      : _carregando);
    // The widgets below belong to the sale page and exist only once it is built. After that they
    // are kept up to date even while another page is in front.
    if (!_venda || !caixa) return;
    const bool hasLines = !caixa->carrinho().isEmpty();
    const QString total = PriceConverter::convertPrice(caixa->totalCarrinho());
    _pagar->setText(QStringLiteral("Ir para Pagamento (F9)  •  ") + total);
    _pagar->setEnabled(hasLines);
    _barraPagamento->setText(hasLines ? QStringLiteral("Pagar  ") + total
                                      : QStringLiteral("Pagamento"));
    _barraPagamento->setEnabled(hasLines);
    // The badge shows the units over the cart's lines as counted by the rules helper, and
    // disappears at zero instead of showing "0".
    const int units = CaixaPdvRules::unidadesTotais(caixa->carrinho());
    _resumoBadge->setText(QString::number(units));
    _resumoBadge->setVisible(units > 0);
    const std::optional<CaixaDefaultPrinter> printer =
        _deps.caixa.printing ? _deps.caixa.printing->defaultPrinter() : std::nullopt;
    // Without a default printer the buttons are allowed; a default printer whose
    // mostrarUltimaVenda is false hides them. In both cases there must also be a last sale to act
    // on.
    const bool lastSale = (!printer || printer->mostrarUltimaVenda) && caixa->temUltimaVenda();
    _compartilhar->setVisible(lastSale);
    _imprimir->setVisible(lastSale);
    _mesa->setVisible(hasLines);
}

// Sees the events of the whole application, so it returns false, letting the event go on, for
// anything but F9 on the sale page.
bool CaixaPdvScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || _page != Page::venda || !_venda) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F9) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // The same key press also passes through the filter for the native window object, which is not
    // a QWidget; the failed cast skips it. Widgets outside the sale page, such as those of a
    // dialog, keep F9 for themselves.
    if (!widget || (widget != _venda && !_venda->isAncestorOf(widget))) return false;
    runDetached(_irParaPagamento(), QStringLiteral("caixa payment"));
    // Consuming the key stops Qt from offering it to the parent widgets, where it would come
    // through this filter again. It is consumed even when the cart is empty and no page opens.
    return true;
}

QCoro::Task<> CaixaPdvScreen::_irParaPagamento() {
    // Checked here as well as through the disabled buttons, because F9 does not go through a
    // button.
    if (!_deps.caixa.caixa || _deps.caixa.caixa->carrinho().isEmpty()) co_return;
    if (_navegando) {
        caixaTrace(
            QStringLiteral("[PDV] _irParaPagamento BLOQUEADO (já navegando) — rota atual: ") +
            Navigation::currentRoute());
        co_return;
    }
    caixaTrace(QStringLiteral("[PDV] _irParaPagamento: indo pra Pagamento — rota atual antes: ") +
               Navigation::currentRoute());
    // Set before the first suspension, so a second trigger cannot slip in between. With F9 pressed
    // twice, the first call sets the flag and waits for the page; the second finds it true, writes
    // a trace and returns.
    _navegando = true;
    QPointer<CaixaPdvScreen> self(this);
    const CaixaPdvDeps deps = _deps;
    // The builder captures a copy of the dependencies, not the screen, so the payment page can be
    // built whatever happens to this one. The task finishes when that page is closed, and only
    // then is the flag released.
    QCoro::Task<QVariant> showing =
        Navigation::showView(ViewKind::page, [deps] { return new CaixaPagamentoScreen(deps); });
    co_await std::move(showing);
    // The screen may have been destroyed while the payment page was open; the flag lives in it, so
    // it is touched only if it still exists.
    if (self) self->_navegando = false;
}

QCoro::Task<> CaixaPdvScreen::_vincularMesa() {
    // The table flow gets the screen as a QPointer, which turns null if the screen is destroyed
    // while the flow is still waiting.
    QCoro::Task<> flow = caixaVincularMesa(_deps, QPointer<QWidget>(this));
    co_await std::move(flow);
}
