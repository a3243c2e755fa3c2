/*
 * Draws one block of the report as a tile: a header that is there throughout and a part below that
 * is rebuilt from scratch whenever what it shows changes. Both are derived from the shared state
 * _block, _context, _expanded and the fetched order, so setBlock(), setContext(), tapHeader() and
 * the fetch change that state first and redraw afterwards. The order is fetched by a coroutine
 * that may outlive the tile, and is not asked for again while the tile keeps the same order id.
 * The fetch starts at once where the folded header names the customer, otherwise when a sale is
 * unfolded.
 */
#include "features/reports/widgets/tx_block_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/horizontal_divider.h"
#include "common/widgets/layout_clearing.h"
#include "features/caixa/helpers/caixa_movimento_info.h"
#include "features/caixa/helpers/caixa_movimentos.h"
#include "features/caixa/widgets/caixa_amount_row.h"
#include "features/caixa/widgets/caixa_movimento_actions.h"
#include "features/order/widgets/order_details_ui.h"
#include "features/reports/helpers/transaction_report_texts.h"
#include "features/reports/widgets/report_ui.h"
#include "helper/runtime/detached_task.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int avatarSide = 36;
constexpr int detailLabelWidth = 132;
constexpr qreal selectedBorder = 1.5;
constexpr qreal cornerRadius = 10;

// The reference returned must point at a string that outlives the call, so a new branch has to
// name a lasting constant, not build a text. A kind not listed gets the receipt icon.
const QString& kindGlyph(const QString& kind) {
    if (kind == QLatin1String("mesa")) return MaterialIcons::tableRestaurant;
    if (kind == QLatin1String("delivery")) return MaterialIcons::deliveryDining;
    if (kind == QLatin1String("pdv")) return MaterialIcons::pointOfSale;
    if (kind == QLatin1String("retirada")) return MaterialIcons::shoppingBag;
    if (kind == QLatin1String("suprimento")) return MaterialIcons::addCircle;
    if (kind == QLatin1String("sangria")) return MaterialIcons::removeCircle;
    if (kind == QLatin1String("venda_cancelada")) return MaterialIcons::cancel;
    return MaterialIcons::receipt;
}

// These are the kinds whose folded header shows the customer, which is why their order is fetched
// without waiting for the tile to be unfolded.
bool namesCustomer(const QString& kind) {
    return kind == QLatin1String("delivery") || kind == QLatin1String("retirada");
}

QHBoxLayout* lineLayout(QWidget* holder) {
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(5);
    return row;
}

// One line of the header under the date: an icon and a text cut to the width it gets.
QWidget* iconLine(const QString& glyph, const QString& text, const char* objectName,
                  QWidget* parent) {
    auto* holder = new QWidget(parent);
    holder->setObjectName(QLatin1String(objectName));
    QHBoxLayout* row = lineLayout(holder);
    QLabel* icon = ReportUi::glyph(glyph, "", 14, "hint", holder);
    icon->setFixedWidth(16);
    row->addWidget(icon);
    auto* label = new ElidedLabel(text, 1, holder);
    label->setObjectName(QStringLiteral("txLineText"));
    label->setFont(robotoRegular(12));
    label->setProperty("themeRole", QStringLiteral("hint"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label, 1);
    holder->setAttribute(Qt::WA_TransparentForMouseEvents);
    return holder;
}

}  // namespace

TxBlockTile::TxBlockTile(TxBlock block, TxBlockTileContext context, TxBlockTileDeps deps,
                         QWidget* parent)
    : QFrame(parent),
      _block(std::move(block)),
      _context(std::move(context)),
      _deps(std::move(deps)) {
    setObjectName(QStringLiteral("txBlockTile"));
    setProperty("themeRole", QStringLiteral("reportTile"));
    setAttribute(Qt::WA_StyledBackground);
    // The customer of a delivery or a take-away shows on the folded tile: asked for before the
    // tile is built, so that it is built once, already waiting.
    if (namesCustomer(_block.kind))
        runDetached(_loadOrderDetail(), QStringLiteral("pedido do relatório de transações"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    buildHeader();
    column->addWidget(_header);
    refreshHeaderTexts();
    refreshSelection();
    rebuildBelow();
    // Set last: from here on redrawForDetail() may touch the header and the lower part, which did
    // not exist before.
    _built = true;
}

TxBlockTile::~TxBlockTile() = default;

QColor TxBlockTile::kindInk() const {
    return ReportUi::onCard(QColor::fromRgba(TransactionReportTexts::kindColor(_block.kind)), this);
}

// The tick has no glyph and _texts is empty until refreshSelection() and refreshHeaderTexts() have
// run, so both must follow each call. The members _tick, _textLines, _texts and _chevron point at
// the new widgets afterwards, and the caller puts _header into the column.
void TxBlockTile::buildHeader() {
    _header = new QWidget(this);
    _header->setObjectName(QStringLiteral("txBlockHeader"));
    _header->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(_header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    _tick = ReportUi::glyph(QString(), "txBlockTick", 22, nullptr, _header);
    row->addWidget(_tick, 0, Qt::AlignVCenter);
    const QColor kind = QColor::fromRgba(TransactionReportTexts::kindColor(_block.kind));
    QLabel* avatar = ReportUi::glyph(kindGlyph(_block.kind), "txBlockAvatar", 18, nullptr, _header);
    avatar->setFixedSize(avatarSide, avatarSide);
    // Half of the 36 pixel side is a radius of 18, which turns the square into a circle.
    avatar->setStyleSheet(QStringLiteral("QLabel { color: %1; background-color: %2; "
                                         "border-radius: %3px; }")
                              .arg(ReportUi::css(kindInk()), ReportUi::css(kind, 0.12F))
                              .arg(avatarSide / 2));
    row->addWidget(avatar, 0, Qt::AlignTop);
    _textLines = new QWidget(_header);
    _texts = new QVBoxLayout(_textLines);
    _texts->setContentsMargins(0, 0, 0, 0);
    _texts->setSpacing(2);
    row->addWidget(_textLines, 1);
    QLabel* amount = ReportUi::label(PriceConverter::convertPrice(_block.total), "txBlockAmount",
                                     robotoBold(15), nullptr, _header);
    amount->setStyleSheet(QStringLiteral("color: %1;").arg(ReportUi::css(kindInk())));
    row->addWidget(amount, 0, Qt::AlignTop);
    _chevron = ReportUi::glyph(MaterialIcons::keyboardArrowDown, "txBlockChevron", 22, "hint",
                               _header);
    _chevron->setVisible(_block.isSale());
    row->addWidget(_chevron, 0, Qt::AlignTop);
}

// Empties the text column and fills it again, so it can be called after any change of block or
// fetch. Only widgets may go into _texts: the closing loop reaches each item through widget(),
// which is null for a spacer or a nested layout.
void TxBlockTile::refreshHeaderTexts() {
    clearLayout(_texts, ClearedWidgets::takenOutAtOnce);
    auto* titleRow = new QWidget(_textLines);
    QHBoxLayout* first = lineLayout(titleRow);
    auto* title = new ElidedLabel(_block.title, 1, titleRow);
    title->setObjectName(QStringLiteral("txBlockTitle"));
    title->setFont(robotoBold(14));
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    first->addWidget(title, 1);
    if (_block.canceled) {
        QLabel* badge =
            ReportUi::badge(QStringLiteral("Cancelada"), QColor(0xC6, 0x28, 0x28), titleRow);
        badge->setObjectName(QStringLiteral("txBlockCanceled"));
        first->addWidget(badge);
    }
    titleRow->setAttribute(Qt::WA_TransparentForMouseEvents);
    _texts->addWidget(titleRow);
    _texts->addWidget(ReportUi::label(TransactionReportTexts::dateLine(_block), "txBlockDate",
                                      robotoRegular(12), "hint", _textLines));
    if (_block.employeeName && !_block.employeeName->isEmpty())
        _texts->addWidget(
            iconLine(MaterialIcons::person, *_block.employeeName, "txBlockEmployee", _textLines));
    // Three cases: a fetch under way shows the spinner, a loaded order its customer and, for a
    // delivery, the address, and no order, whether the load failed or was never asked for, adds no
    // line here.
    if (namesCustomer(_block.kind)) {
        if (_loadingDetail) {
            auto* loading = new QWidget(_textLines);
            loading->setObjectName(QStringLiteral("txBlockCustomerLoading"));
            QHBoxLayout* row = lineLayout(loading);
            row->addWidget(ReportUi::spinner(QStringLiteral("txBlockCustomerSpinner"), 12,
                                             kindInk(), loading));
            row->addWidget(ReportUi::label(QStringLiteral("Carregando dados do cliente…"),
                                           "txLineText", robotoRegular(12), "hint", loading),
                           1);
            _texts->addWidget(loading);
        } else if (_orderDetail) {
            if (const std::optional<QString> name =
                    TransactionReportTexts::customerName(*_orderDetail))
                _texts->addWidget(
                    iconLine(MaterialIcons::person, *name, "txBlockCustomer", _textLines));
            const std::optional<DeliveryAddress>& address = _orderDetail->deliveryAddress;
            if (_block.kind == QLatin1String("delivery") && address && address->address &&
                !address->address->isEmpty())
                _texts->addWidget(iconLine(MaterialIcons::locationOn, *address->address,
                                           "txBlockAddress", _textLines));
        }
    }
    const QString payment = TransactionReportTexts::paymentLine(_block);
    if (!payment.isEmpty())
        _texts->addWidget(iconLine(MaterialIcons::payments, payment, "txBlockPayment", _textLines));
    // Lines put into a shown tile would otherwise wait a turn of the loop to show.
    for (int i = 0; i < _texts->count(); ++i) _texts->itemAt(i)->widget()->show();
}

// The tick is seen in selection mode only, but a selected tile keeps its outline outside it too.
// paintEvent() draws that outline from _context.selected, hence the update().
void TxBlockTile::refreshSelection() {
    _tick->setVisible(_context.selectionMode);
    _tick->setText(_context.selected ? MaterialIcons::checkBox
                                     : MaterialIcons::checkBoxOutlineBlank);
    _tick->setStyleSheet(QStringLiteral("color: %1;").arg(
        _context.selected ? ReportUi::css(kindInk()) : QStringLiteral("#BDBDBD")));
    setProperty("selected", _context.selected);
    update();
}

void TxBlockTile::setBlock(TxBlock block) {
    // The list hands each tile it keeps its block again on each placement, scrolling included.
    // Without this return the header and lower part would be rebuilt at each scroll step.
    if (block == _block) return;
    const bool otherOrder = block.orderId != _block.orderId;
    _block = std::move(block);
    if (otherOrder) {
        // The fetched order belongs to the old id. Clearing _detailRequested lets the new one be
        // fetched; with the same id both stay, and _expanded stays in either case.
        _orderDetail.reset();
        _detailRequested = false;
    }
    // The header's amount and chevron are its block's own: built again with it.
    QLayout* column = layout();
    column->removeWidget(_header);
    _header->deleteLater();
    buildHeader();
    static_cast<QVBoxLayout*>(column)->insertWidget(0, _header);
    refreshHeaderTexts();
    refreshSelection();
    rebuildBelow();
    // A folded "mesa" sale, for instance, waits until tapHeader() unfolds it, while a delivery
    // asks at once. By now _built is set, so the fetch redraws the tile itself to show its
    // spinner.
    if (otherOrder && (namesCustomer(_block.kind) || (_expanded && _block.isSale())))
        runDetached(_loadOrderDetail(), QStringLiteral("pedido do relatório de transações"));
}

void TxBlockTile::setContext(TxBlockTileContext context) {
    if (context == _context) return;
    // The lower part reads only the session and whether it is open, so picking tiles leaves it
    // alone. The comparison has to come before the move, which replaces the old context.
    const bool belowChanged =
        context.sessionOpen != _context.sessionOpen || context.session != _context.session;
    _context = std::move(context);
    refreshSelection();
    if (belowChanged) rebuildBelow();
}

void TxBlockTile::tapHeader() {
    // Selecting takes precedence over unfolding. The tile does not tick itself: it passes the
    // block's ids on and changes its look when setContext() brings the new state.
    if (_context.selectionMode) {
        if (_deps.toggleSelected) _deps.toggleSelected(_block.ids);
        return;
    }
    if (!_block.isSale()) return;
    _expanded = !_expanded;
    _chevron->setText(_expanded ? MaterialIcons::expandLess : MaterialIcons::keyboardArrowDown);
    // Redrawn first with what is known. The fetch then redraws again for its spinner, or returns
    // at once if this order was already asked for, so unfolding a second time reuses the loaded
    // order.
    rebuildBelow();
    if (_expanded)
        runDetached(_loadOrderDetail(), QStringLiteral("pedido do relatório de transações"));
}

void TxBlockTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton &&
        _header->geometry().contains(event->position().toPoint()))
        tapHeader();
}

void TxBlockTile::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!_context.selected) return;
    // A picked tile is outlined in its kind's colour.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kindInk(), selectedBorder));
    // A pen is centred on its path, so half its 1.5 width would fall outside the tile. Moving the
    // path in by 0.75 keeps the stroke whole: a tile of 400 by 80 gets a path of 398.5 by 78.5.
    const qreal inset = selectedBorder / 2;
    p.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), cornerRadius,
                      cornerRadius);
}

// Runs straight through to the first wait, so the flags and the spinner are set before the caller
// goes on. After co_await nothing of the tile may be touched until self has been checked, because
// the list deletes tiles that scroll out of range.
QCoro::Task<> TxBlockTile::_loadOrderDetail() {
    if (!_block.orderId || _detailRequested) co_return;
    // Stays set after the fetch ends, failed or not: it blocks a second request and lets
    // addOrderDetailSection() tell a failed load from one never made. setBlock() clears it for
    // another order.
    _detailRequested = true;
    _loadingDetail = true;
    redrawForDetail();
    const QPointer<TxBlockTile> self(this);
    // The callable is copied into the coroutine so that it lives as long as the wait, even if the
    // tile and its _deps go meanwhile.
    const std::function<QCoro::Task<std::optional<OrderModel>>(qint64)> loadOrder =
        _deps.loadOrder;
    const qint64 orderId = *_block.orderId;
    std::optional<OrderModel> order;
    try {
        if (loadOrder) order = co_await loadOrder(orderId);
    } catch (const std::exception&) {
        // An order that cannot be read shows as one that could not be loaded.
        order.reset();
    }
    if (!self) co_return;
    _orderDetail = std::move(order);
    _loadingDetail = false;
    redrawForDetail();
}

void TxBlockTile::redrawForDetail() {
    // While the tile is being made, what it builds next already shows the fetch.
    if (!_built) return;
    refreshHeaderTexts();
    rebuildBelow();
}

void TxBlockTile::rebuildBelow() {
    if (_below) {
        // deleteLater() frees the old part only when control is back in the event loop; hiding it
        // takes it out of view and out of the layout's reckoning until then.
        _below->hide();
        _below->deleteLater();
    }
    _below = new QWidget(this);
    _below->setObjectName(QStringLiteral("txBlockBelow"));
    _belowLayout = new QVBoxLayout(_below);
    _belowLayout->setContentsMargins(0, 0, 0, 0);
    _belowLayout->setSpacing(4);
    // A single movement shows its actions at once, a sale only while unfolded, and a restricted
    // viewer gets none.
    if ((!_block.isSale() || _expanded) && !_deps.restrictedViewer) addActionRow();
    if (!_block.isSale()) addSessionLines();
    if (_block.isSale() && _expanded) addExpandedSections();
    // A folded sale adds nothing, and an empty but visible part would still cost the column's
    // spacing of 6 under the header.
    _below->setVisible(_belowLayout->count() > 0);
    layout()->addWidget(_below);
}

// Copies what the actions need out of the block and context at this moment. Nothing here follows
// later changes, so setBlock() and setContext() have to rebuild the lower part to keep the row up
// to date.
void TxBlockTile::addActionRow() {
    CaixaMovimentoInfo info;
    info.transacaoIds = _block.ids;
    info.isVenda = _block.isSale();
    info.titulo = _block.title;
    info.descricao = _block.subtitle;
    info.dataHora = _block.dataHora;
    info.valor = _block.total;
    info.formaPagamento = _block.metodo;
    info.pagamentos = _block.metodos;
    info.itensLinhas = TransactionReportTexts::itemLines(_block);
    info.tipoLabel = _block.title;
    info.orderId = _block.orderId;
    info.caixaAberto = _context.sessionOpen;
    info.podeExcluir = !_block.canceled;
    info.aoExcluir = _deps.afterDelete;
    _belowLayout->addWidget(horizontalDivider(_below));
    _belowLayout->addWidget(new CaixaMovimentoActions(std::move(info), _deps.actions, _below));
}

void TxBlockTile::addDetailRow(const QString& glyph, const QString& label, const QString& value,
                               const char* objectName) {
    auto* row = new QWidget(_below);
    row->setObjectName(QLatin1String(objectName));
    QHBoxLayout* line = lineLayout(row);
    QLabel* icon = ReportUi::glyph(glyph, "", 15, "hint", row);
    icon->setFixedWidth(18);
    line->addWidget(icon, 0, Qt::AlignTop);
    QLabel* name = ReportUi::label(label, "txDetailLabel", robotoMedium(12), "hint", row);
    name->setFixedWidth(detailLabelWidth);
    line->addWidget(name, 0, Qt::AlignTop);
    QLabel* text = ReportUi::label(value, "txDetailValue", robotoRegular(12), "bodyText", row);
    // Long values wrap, so the tile's height depends on its width, and the list has to measure it
    // for the width it will get.
    text->setWordWrap(true);
    line->addWidget(text, 1);
    _belowLayout->addWidget(row);
}

void TxBlockTile::addHeading(const QString& glyph, const QString& text) {
    auto* row = new QWidget(_below);
    QHBoxLayout* line = lineLayout(row);
    line->addWidget(ReportUi::glyph(glyph, "", 16, "hint", row));
    line->addWidget(ReportUi::label(text, "txHeading", robotoBold(13), "bodyText", row), 1);
    _belowLayout->addWidget(row);
}

void TxBlockTile::addSessionLines() {
    // Both are needed: the id comes from the block, the other lines from the session in the
    // context, which may be absent. With session id 7 the first line reads "#7".
    if (!_block.caixaSessionId || !_context.session) return;
    const CaixaSessionModel& session = *_context.session;
    addDetailRow(MaterialIcons::pointOfSale, QStringLiteral("Caixa"),
                 QStringLiteral("#") + QString::number(*_block.caixaSessionId), "txSessionCaixa");
    if (session.operadorNome)
        addDetailRow(MaterialIcons::person, QStringLiteral("Operador"), *session.operadorNome,
                     "txSessionOperador");
    if (const std::optional<QString> opened = TransactionReportTexts::sessionOpenedAt(session))
        addDetailRow(MaterialIcons::schedule, QStringLiteral("Aberto em"), *opened,
                     "txSessionAberto");
}

void TxBlockTile::addOrderDetailSection() {
    if (_block.kind == QLatin1String("pdv")) return;
    if (_loadingDetail) {
        _belowLayout->addWidget(
            ReportUi::spinner(QStringLiteral("txDetailLoading"), 18, kindInk(), _below));
        return;
    }
    // No order and no request, as for a sale without an order id, stays silent; no order after a
    // request means the load failed, and the tile says so.
    if (!_orderDetail) {
        if (!_detailRequested) return;
        QLabel* failed =
            ReportUi::label(QStringLiteral("Não foi possível carregar os detalhes do pedido."),
                            "txDetailFailed", robotoRegular(12), "hint", _below);
        failed->setWordWrap(true);
        _belowLayout->addWidget(failed);
        return;
    }
    const OrderModel& order = *_orderDetail;
    const bool delivery = _block.kind == QLatin1String("delivery");
    struct Row {
        QString glyph;
        QString label;
        QString value;
        const char* name;
    };
    // Rows are gathered first so that the heading and the closing divider appear only if there is
    // at least one.
    QList<Row> rows;
    if (namesCustomer(_block.kind)) {
        if (const auto name = TransactionReportTexts::customerName(order))
            rows.append({MaterialIcons::person, QStringLiteral("Cliente"), *name, "txDetailCliente"});
        if (const auto phone = TransactionReportTexts::customerPhone(order))
            rows.append({MaterialIcons::phone, QStringLiteral("Telefone"), *phone, "txDetailTelefone"});
        if (delivery && order.deliveryAddress && order.deliveryAddress->address &&
            !order.deliveryAddress->address->isEmpty())
            rows.append({MaterialIcons::locationOn, QStringLiteral("Endereço"),
                         *order.deliveryAddress->address, "txDetailEndereco"});
    }
    // Instruction and note are not tied to the customer kinds: a "mesa" order with a note shows it
    // too.
    if (order.deliveryInstruction && !order.deliveryInstruction->isEmpty())
        rows.append({MaterialIcons::directions, QStringLiteral("Instrução de entrega"),
                     *order.deliveryInstruction, "txDetailInstrucao"});
    if (order.orderNote && !order.orderNote->isEmpty())
        rows.append({MaterialIcons::note, QStringLiteral("Observação"), *order.orderNote,
                     "txDetailObservacao"});
    if (rows.isEmpty()) return;
    addHeading(MaterialIcons::receiptLong, QStringLiteral("Detalhes do pedido"));
    for (const Row& row : rows) addDetailRow(row.glyph, row.label, row.value, row.name);
    _belowLayout->addWidget(horizontalDivider(_below));
}

void TxBlockTile::addExpandedSections() {
    addOrderDetailSection();
    if (!_block.itens.isEmpty()) {
        addHeading(MaterialIcons::receipt, QStringLiteral("Itens"));
        // Missing figures fall back to something printable: no quantity gives 0, no name a dash,
        // no subtotal the price of 0.
        for (const CaixaItemModel& item : _block.itens)
            _belowLayout->addWidget(caixaAmountRow(
                QString::number(item.quantidade.value_or(0)) + QStringLiteral("× ") +
                    item.nome.value_or(QStringLiteral("-")),
                PriceConverter::convertPrice(item.subtotal.value_or(0)), false, "bodyText", _below,
                QStringLiteral("txItem")));
        _belowLayout->addWidget(horizontalDivider(_below));
    }
    addHeading(MaterialIcons::payments, QStringLiteral("Pagamentos"));
    for (const auto& [metodo, valor] : _block.metodos)
        _belowLayout->addWidget(caixaAmountRow(CaixaMovimentos::metodoLabel(metodo),
                                                   PriceConverter::convertPrice(valor), false,
                                                   "bodyText", _below, QStringLiteral("txPayment")));
    // No change, no line. The minus sign is put in front as text, so the amount itself is
    // converted as a positive number.
    if (_block.troco > 0) {
        QWidget* troco = caixaAmountRow(
            QStringLiteral("Troco devolvido"),
            QStringLiteral("− ") + PriceConverter::convertPrice(_block.troco), false,
            "caixaOrangeText", _below, QStringLiteral("txTroco"));
        // The whole line is the change's colour, its words as well as its amount.
        if (auto* words = troco->findChild<QLabel*>(QStringLiteral("rowLabel")))
            words->setProperty("themeRole", QStringLiteral("caixaOrangeText"));
        _belowLayout->addWidget(troco);
    }
}
