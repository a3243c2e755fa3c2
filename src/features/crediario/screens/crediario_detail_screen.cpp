/*
 * Builds one customer's page from a copy of the customer. The header and the action buttons are
 * made once in the constructor and read that copy, while the history follows the controller: each
 * notified change runs rebuildHistory, which picks one of three stacked pages and remakes its rows
 * through buildRow and buildDetails. The first load is queued, so it starts only after the
 * constructor has returned. The buttons hand the same copy and the shared dependencies to the
 * sheets.
 */
#include "features/crediario/screens/crediario_detail_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/glyph_tool_button.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/tap_area.h"
#include "common/widgets/themed_button.h"
#include "common/widgets/themed_label.h"
#include "features/crediario/controllers/crediario_controller.h"
#include "features/crediario/helpers/crediario_rules.h"
#include "features/crediario/widgets/crediario_colour_roles.h"
#include "features/crediario/widgets/crediario_sheets.h"
#include "features/crediario/widgets/initial_badge.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"

namespace {

// The values are indexes into _history, so they must follow the order in which the constructor
// adds its pages.
enum DetalhePagina { detalheCarregandoPagina = 0, detalheVazioPagina = 1, detalheListaPagina = 2 };

// Over the accent's panel the warning stays a light red, legible on any accent.
constexpr const char* detalheVermelhoClaro = "color: #FFCDD2;";

// Fixes the text role used on the accent panel, so callers give only size and weight; weight is a
// plain number cast to QFont::Weight, such as 400 or 700.
QLabel* detalheOnPrimary(const QString& text, int size, int weight, QWidget* parent,
                         const char* objectName) {
    return themedLabel(text, {"onPrimaryText", size, QFont::Weight(weight)}, parent, objectName);
}

// Tests the same words as CrediarioRules::statusLabel, with the same fallback, so the chip's
// colour agrees with its text. A new status has to be added in both places.
const char* detalheStatusRole(const std::optional<QString>& status) {
    if (status == QLatin1String("paga")) return "caixaBadgeGreen";
    if (status == QLatin1String("vencida")) return "caixaBadgeRed";
    return "caixaBadgeOrange";
}

}  // namespace

// Both arguments are moved into members before the body runs, so the body and its lambdas must
// read _deps and _cliente; the parameters are already emptied.
CrediarioDetailScreen::CrediarioDetailScreen(CrediarioScreenDeps deps, CrediarioCliente cliente,
                                             QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _cliente(std::move(cliente)) {
    setObjectName(QStringLiteral("crediarioDetailScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QToolButton* limite =
        glyphToolButton(MaterialIcons::tune, "iconButton", 24, nullptr, "detalheDefinirLimite");
    limite->setToolTip(QStringLiteral("Definir limite"));
    // The screen is the connection's context, so the lambda that captures it is dropped when the
    // screen is destroyed. The customer is read at the click.
    connect(limite, &QToolButton::clicked, this,
            [this] { CrediarioSheets::openLimite(_deps, _cliente); });
    column->addWidget(new CustomAppBarWidget(_cliente.nome.value_or(QStringLiteral("Crediário")),
                                             true, {}, limite, this));
    column->addWidget(buildHeader());
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 0);
    body->setSpacing(10);
    body->addWidget(buildActions());
    body->addWidget(themedLabel(QStringLiteral("Histórico de transações"),
                                {"bodyText", 16, QFont::Bold}, this, "detalheHistoricoTitulo"));
    // The pages go in as loading, empty, list, matching indexes 0, 1 and 2 of DetalhePagina.
    _history = new QStackedWidget(this);
    auto* loading = new QWidget(_history);
    auto* loadingRow = new QHBoxLayout(loading);
    auto* spinner = new CircularProgressWidget(loading);
    spinner->setObjectName(QStringLiteral("detalheCarregando"));
    spinner->setFixedSize(36, 36);
    loadingRow->addWidget(spinner, 0, Qt::AlignCenter);
    _history->addWidget(loading);
    QLabel* none = themedLabel(QStringLiteral("Nenhuma transação registrada."), {"hint", 14},
                               _history, "detalheSemTransacoes");
    none->setAlignment(Qt::AlignCenter);
    _history->addWidget(none);
    auto* scroll = new QScrollArea(_history);
    scroll->setObjectName(QStringLiteral("detalheHistorico"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* rows = new QWidget(scroll);
    // Only this inner layout is cleared and refilled later; the scroll area and its container stay
    // for the life of the screen. rebuildHistory finds the container again through the layout's
    // parentWidget.
    _rows = new QVBoxLayout(rows);
    _rows->setContentsMargins(0, 0, 0, 0);
    _rows->setSpacing(0);
    scroll->setWidget(rows);
    _history->addWidget(scroll);
    // The stretch gives the history all the height that the header, buttons and title leave.
    body->addWidget(_history, 1);
    column->addLayout(body, 1);
    // Comes after _history and _rows are set, because the callback uses both.
    auto* follower = new ControllerFollower(this, {_deps.crediario}, [this] { rebuildHistory(); });
    Q_UNUSED(follower);
    // Shows at once what the controller already holds, without waiting for a notification.
    rebuildHistory();
    // A customer without an id has no history to ask for, so no load is started.
    if (_cliente.id) {
        // Queued, so the load begins from the event loop rather than inside the constructor. With
        // the screen as context, the call is dropped if the screen is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Dereferencing the id relies on the check made before queuing; nothing in this
                // class changes _cliente after construction.
                runDetached(_deps.crediario->loadTransacoes(*_cliente.id),
                            QStringLiteral("histórico do crediário"));
            },
            Qt::QueuedConnection);
    }
}

CrediarioDetailScreen::~CrediarioDetailScreen() = default;

// Not run again after the constructor, so an amount changed by a sheet does not alter this panel
// while the screen stays open.
QWidget* CrediarioDetailScreen::buildHeader() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("detalheCabecalho"));
    panel->setProperty("themeRole", QStringLiteral("primarySurface"));
    panel->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(20, 16, 20, 16);
    row->setSpacing(14);
    QLabel* badge = initialBadge(CrediarioRules::inicial(_cliente.nome), 48, "onPrimaryText", panel,
                                 "detalheInicial");
    // setStyleSheet replaces the whole text, so the badge's existing rules are kept by appending
    // to them. An alpha of 50 out of 255 lays about 20 percent white over the accent.
    badge->setStyleSheet(badge->styleSheet() +
                         QStringLiteral("background-color: rgba(255,255,255,50);"));
    row->addWidget(badge, 0, Qt::AlignTop);
    auto* main = new QVBoxLayout;
    main->addWidget(detalheOnPrimary(CrediarioRules::nomeOuTraco(_cliente.nome), 17, 700, panel,
                                     "detalheNome"));
    // An empty phone is treated like a missing one, so no blank line is left under the name.
    if (_cliente.telefone && !_cliente.telefone->isEmpty())
        main->addWidget(detalheOnPrimary(*_cliente.telefone, 13, 400, panel, "detalheTelefone"));
    main->addSpacing(6);
    main->addWidget(
        detalheOnPrimary(QStringLiteral("Saldo devedor"), 12, 400, panel, "detalheSaldoLabel"));
    QLabel* divida = detalheOnPrimary(PriceConverter::convertPrice(_cliente.divida()), 26, 700,
                                      panel, "detalheDivida");
    // A widget's own style sheet wins over one inherited from its ancestors, so this colour
    // replaces that of the onPrimaryText role.
    if (_cliente.acimaDoLimite()) divida->setStyleSheet(QLatin1String(detalheVermelhoClaro));
    main->addWidget(divida);
    if (_cliente.acimaDoLimite()) {
        QLabel* acima = detalheOnPrimary(QStringLiteral("Acima do limite!"), 12, 700, panel,
                                         "detalheAcimaDoLimite");
        acima->setStyleSheet(QLatin1String(detalheVermelhoClaro));
        main->addWidget(acima);
    }
    row->addLayout(main, 1);
    // A limit of 0 or less leaves the whole column out, and the name and debt take the full width.
    if (_cliente.limite() > 0) {
        auto* limite = new QVBoxLayout;
        QLabel* caption =
            detalheOnPrimary(QStringLiteral("Limite"), 12, 400, panel, "detalheLimiteLabel");
        caption->setAlignment(Qt::AlignRight);
        limite->addWidget(caption);
        QLabel* value = detalheOnPrimary(PriceConverter::convertPrice(_cliente.limite()), 16, 700,
                                         panel, "detalheLimite");
        value->setAlignment(Qt::AlignRight);
        limite->addWidget(value);
        // Takes up the spare height, which holds the caption and the amount at the top.
        limite->addStretch(1);
        row->addLayout(limite);
    }
    return panel;
}

// Two equal buttons share the first row and the address button fills the second. Each one opens
// its sheet with the screen's own customer.
QWidget* CrediarioDetailScreen::buildActions() {
    auto* holder = new QWidget(this);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    QPushButton* venda =
        themedButton(QStringLiteral("Nova Venda"), "outlinedButton", holder, "detalheNovaVenda");
    connect(venda, &QPushButton::clicked, this,
            [this] { CrediarioSheets::openVenda(_deps, _cliente); });
    row->addWidget(venda, 1);
    QPushButton* pagamento =
        themedButton(QStringLiteral("Registrar Pagamento"), "caixaSuccessButton", holder,
                     "detalheRegistrarPagamento");
    connect(pagamento, &QPushButton::clicked, this,
            [this] { CrediarioSheets::openPagamento(_deps, _cliente); });
    row->addWidget(pagamento, 1);
    column->addLayout(row);
    // The count is taken when the button is built: no address gives "Adicionar endereços", two
    // give "Endereços (2)".
    const QString enderecosText = _cliente.enderecos.isEmpty()
                                      ? QStringLiteral("Adicionar endereços")
                                      : QStringLiteral("Endereços (") +
                                            QString::number(_cliente.enderecos.size()) +
                                            QLatin1Char(')');
    QPushButton* enderecos =
        themedButton(enderecosText, "outlinedButton", holder, "detalheEnderecos");
    connect(enderecos, &QPushButton::clicked, this,
            [this] { CrediarioSheets::openEnderecos(_deps, _cliente); });
    column->addWidget(enderecos);
    return holder;
}

// Returns nullptr when the transaction has neither interest nor items, and buildRow must allow for
// that. Otherwise the panel belongs to parent and comes back hidden.
QWidget* CrediarioDetailScreen::buildDetails(const CrediarioTransacao& t, QWidget* parent) {
    const double juros = t.jurosValor.value_or(0);
    const bool hasItems = t.itens && !t.itens->isEmpty();
    if (juros <= 0 && !hasItems) return nullptr;
    auto* details = new QWidget(parent);
    details->setObjectName(QStringLiteral("transacaoDetalhes"));
    auto* column = new QVBoxLayout(details);
    column->setContentsMargins(56, 0, 16, 10);
    column->setSpacing(4);
    // Adds one line to the panel: the label takes the spare width, which pushes the value to the
    // right edge. The pointers are captured by copy, and the lambda is used only within this call.
    auto amountLine = [details, column](const QString& label, const QString& value,
                                        const char* role, const char* name) {
        auto* line = new QWidget(details);
        line->setObjectName(QLatin1String(name));
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(themedLabel(label, {role, 13}, line, "linhaLabel"), 1);
        row->addWidget(themedLabel(value, {role, 13, QFont::Medium}, line, "linhaValor"));
        column->addWidget(line);
    };
    if (juros > 0) {
        // The amount before interest falls back to the transaction's value, then to 0, when it is
        // missing.
        amountLine(QStringLiteral("Subtotal sem juros"),
                   PriceConverter::convertPrice(t.valorOriginal.value_or(t.valor.value_or(0))),
                   CrediarioRoles::orange, "transacaoSubtotal");
        // The rate keeps one decimal, so 3 reads "Juros (3.0%)", and the plus sign marks the
        // interest as added to the subtotal above.
        amountLine(QStringLiteral("Juros (") +
                       CrediarioRules::jurosUmaDecimal(t.jurosPercentual.value_or(0)) +
                       QStringLiteral("%)"),
                   QStringLiteral("+ ") + PriceConverter::convertPrice(juros),
                   CrediarioRoles::orange, "transacaoJuros");
        column->addWidget(horizontalDivider(details));
    }
    if (hasItems) {
        column->addWidget(themedLabel(QStringLiteral("Itens:"), {"bodyText", 13, QFont::Bold},
                                      details, "transacaoItensTitulo"));
        for (const CrediarioVendaItem& item : *t.itens) {
            // Quantity 2 of "Café" reads "2× Café", beside the line's stored subtotal; nothing is
            // multiplied here.
            amountLine(QString::number(item.quantidade.value_or(0)) + QStringLiteral("× ") +
                           item.nomeItem.value_or(QString()),
                       PriceConverter::convertPrice(item.subtotal.value_or(0)), "bodyText",
                       "transacaoItem");
        }
    }
    // Starts collapsed. An explicit hide also holds when the parent is shown later, so only a tap
    // opens the panel.
    details->hide();
    return details;
}

// isPagamento decides the whole look. A payment gets a green arrow down, "- " and the title
// "Pagamento"; a sale gets a red arrow up, "+ " and "Venda". The signs are those of the debt,
// which a payment lowers and a sale raises.
QWidget* CrediarioDetailScreen::buildRow(const CrediarioTransacao& t, QWidget* parent) {
    const bool pagamento = t.isPagamento();
    auto* holder = new QWidget(parent);
    holder->setObjectName(QStringLiteral("transacaoRow"));
    // A fixed vertical policy keeps the row at its content's height when the list has room to
    // spare; opening the details raises that height.
    holder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Built before the header, because the header's tap handler captures the pointer, yet added to
    // the layout after it so that it opens underneath. Both are children of holder and are
    // destroyed together.
    QWidget* details = buildDetails(t, holder);
    auto* header = new TapArea(
        [details] {
            // A transaction without details still has a tappable header, but the tap does nothing.
            if (details) details->setVisible(!details->isVisible());
        },
        holder);
    header->setObjectName(QStringLiteral("transacaoCabecalho"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(4, 10, 4, 10);
    row->setSpacing(12);
    QLabel* arrow = initialBadge(
        pagamento ? MaterialIcons::arrowDownward : MaterialIcons::arrowUpward, 36,
        pagamento ? CrediarioRoles::green : CrediarioRoles::red, header, "transacaoSeta");
    // The arrows are glyphs of the icon font, so the badge's text font has to be replaced for them
    // to be drawn.
    arrow->setFont(AppFonts::iconFont(20));
    arrow->setStyleSheet(arrow->styleSheet() +
                         (pagamento ? QStringLiteral("background-color: rgba(46,125,50,40);")
                                    : QStringLiteral("background-color: rgba(211,47,47,40);")));
    row->addWidget(arrow);
    auto* middle = new QVBoxLayout;
    // A missing description and an empty one both fall back to the kind of transaction.
    const QString descricao = t.descricao.value_or(QString());
    middle->addWidget(themedLabel(
        descricao.isEmpty() ? (pagamento ? QStringLiteral("Pagamento") : QStringLiteral("Venda"))
                            : descricao,
        {"bodyText", 14, QFont::Medium}, header, "transacaoTitulo"));
    auto* meta = new QHBoxLayout;
    meta->setSpacing(8);
    // The stored text is shown as it is, and the label is left out when there is none; the due
    // date works the same way.
    if (t.createdAt)
        meta->addWidget(themedLabel(*t.createdAt, {"hint", 12}, header, "transacaoData"));
    QLabel* chip =
        themedLabel(CrediarioRules::statusLabel(t.status),
                    {detalheStatusRole(t.status), 10, QFont::Bold}, header, "transacaoStatus");
    chip->setProperty("soft", true);
    meta->addWidget(chip);
    if (t.dataVencimento)
        meta->addWidget(themedLabel(QStringLiteral("vence: ") + *t.dataVencimento, {"hint", 12},
                                    header, "transacaoVencimento"));
    meta->addStretch(1);
    middle->addLayout(meta);
    row->addLayout(middle, 1);
    auto* right = new QVBoxLayout;
    QLabel* valor =
        themedLabel((pagamento ? QStringLiteral("- ") : QStringLiteral("+ ")) +
                        PriceConverter::convertPrice(t.valor.value_or(0)),
                    {pagamento ? CrediarioRoles::green : CrediarioRoles::red, 14, QFont::Bold},
                    header, "transacaoValor");
    valor->setAlignment(Qt::AlignRight);
    right->addWidget(valor);
    // A value above 0 means the optional is set, which the dereference below relies on. This
    // summary stays visible while the details are collapsed.
    if (t.jurosValor.value_or(0) > 0) {
        QLabel* juros =
            themedLabel(QStringLiteral("juros: ") + PriceConverter::convertPrice(*t.jurosValor),
                        {CrediarioRoles::orange, 11}, header, "transacaoJurosResumo");
        juros->setAlignment(Qt::AlignRight);
        right->addWidget(juros);
    }
    row->addLayout(right);
    column->addWidget(header);
    if (details) column->addWidget(details);
    return holder;
}

// Empties the rows, then reads three states: no list shows the spinner, an empty list shows the
// "Nenhuma transação" text, and anything else is laid out as rows. Since the rows are new widgets,
// details that were open are collapsed again after each rebuild.
void CrediarioDetailScreen::rebuildHistory() {
    clearLayout(_rows, ClearedWidgets::takenOutAtOnce);
    const std::optional<QList<CrediarioTransacao>>& transacoes = _deps.crediario->transacoes();
    if (!transacoes) {
        _history->setCurrentIndex(detalheCarregandoPagina);
        return;
    }
    if (transacoes->isEmpty()) {
        _history->setCurrentIndex(detalheVazioPagina);
        return;
    }
    // The rows belong to the widget inside the scroll area, not to the screen itself.
    QWidget* parent = _rows->parentWidget();
    for (qsizetype i = 0; i < transacoes->size(); ++i) {
        // Dividers go only between rows: three transactions get two.
        if (i > 0) _rows->addWidget(horizontalDivider(parent));
        _rows->addWidget(buildRow(transacoes->at(i), parent));
    }
    // Holds a short history at the top instead of spreading its rows over the height.
    _rows->addStretch(1);
    // The page is switched last, once its rows are in place.
    _history->setCurrentIndex(detalheListaPagina);
}
