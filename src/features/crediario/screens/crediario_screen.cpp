/*
 * Lists the customers with a search field, two totals and a floating sale button. Typing runs
 * search, which asks the controller to load; the controller's change then reaches rebuild through
 * the follower, and rebuild refills the totals and cards and picks one of three stacked pages. The
 * constructor has to create those widgets before the follower and the first rebuild, which use
 * them. Cards carry copies of their customer and open the detail screen or a sheet.
 */
#include "features/crediario/screens/crediario_screen.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/glyph_icon.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/tap_area.h"
#include "common/widgets/themed_label.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/helpers/crediario_rules.h"
#include "features/crediario/screens/crediario_detail_screen.h"
#include "features/crediario/widgets/crediario_colour_roles.h"
#include "features/crediario/widgets/crediario_form_fields.h"
#include "features/crediario/widgets/crediario_sheets.h"
#include "features/crediario/widgets/initial_badge.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

// These are indexes into _content and must match the order of its addWidget calls in the
// constructor.
enum ListaPagina { listaCarregandoPagina = 0, listaClientesPagina = 1, listaVaziaPagina = 2 };

// A total: a tinted tile with an icon, the value in bold and its label under it.
QWidget* listaSummaryCard(const QString& label, const QString& glyph, const char* role,
                          QLabel** value, QWidget* parent, const char* objectName) {
    auto* card = new QWidget(parent);
    card->setObjectName(QLatin1String(objectName));
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    auto* icon = new QLabel(glyph, card);
    icon->setProperty("themeRole", QLatin1String(role));
    icon->setFont(AppFonts::iconFont(28));
    row->addWidget(icon);
    // The value label is handed back through the pointer argument, starting empty; rebuild fills
    // it whenever the controller changes. The caller must pass the address of a member that lives
    // as long as the card.
    auto* text = new QVBoxLayout;
    *value = themedLabel(QString(), {role, 18, QFont::Bold}, card, "summaryValue");
    text->addWidget(*value);
    text->addWidget(themedLabel(label, {"hint", 12}, card, "summaryLabel"));
    row->addLayout(text, 1);
    return card;
}

// An icon over a short label, both in its colour, as one tap target.
QWidget* listaActionButton(const QString& glyph, const QString& label, const char* role,
                           std::function<void()> onTap, QWidget* parent, const char* objectName) {
    // The callback is moved into the tap area, which holds it for as long as the button exists.
    auto* area = new TapArea(std::move(onTap), parent);
    area->setObjectName(QLatin1String(objectName));
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(4, 6, 4, 6);
    column->setSpacing(2);
    auto* icon = new QLabel(glyph, area);
    icon->setProperty("themeRole", QLatin1String(role));
    icon->setFont(AppFonts::iconFont(20));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    QLabel* text = themedLabel(label, {role, 12, QFont::Medium}, area, "actionLabel");
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    return area;
}

// Opens the detail screen as a page. The factory holds copies of the dependencies and the
// customer, so it does not rely on the card that was tapped, which a rebuild may remove in the
// meantime.
void listaAbrirDetalhe(const CrediarioScreenDeps& deps, const CrediarioCliente& cliente) {
    ViewFactory factory = [deps, cliente] { return new CrediarioDetailScreen(deps, cliente); };
    // The factory is passed as a parameter and not captured: a coroutine's parameters live in its
    // frame, whereas the captures belong to the temporary lambda object, which is gone once this
    // statement ends.
    runDetached(
        [](ViewFactory f) -> QCoro::Task<> {
            QCoro::Task<QVariant> shown = Navigation::showView(ViewKind::page, std::move(f));
            // The page's result is discarded; awaiting it only keeps the task going until the view
            // is done.
            co_await std::move(shown);
        }(std::move(factory)),
        QStringLiteral("histórico do crediário"));
}

// The order matters: a debt of 0 or less is green before the limit is looked at, red needs a debt
// above the limit, and any other debt keeps the normal text colour.
const char* listaDebtRole(const CrediarioCliente& cliente) {
    if (cliente.divida() <= 0) return CrediarioRoles::green;
    if (cliente.acimaDoLimite()) return CrediarioRoles::red;
    return "bodyText";
}

}  // namespace

CrediarioScreen::CrediarioScreen(CrediarioScreenDeps deps, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)) {
    setObjectName(QStringLiteral("crediarioScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CustomAppBarWidget(QStringLiteral("Crediário"), true, {}, nullptr, this));
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 0);
    body->setSpacing(12);
    body->addWidget(buildSearch());
    body->addWidget(buildSummary());
    // The pages go in as loading, customers, empty, for indexes 0, 1 and 2. This stack must exist
    // before buildEmptyState runs, which uses it as parent.
    _content = new QStackedWidget(this);
    auto* loading = new QWidget(_content);
    auto* loadingRow = new QHBoxLayout(loading);
    auto* spinner = new CircularProgressWidget(loading);
    spinner->setObjectName(QStringLiteral("crediarioCarregando"));
    spinner->setFixedSize(40, 40);
    loadingRow->addWidget(spinner, 0, Qt::AlignCenter);
    _content->addWidget(loading);
    auto* scroll = new QScrollArea(_content);
    scroll->setObjectName(QStringLiteral("crediarioLista"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* cards = new QWidget(scroll);
    // rebuild clears and refills only this layout; the scroll area and the widget that holds the
    // cards are kept.
    _cards = new QVBoxLayout(cards);
    _cards->setContentsMargins(0, 0, 0, 0);
    _cards->setSpacing(10);
    scroll->setWidget(cards);
    _content->addWidget(scroll);
    _content->addWidget(buildEmptyState());
    body->addWidget(_content, 1);
    column->addLayout(body, 1);

    // A child of the screen but in no layout, so that it can float over the list; placeButton sets
    // its position.
    _novaVenda = new QPushButton(QStringLiteral("Nova Venda"), this);
    _novaVenda->setObjectName(QStringLiteral("crediarioNovaVenda"));
    _novaVenda->setProperty("themeRole", QStringLiteral("primaryButton"));
    _novaVenda->setIcon(glyphIcon(MaterialIcons::add, Qt::white, 34));
    _novaVenda->setCursor(Qt::PointingHandCursor);
    _novaVenda->setFixedHeight(48);
    // No customer is passed here, in contrast to the sale button on a card.
    connect(_novaVenda, &QPushButton::clicked, this,
            [this] { CrediarioSheets::openVenda(_deps, std::nullopt); });

    // Placed after the search field, totals and stack are built, because rebuild writes to their
    // widgets without checking for null.
    auto* follower = new ControllerFollower(this, {_deps.crediario}, [this] { rebuild(); });
    Q_UNUSED(follower);
    // Gives the totals and the page their first content from what the controller holds now.
    rebuild();
    // After the first frame: the list starts unfiltered, as the empty search field says, whatever
    // search another screen left in the controller.
    QMetaObject::invokeMethod(
        this,
        [this] {
            runDetached(_deps.crediario->loadClientes(QString(), true),
                        QStringLiteral("clientes do crediário"));
        },
        Qt::QueuedConnection);
}

CrediarioScreen::~CrediarioScreen() = default;

// Makes the field and its clear action. The action has to exist before textChanged is connected,
// since search shows or hides it.
QWidget* CrediarioScreen::buildSearch() {
    _busca = CrediarioForm::field(QStringLiteral("Buscar cliente..."), this, "crediarioBusca");
    CrediarioForm::leadingIcon(_busca, MaterialIcons::search);
    _limpar = _busca->addAction(glyphIcon(MaterialIcons::close, QColor(0x75, 0x75, 0x75), 34),
                                QLineEdit::TrailingPosition);
    _limpar->setObjectName(QStringLiteral("crediarioBuscaLimpar"));
    // The field starts empty, so there is nothing to clear yet.
    _limpar->setVisible(false);
    // Clearing emits textChanged, so this one call also hides the action and loads the unfiltered
    // list through search.
    connect(_limpar, &QAction::triggered, this, [this] { _busca->clear(); });
    // textChanged fires for typed and programmatic changes alike, and each one starts its own
    // load, with no delay in between.
    connect(_busca, &QLineEdit::textChanged, this, [this](const QString& text) { search(text); });
    return _busca;
}

// Both cards write their value label into a member, _devedores and _totalAberto, through the
// address passed in. The row is kept in _summary so that rebuild can hide it as a whole.
QWidget* CrediarioScreen::buildSummary() {
    _summary = new QWidget(this);
    _summary->setObjectName(QStringLiteral("crediarioTotais"));
    auto* row = new QHBoxLayout(_summary);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(listaSummaryCard(QStringLiteral("Devedores"), MaterialIcons::people,
                                    CrediarioRoles::orange, &_devedores, _summary,
                                    "crediarioDevedores"));
    row->addWidget(listaSummaryCard(QStringLiteral("Total em aberto"),
                                    MaterialIcons::accountBalanceWallet, CrediarioRoles::red,
                                    &_totalAberto, _summary, "crediarioTotalAberto"));
    return _summary;
}

// The spare height is split 1 to 2 between the top and bottom stretches: with 300 pixels to spare,
// 100 go above and 200 below, which sets the content a little above the middle.
QWidget* CrediarioScreen::buildEmptyState() {
    auto* empty = new QWidget(_content);
    empty->setObjectName(QStringLiteral("crediarioVazio"));
    auto* column = new QVBoxLayout(empty);
    column->addStretch(1);
    auto* picture = new QLabel(MaterialIcons::creditCard, empty);
    picture->setProperty("themeRole", QStringLiteral("hint"));
    picture->setFont(AppFonts::iconFont(72));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    QLabel* title = themedLabel(QStringLiteral("Nenhum cliente no crediário"),
                                {"bodyText", 16, QFont::Bold}, empty, "crediarioVazioTitulo");
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* text = themedLabel(
        QStringLiteral("Registre a primeira venda para começar a controlar o crediário."),
        {"hint", 13}, empty, "crediarioVazioTexto");
    text->setAlignment(Qt::AlignCenter);
    // Lets the sentence break over several lines, so that it doesn't force a minimum width on the
    // page.
    text->setWordWrap(true);
    column->addWidget(text);
    auto* button = new QPushButton(QStringLiteral("Nova Venda"), empty);
    button->setObjectName(QStringLiteral("crediarioVazioNovaVenda"));
    button->setProperty("themeRole", QStringLiteral("primaryButton"));
    button->setIcon(glyphIcon(MaterialIcons::add, Qt::white, 34));
    button->setFixedHeight(44);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QPushButton::clicked, this,
            [this] { CrediarioSheets::openVenda(_deps, std::nullopt); });
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return empty;
}

// Builds one customer's card, owned by parent. It is never updated in place: a change in the data
// replaces it with a new card at the next rebuild.
QWidget* CrediarioScreen::buildCard(const CrediarioCliente& cliente, QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("clienteCard"));
    // A long list scrolls; it never squeezes a card below its content.
    card->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A customer without an id gets an invalid QVariant, which leaves the property unset, rather
    // than an id of 0.
    card->setProperty("clienteId", cliente.id ? QVariant(*cliente.id) : QVariant());
    card->setProperty("themeRole", QStringLiteral("card"));
    card->setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 4);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(initialBadge(CrediarioRules::inicial(cliente.nome), 40, "personTile", card,
                                "clienteInicial"));
    auto* who = new QVBoxLayout;
    // Created empty, because the name can only be shortened once the label's own font is there to
    // measure it.
    QLabel* nome = themedLabel(QString(), {"bodyText", 15, QFont::Bold}, card, "clienteNome");
    const QString nomeTexto = CrediarioRules::nomeOuTraco(cliente.nome);
    // A name wider than 420 pixels in that font ends in an ellipsis; the tooltip keeps it whole.
    nome->setText(nome->fontMetrics().elidedText(nomeTexto, Qt::ElideRight, 420));
    nome->setToolTip(nomeTexto);
    who->addWidget(nome);
    // Missing and empty phones are both skipped, so the card is one line shorter.
    if (cliente.telefone && !cliente.telefone->isEmpty())
        who->addWidget(themedLabel(*cliente.telefone, {"hint", 12}, card, "clienteTelefone"));
    top->addLayout(who, 1);
    auto* money = new QVBoxLayout;
    QLabel* divida = themedLabel(PriceConverter::convertPrice(cliente.divida()),
                                 {listaDebtRole(cliente), 15, QFont::Bold}, card, "clienteDivida");
    divida->setAlignment(Qt::AlignRight);
    money->addWidget(divida);
    // A limit of 0 or less is not shown.
    if (cliente.limite() > 0) {
        QLabel* limite =
            themedLabel(QStringLiteral("Limite: ") + PriceConverter::convertPrice(cliente.limite()),
                        {"hint", 12}, card, "clienteLimite");
        limite->setAlignment(Qt::AlignRight);
        money->addWidget(limite);
    }
    if (cliente.acimaDoLimite()) {
        QLabel* acima =
            themedLabel(QStringLiteral("Acima do limite"), {CrediarioRoles::red, 11, QFont::Medium},
                        card, "clienteAcimaDoLimite");
        acima->setAlignment(Qt::AlignRight);
        money->addWidget(acima);
    }
    top->addLayout(money);
    column->addLayout(top);
    column->addWidget(horizontalDivider(card));
    auto* actions = new QHBoxLayout;
    // A local copy lets the three callbacks capture the dependencies by value instead of reaching
    // through the screen. The customer is copied too, because the argument refers to an element of
    // the controller's list, which a later load may replace.
    CrediarioScreenDeps deps = _deps;
    actions->addWidget(listaActionButton(
        MaterialIcons::history, QStringLiteral("Histórico"), "hint",
        [deps, cliente] { listaAbrirDetalhe(deps, cliente); }, card, "clienteHistorico"));
    actions->addWidget(listaActionButton(
        MaterialIcons::addShoppingCart, QStringLiteral("Nova Venda"), "primaryText",
        [deps, cliente] { CrediarioSheets::openVenda(deps, cliente); }, card, "clienteNovaVenda"));
    actions->addWidget(listaActionButton(
        MaterialIcons::payments, QStringLiteral("Pagamento"), CrediarioRoles::green,
        [deps, cliente] { CrediarioSheets::openPagamento(deps, cliente); }, card,
        "clientePagamento"));
    column->addLayout(actions);
    return card;
}

// Brings the whole screen in line with the controller. The spinner needs both a running load and
// no list yet, so a reload keeps the present cards visible. An empty list, or no list with no load
// running, gives the empty page.
void CrediarioScreen::rebuild() {
    const CrediarioController& c = *_deps.crediario;
    const std::optional<QList<CrediarioCliente>>& clientes = c.clientes();
    const bool hasCustomers = clientes && !clientes->isEmpty();
    // The totals are hidden without customers, though their texts are still written below, so they
    // are current when the row appears again.
    _summary->setVisible(hasCustomers);
    // Both totals come from the controller; they are not added up from the cards.
    _devedores->setText(QString::number(c.totalDevedores()));
    _totalAberto->setText(PriceConverter::convertPrice(c.totalEmDivida()));
    clearLayout(_cards, ClearedWidgets::takenOutAtOnce);
    if (c.isLoading() && !clientes) {
        _content->setCurrentIndex(listaCarregandoPagina);
    } else if (hasCustomers) {
        // The cards must be children of the widget inside the scroll area, which is the one that
        // scrolls.
        QWidget* parent = _cards->parentWidget();
        for (const CrediarioCliente& cliente : *clientes)
            _cards->addWidget(buildCard(cliente, parent));
        // Room under the last card, so that the floating button covers none.
        _cards->addSpacing(72);
        // Takes the remaining height, so that a few cards stay at the top.
        _cards->addStretch(1);
        _content->setCurrentIndex(listaClientesPagina);
    } else {
        _content->setCurrentIndex(listaVaziaPagina);
    }
}

// Runs at each change of the field and passes the text on as typed, spaces included. The cards
// change only when the controller reports back, not here.
void CrediarioScreen::search(const QString& text) {
    _limpar->setVisible(!text.isEmpty());
    runDetached(_deps.crediario->loadClientes(text, true), QStringLiteral("busca do crediário"));
}

// Qt also sends a resize before a widget is first shown, so the button gets its place without a
// call from the constructor.
void CrediarioScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeButton();
}

// Pins the button 24 pixels from the right and bottom edges. Its height of 48 plus that margin
// makes the 72 that rebuild leaves under the last card, so the two must change together. A 400 ×
// 800 screen with a 160 wide button puts it at x = 400 - 160 - 24 = 216 and y = 800 - 48 - 24 =
// 728.
void CrediarioScreen::placeButton() {
    _novaVenda->adjustSize();
    // Adds 24 for padding but never goes under 160: a hint of 130 gives 160, one of 150 gives 174.
    const int width = qMax(_novaVenda->sizeHint().width() + 24, 160);
    _novaVenda->setGeometry(this->width() - width - 24, height() - 48 - 24, width, 48);
    // The button overlaps its sibling _content, so it has to be on top to be seen and to receive
    // clicks.
    _novaVenda->raise();
}
