/*
 * Draws one sale as a card that opens and closes by a click on its header. The constructor builds
 * the header and puts the card in its collapsed look; a left button released over the header
 * reaches setExpandido, which restyles the header and, the first time it opens, has buildBody
 * create the details. buildBody hands the sale to the action row, then lists items through
 * addItem, payments, change and total. The sale is copied in and the body is built once, so a sale
 * that changes needs a new tile.
 */
#include "features/caixa/widgets/caixa_venda_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "common/widgets/glyph_label.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/themed_label.h"
#include "features/caixa/widgets/caixa_amount_row.h"
#include "features/caixa/widgets/caixa_movimento_actions.h"
#include "helper/text/price_converter.h"
#include "theme/material_icons.h"

namespace {

// Empty names are dropped before joining, so no separator is doubled: "A", "" and "B" with ", "
// give "A, B". A missing list counts as an empty one and gives an empty string, which addItem
// reads as no line to show.
QString joinedNames(const std::optional<QStringList>& names, const QString& separator) {
    QStringList kept;
    for (const QString& n : names.value_or(QStringList()))
        if (!n.isEmpty()) kept.append(n);
    return kept.join(separator);
}

}  // namespace

CaixaVendaTile::CaixaVendaTile(CaixaMovimentos::VendaBloco venda, CaixaScreenDeps deps,
                               QWidget* parent)
    : QWidget(parent), _venda(std::move(venda)), _deps(deps) {
    setObjectName(QStringLiteral("caixaVendaTile"));
    // Without this attribute a QWidget subclass doesn't paint the background its style sheet gives
    // it.
    setAttribute(Qt::WA_StyledBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(4);
    _header = buildHeader();
    column->addWidget(_header);
    // Has to follow buildHeader, because it writes to the badge, title and arrow created there.
    // The flag is already false; the call is for the collapsed look.
    setExpandido(false);
}

CaixaVendaTile::~CaixaVendaTile() = default;

// "10:30" with 1 gives "10:30  •  1 item"; with 0 or 3 the word is "itens".
QString CaixaVendaTile::subtitulo(const QString& dataHora, qint64 qtdItens) {
    return dataHora + QStringLiteral("  •  ") + QString::number(qtdItens) + QLatin1Char(' ') +
           (qtdItens == 1 ? QStringLiteral("item") : QStringLiteral("itens"));
}

// Sets _badge, _title and _arrow, the three parts that setExpandido changes later; the other
// labels keep what they get here.
QWidget* CaixaVendaTile::buildHeader() {
    auto* header = new QWidget(this);
    header->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    // The sale's kind is read from its title, case included: "Mesa 4" gets the table glyph, any
    // other beginning the cart.
    const bool mesa = _venda.titulo.startsWith(QLatin1String("Mesa"));
    _badge = glyphLabel(mesa ? MaterialIcons::tableRestaurant : MaterialIcons::shoppingCart,
                        "caixaBadgeGreen", 20, header);
    _badge->setObjectName(mesa ? QStringLiteral("caixaVendaMesa") : QStringLiteral("caixaVendaCarrinho"));
    _badge->setFixedSize(40, 40);
    row->addWidget(_badge);
    auto* texts = new QVBoxLayout;
    auto* first = new QHBoxLayout;
    _title = themedLabel(_venda.titulo, {"bodyText", 15, QFont::Bold, TextWrap::words}, header);
    _title->setObjectName(QStringLiteral("caixaVendaTitulo"));
    first->addWidget(_title);
    if (_venda.cancelada) {
        QLabel* cancelada =
            themedLabel(QStringLiteral("Cancelada"),
                        {"caixaBadgeRed", 11, QFont::Bold, TextWrap::words}, header);
        cancelada->setObjectName(QStringLiteral("caixaVendaCancelada"));
        // Keeps the badge on one line when a long title leaves it little room.
        cancelada->setWordWrap(false);
        first->addWidget(cancelada);
    }
    first->addStretch(1);
    texts->addLayout(first);
    QLabel* sub = themedLabel(subtitulo(_venda.dataHora, _venda.qtdItens),
                              {"hint", 12, QFont::Normal, TextWrap::words}, header);
    sub->setObjectName(QStringLiteral("caixaVendaSubtitulo"));
    texts->addWidget(sub);
    if (_venda.employeeName && !_venda.employeeName->isEmpty()) {
        auto* who = new QHBoxLayout;
        who->addWidget(glyphLabel(MaterialIcons::person, "hint", 14, header));
        QLabel* name =
            themedLabel(*_venda.employeeName, {"hint", 12, QFont::Normal, TextWrap::words}, header);
        name->setObjectName(QStringLiteral("caixaVendaFuncionario"));
        who->addWidget(name, 1);
        texts->addLayout(who);
    }
    // The texts take the spare width, which pushes the total and the arrow to the right edge.
    row->addLayout(texts, 1);
    QLabel* total = themedLabel(PriceConverter::convertPrice(_venda.total),
                                {"caixaGreenText", 15, QFont::Bold, TextWrap::words}, header);
    total->setObjectName(QStringLiteral("caixaVendaTotal"));
    total->setWordWrap(false);
    row->addWidget(total);
    _arrow = glyphLabel(MaterialIcons::keyboardArrowDown, "hint", 22, header);
    row->addWidget(_arrow);
    return header;
}

// Doesn't return early when the state is unchanged, since the constructor relies on it to apply
// the first look.
void CaixaVendaTile::setExpandido(bool expandido) {
    _expandido = expandido;
    setProperty("themeRole", expandido ? QStringLiteral("caixaCardOpen") : QStringLiteral("caixaCard"));
    _badge->setProperty("soft", !expandido);
    _title->setProperty("themeRole", expandido ? QStringLiteral("caixaGreenText")
                                               : QStringLiteral("bodyText"));
    // Qt doesn't apply style sheet rules again when a dynamic property changes, so each restyled
    // widget is unpolished and polished. This has to come after the properties are set, or the old
    // look would stay.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(_badge),
                       static_cast<QWidget*>(_title)}) {
        w->style()->unpolish(w);
        w->style()->polish(w);
    }
    _arrow->setText(expandido ? MaterialIcons::expandLess : MaterialIcons::keyboardArrowDown);
    // The body is built on the first opening: a list of hundreds of sales stays quick to draw.
    if (expandido && !_body) buildBody();
    // Still null if the tile was never opened. Closing only hides the body, so the next opening
    // shows the same widgets.
    if (_body) _body->setVisible(expandido);
}

// The header's geometry and the event's position are both in the tile's coordinates, so they
// compare directly. A click in the open body doesn't toggle, nor does a press on the header that
// is released outside it.
void CaixaVendaTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton &&
        _header->geometry().contains(event->position().toPoint()))
        setExpandido(!_expandido);
    QWidget::mouseReleaseEvent(event);
}

// Runs once, from setExpandido while _body is null. _body and _bodyLayout are set first because
// addItem uses both.
void CaixaVendaTile::buildBody() {
    _body = new QWidget(this);
    _body->setObjectName(QStringLiteral("caixaVendaCorpo"));
    _bodyLayout = new QVBoxLayout(_body);
    _bodyLayout->setContentsMargins(0, 0, 0, 0);
    _bodyLayout->setSpacing(3);
    CaixaMovimentoInfo info;
    info.transacaoIds = _venda.transacaoIds;
    info.isVenda = true;
    info.titulo = _venda.titulo;
    info.descricao = _venda.titulo;
    info.dataHora = _venda.dataHora;
    info.valor = _venda.total;
    info.pagamentos = _venda.pagamentos;
    info.itensLinhas = caixaItensLinhas(_venda.itens);
    info.tipoLabel = QStringLiteral("Venda");
    info.orderId = _venda.orderId;
    info.caixaAberto = true;
    // Follows the same flag as the "Cancelada" badge in the header, so the two agree.
    info.podeExcluir = !_venda.cancelada;
    _bodyLayout->addWidget(new CaixaMovimentoActions(info, _deps, _body));
    _bodyLayout->addWidget(horizontalDivider(_body));
    auto* itensHeading = new QHBoxLayout;
    itensHeading->addWidget(glyphLabel(MaterialIcons::receipt, "hint", 16, _body));
    itensHeading->addWidget(
        themedLabel(QStringLiteral("Itens"), {"bodyText", 14, QFont::Bold, TextWrap::words}, _body),
        1);
    _bodyLayout->addLayout(itensHeading);
    // Adds up the items' own subtotals, a missing one as 0: 10, none and 5.5 give 15.5. The sum
    // isn't checked against the sale's total, which is shown further down as it came.
    double subtotal = 0;
    for (const CaixaItemModel& item : _venda.itens) {
        addItem(item);
        subtotal += item.subtotal.value_or(0);
    }
    // With no items the "Itens" heading stays, but the divider and subtotal are left out.
    if (!_venda.itens.isEmpty()) {
        _bodyLayout->addWidget(horizontalDivider(_body));
        _bodyLayout->addWidget(
            caixaAmountRow(QStringLiteral("Subtotal itens"), PriceConverter::convertPrice(subtotal),
                           false, "bodyText", _body, QStringLiteral("caixaVendaSubtotal")));
    }
    auto* pagamentosHeading = new QHBoxLayout;
    pagamentosHeading->addWidget(glyphLabel(MaterialIcons::payments, "hint", 16, _body));
    pagamentosHeading->addWidget(themedLabel(QStringLiteral("Pagamentos"),
                                             {"bodyText", 14, QFont::Bold, TextWrap::words}, _body),
                                 1);
    _bodyLayout->addLayout(pagamentosHeading);
    for (const auto& [metodo, valor] : _venda.pagamentos)
        _bodyLayout->addWidget(caixaAmountRow(
            CaixaMovimentos::metodoLabel(metodo), PriceConverter::convertPrice(valor), false,
            "bodyText", _body, QStringLiteral("caixaVendaPagamento")));
    // The change is held as a positive amount; the minus sign is only text put before the price.
    // Zero shows no row.
    if (_venda.troco > 0)
        _bodyLayout->addWidget(
            caixaAmountRow(QStringLiteral("Troco devolvido"),
                           QStringLiteral("− ") + PriceConverter::convertPrice(_venda.troco), false,
                           "caixaOrangeText", _body, QStringLiteral("caixaVendaTroco")));
    _bodyLayout->addWidget(horizontalDivider(_body));
    _bodyLayout->addWidget(
        caixaAmountRow(QStringLiteral("Total"), PriceConverter::convertPrice(_venda.total), true,
                       "caixaGreenText", _body, QStringLiteral("caixaVendaTotalLinha")));
    // Appended to the tile's own column, so the body lands below the header.
    layout()->addWidget(_body);
}

// Appends one item to the body, so items appear in the order buildBody passes them. Quantity 2 and
// name "Pizza" read "2× Pizza"; a missing quantity shows as 0 and a missing name as "-".
void CaixaVendaTile::addItem(const CaixaItemModel& item) {
    auto* entry = new QWidget(_body);
    entry->setObjectName(QStringLiteral("caixaVendaItem"));
    auto* column = new QVBoxLayout(entry);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(1);
    column->addWidget(caixaAmountRow(
        QString::number(item.quantidade.value_or(0)) + QStringLiteral("× ") +
            item.nome.value_or(QStringLiteral("-")),
        PriceConverter::convertPrice(item.subtotal.value_or(0)), false, "bodyText", entry));
    // Adds one small line under the item; the object name tells the kinds of line apart.
    const auto small = [entry, column](const QString& text, const char* role, const char* name) {
        QLabel* l = themedLabel(text, {role, 11, QFont::Normal, TextWrap::words}, entry);
        l->setObjectName(QLatin1String(name));
        column->addWidget(l);
    };
    // An absent price counts as 0 here, so the dereference below is reached only when there is a
    // value.
    if (item.precoUnitario.value_or(0) > 0)
        small(PriceConverter::convertPrice(*item.precoUnitario) + QStringLiteral(" / un."), "hint",
              "caixaItemUnitario");
    const QString variations = joinedNames(item.variationNames, QStringLiteral(" • "));
    if (!variations.isEmpty()) small(variations, "hint", "caixaItemVariacoes");
    const QString addOns = joinedNames(item.addOnNames, QStringLiteral(", "));
    if (!addOns.isEmpty()) small(QStringLiteral("+ ") + addOns, "bodyText", "caixaItemAdicionais");
    // Trimmed before the test, so a note of nothing but spaces leaves no line.
    const QString note = item.note.value_or(QString()).trimmed();
    if (!note.isEmpty()) small(QStringLiteral("Obs: ") + note, "bodyText", "caixaItemObs");
    _bodyLayout->addWidget(entry);
}
