/*
 * Builds the side panel afresh whenever what it shows changes, and keeps it untouched otherwise.
 * show() compares the new input with the last one, drops the old content and puts in a spinner, a
 * hint to select an order, or a scrolling page. The page is put together from a header, rows of
 * details, then the total and the action buttons. The buttons change nothing here: they emit
 * signals with the order they were built for, and the receiver acts and calls show() again with
 * the result.
 */
#include "features/order/widgets/order_detail_panel_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "features/order/helpers/order_board_rules.h"
#include "helper/text/date_converter_helper.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/payment_method_resolver.h"

namespace {

// Sets both text roles, since labels draw with WindowText and buttons with ButtonText. The palette
// is edited as a copy and takes effect through setPalette.
void panelColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

QLabel* panelLabel(const QString& text, QWidget* parent, int pixelSize,
                   QFont::Weight weight = QFont::Normal, const char* role = "bodyText") {
    auto* label = new QLabel(text, parent);
    // The texts include names and addresses typed by people; as plain text a "<b>" in them is
    // shown as written instead of being read as markup.
    label->setTextFormat(Qt::PlainText);
    // A null role leaves the property unset, for labels whose colour the caller sets through the
    // palette.
    if (role) label->setProperty("themeRole", QString::fromLatin1(role));
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    return label;
}

QLabel* panelIcon(const QString& glyph, QWidget* parent, int size) {
    auto* label = new QLabel(glyph, parent);
    label->setFont(AppFonts::iconFont(size));
    return label;
}

QFrame* panelDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("themeRole", QStringLiteral("divider"));
    return line;
}

QPushButton* panelWideButton(const QString& icon, const QString& text, const char* role,
                             QWidget* parent) {
    // Icon and text share the button's ordinary font, so callers pass common characters such as an
    // arrow, not code points of the icon font.
    auto* button = new QPushButton(icon + QStringLiteral("  ") + text, parent);
    button->setProperty("themeRole", QString::fromLatin1(role));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(42);
    return button;
}

}  // namespace

OrderDetailPanelWidget::OrderDetailPanelWidget(QWidget* parent) : QWidget(parent) {
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
}

OrderDetailPanelWidget::~OrderDetailPanelWidget() = default;

// Hides QWidget::show() for this type, so the panel itself is made visible with setVisible(true).
// Loading wins over an order, and an order wins over the hint.
void OrderDetailPanelWidget::show(const std::optional<OrderModel>& order, Facts facts) {
    // The date's text follows the time format of the server's configuration, which may change.
    const QString date = order && order->createdAt
                             ? DateConverter::dateTimeStringToDateTime(*order->createdAt)
                             : QString();
    // The check of _content matters on the first call: no order with default facts equals the
    // stored defaults, yet the hint still has to be built. Returning early also keeps the scroll
    // position and a button being pressed.
    if (_content && order == _shownOrder && facts == _shownFacts && date == _shownDate) return;
    _shownOrder = order;
    _shownFacts = facts;
    _shownDate = date;
    if (_content) {
        _layout->removeWidget(_content);
        // Later: the button that asked for this may still be in its click.
        _content->hide();
        // Detached at once, so that a search by object name under the panel finds the new buttons
        // and not those still waiting for deletion.
        _content->setParent(nullptr);
        _content->deleteLater();
        _content = nullptr;
    }
    if (facts.loading) {
        auto* holder = new QWidget(this);
        auto* box = new QVBoxLayout(holder);
        box->addStretch(1);
        auto* progress = new CircularProgressWidget(holder);
        box->addWidget(progress, 0, Qt::AlignCenter);
        box->addStretch(1);
        _content = holder;
    } else if (!order) {
        auto* holder = new QWidget(this);
        holder->setObjectName(QStringLiteral("boardNoSelection"));
        auto* box = new QVBoxLayout(holder);
        box->addStretch(1);
        auto* icon = panelIcon(MaterialIcons::receipt, holder, 40);
        icon->setProperty("themeRole", QStringLiteral("accentIcon"));
        icon->setAlignment(Qt::AlignCenter);
        icon->setFixedSize(80, 80);
        box->addWidget(icon, 0, Qt::AlignCenter);
        auto* title = panelLabel(QStringLiteral("Selecione um pedido"), holder, 16, QFont::Bold);
        title->setAlignment(Qt::AlignCenter);
        box->addWidget(title);
        auto* hint = panelLabel(QStringLiteral("Toque em um pedido da lista para ver os detalhes"),
                                holder, 13, QFont::Normal, "hint");
        hint->setAlignment(Qt::AlignCenter);
        box->addWidget(hint);
        box->addStretch(1);
        _content = holder;
    } else {
        auto* scroll = new QScrollArea(this);
        // The page follows the viewport's width, which makes long values wrap; with the horizontal
        // bar off, there would be no bar to reach text that ran past the edge.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The page is built without a parent, and the scroll area takes ownership of it here.
        scroll->setWidget(buildOrder(*order, facts));
        _content = scroll;
    }
    _layout->addWidget(_content);
    // A child created under a panel already on screen starts hidden, so it is shown explicitly.
    _content->setVisible(true);
}

// The row comes back without a parent; adding it to the page's column gives it one. Its object
// name ends in the visible label, as in "detailRow_Pagamento", so rewording a label renames the
// row too.
QWidget* OrderDetailPanelWidget::detailRow(const QString& icon, const QString& label,
                                           const QString& value, std::optional<QRgb> valueColor) {
    auto* row = new QWidget();
    row->setObjectName(QStringLiteral("detailRow_") + label);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 4, 0, 4);
    box->setSpacing(8);
    auto* glyph = panelIcon(icon, row, 16);
    glyph->setProperty("themeRole", QStringLiteral("hint"));
    box->addWidget(glyph, 0, Qt::AlignTop);
    auto* name = panelLabel(label, row, 12, QFont::Normal, "hint");
    // One fixed width lines up the values of the rows below each other; a longer label wraps
    // inside it.
    name->setFixedWidth(90);
    name->setWordWrap(true);
    box->addWidget(name, 0, Qt::AlignTop);
    // A value with its own colour gets no theme role, and its colour is set through the palette
    // just below.
    auto* text = panelLabel(value, row, 13, QFont::Medium, valueColor ? nullptr : "bodyText");
    text->setObjectName(QStringLiteral("detailValue"));
    text->setWordWrap(true);
    if (valueColor) panelColor(text, QColor::fromRgba(*valueColor));
    box->addWidget(text, 1);
    return row;
}

QWidget* OrderDetailPanelWidget::buildOrder(const OrderModel& order, const Facts& facts) {
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("boardOrderPanel"));
    auto* column = new QVBoxLayout(page);
    // The bottom margin keeps the last button clear of the board's floating one: 56 high plus 20
    // from the edge makes 76, and 88 leaves 12 to spare.
    column->setContentsMargins(20, 16, 20, floatingButtonRoom);
    column->setSpacing(8);
    column->addLayout(buildHeader(order, facts, page));
    column->addWidget(panelDivider(page));
    addDetailRows(column, order, facts);
    addTotalAndActions(column, order, facts, page);
    // Takes the spare height when the page is shorter than the viewport, so the rows stay packed
    // at the top.
    column->addStretch(1);
    return page;
}

// The number and date, the status badge, the small buttons.
QHBoxLayout* OrderDetailPanelWidget::buildHeader(const OrderModel& order, const Facts& facts,
                                                 QWidget* page) {
    // The layout has no parent until the caller adds it to the column, so the widgets in it are
    // given the page as parent directly.
    auto* header = new QHBoxLayout();
    auto* titles = new QVBoxLayout();
    titles->setSpacing(2);
    // An order without an id shows a bare "#".
    titles->addWidget(
        panelLabel(QStringLiteral("#") + (order.id ? QString::number(*order.id) : QString()), page,
                   22, QFont::Bold));
    if (order.createdAt)
        titles->addWidget(panelLabel(DateConverter::dateTimeStringToDateTime(*order.createdAt),
                                     page, 12, QFont::Normal, "hint"));
    header->addLayout(titles);
    header->addStretch(1);
    const OrderStatusInfo status = OrderBoardRules::statusInfo(order.orderStatus, order.orderType);
    auto* badge = panelLabel(status.label, page, 12, QFont::DemiBold, nullptr);
    badge->setObjectName(QStringLiteral("boardStatusBadge"));
    badge->setContentsMargins(10, 4, 10, 4);
    // Without this the label would not paint its Window colour, and the tint set below would not
    // appear.
    badge->setAutoFillBackground(true);
    {
        QPalette palette = badge->palette();
        QColor fill = QColor::fromRgba(status.color);
        // At 0.12 the page shows through: over white, a channel that is 0 in the status colour
        // comes out near 224 (255 × 0.88).
        fill.setAlphaF(0.12);
        // The status colour as text, made legible on its tint over the page (indigo on the
        // dark page would hardly be read).
        const QColor under = AppTheme::blended(fill, palette.color(QPalette::Window));
        palette.setColor(QPalette::Window, fill);
        palette.setColor(QPalette::WindowText,
                         AppTheme::legibleOn(QColor::fromRgba(status.color), under));
        badge->setPalette(palette);
    }
    header->addWidget(badge, 0, Qt::AlignVCenter);
    const auto smallButton = [page](const QString& glyph, const QString& tip, const char* name) {
        auto* button = new QToolButton(page);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(glyph);
        button->setFont(AppFonts::iconFont(18));
        button->setToolTip(tip);
        button->setProperty("themeRole", QStringLiteral("iconButton"));
        button->setFixedSize(34, 34);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    if (OrderBoardRules::isEditable(order)) {
        auto* edit = smallButton(MaterialIcons::editNote, QStringLiteral("Editar pedido"),
                                 "boardEditButton");
        edit->setEnabled(facts.editorAvailable);
        // The lambda holds its own copy of the order, because the reference passed in may end
        // before the click. The signal hands out a reference to that copy, which lives as long as
        // the button's connection, so a receiver that needs the order later must copy it. The
        // other buttons work the same way.
        connect(edit, &QToolButton::clicked, this, [this, order] { Q_EMIT editRequested(order); });
        header->addWidget(edit);
    }
    auto* reprint =
        smallButton(MaterialIcons::print, QStringLiteral("Reimprimir"), "boardReprintButton");
    connect(reprint, &QToolButton::clicked, this,
            [this, order] { Q_EMIT reprintRequested(order); });
    header->addWidget(reprint);
    // A closed order keeps its delete button, disabled, with a tip that tells why. The edit
    // button, by contrast, is left out when the order is not editable.
    const bool open = OrderBoardRules::isOpen(order);
    auto* remove = smallButton(
        MaterialIcons::bin,
        open ? QStringLiteral("Excluir pedido") : QStringLiteral("Pedido já finalizado"),
        "boardDeleteButton");
    remove->setProperty("themeRole", QStringLiteral("errorIconButton"));
    remove->setEnabled(open);
    connect(remove, &QToolButton::clicked, this, [this, order] { Q_EMIT deleteRequested(order); });
    header->addWidget(remove);
    return header;
}

// Type, customer, payment and payment status have a row for every order; the other rows appear
// when their data is there.
void OrderDetailPanelWidget::addDetailRows(QVBoxLayout* column, const OrderModel& order,
                                           const Facts& facts) {
    column->addWidget(detailRow(MaterialIcons::storefront, QStringLiteral("Tipo"),
                                OrderBoardRules::detailTypeText(order)));
    if (const auto origin = OrderBoardRules::originInfo(order, facts.vendorCreated)) {
        // An origin icon other than the globe falls to the motorcycle, so a new icon value needs
        // its own case here.
        const QString icon = origin->icon == OrderOriginInfo::Icon::globe
                                 ? MaterialIcons::globe
                                 : MaterialIcons::motorcycle;
        column->addWidget(detailRow(icon, QStringLiteral("Origem"), origin->label, origin->color));
    }
    const QString display = order.ifoodDisplayId.value_or(QString());
    // Colours are written as ARGB and read with their alpha, so the leading FF is needed: 0xEA1D2C
    // would be fully transparent.
    if (!display.isEmpty())
        column->addWidget(
            detailRow(MaterialIcons::receipt, QStringLiteral("Nº no iFood"), display, 0xFFEA1D2C));
    const QString pickup = order.ifoodPickupCode.value_or(QString());
    if (!pickup.isEmpty())
        column->addWidget(detailRow(MaterialIcons::receipt, QStringLiteral("Código de retirada"),
                                    pickup, 0xFFEA1D2C));
    if (order.isGuest.value_or(false))
        column->addWidget(detailRow(MaterialIcons::personOff, QStringLiteral("Login"),
                                    QStringLiteral("Cliente Sem Login"), 0xFFFF5722));
    column->addWidget(detailRow(MaterialIcons::person, QStringLiteral("Cliente"),
                                OrderBoardRules::customerName(order)));
    // A missing customer and a customer without a phone both end as an empty string, which drops
    // the row.
    const QString phone = order.customer ? order.customer->phone.value_or(QString()) : QString();
    if (!phone.isEmpty())
        column->addWidget(detailRow(MaterialIcons::phone, QStringLiteral("Telefone"), phone));
    const QString address =
        order.deliveryAddress ? order.deliveryAddress->address.value_or(QString()) : QString();
    // The type is checked as well, so an address carried by an order that is not a delivery stays
    // hidden.
    if (order.orderType == OrderType::delivery && !address.isEmpty())
        column->addWidget(detailRow(MaterialIcons::place, QStringLiteral("Endereço"), address));
    const PaymentOrderView payment = order.paymentView();
    column->addWidget(detailRow(MaterialIcons::payment, QStringLiteral("Pagamento"),
                                PaymentMethodResolver::label(payment)));
    if (const auto change = PaymentMethodResolver::changeInfo(payment))
        column->addWidget(detailRow(MaterialIcons::attachMoney, QStringLiteral("Troco"), *change));
    // An exact match: a missing status or a word other than "paid" counts as pending.
    const bool paid = order.paymentStatus == QStringLiteral("paid");
    column->addWidget(detailRow(paid ? MaterialIcons::check : MaterialIcons::hourglassEmpty,
                                QStringLiteral("Status pag."),
                                paid ? QStringLiteral("Pago") : QStringLiteral("Pendente"),
                                paid ? 0xFF2E7D32 : 0xFFEF6C00));
    // Tests that a count is present, not its value, so a count of 0 still gets a row.
    if (order.detailsCount)
        column->addWidget(detailRow(MaterialIcons::list, QStringLiteral("Itens"),
                                    OrderBoardRules::itemsText(*order.detailsCount)));
}

// The total, the note, and the buttons that act on the order.
void OrderDetailPanelWidget::addTotalAndActions(QVBoxLayout* column, const OrderModel& order,
                                                const Facts& facts, QWidget* page) {
    const PaymentOrderView payment = order.paymentView();
    // The same test as in the payment status row; the two must stay alike, or the panel could say
    // paid and still offer a Pix code.
    const bool paid = order.paymentStatus == QStringLiteral("paid");
    column->addWidget(panelDivider(page));
    auto* total = new QHBoxLayout();
    total->addWidget(panelLabel(QStringLiteral("Total"), page, 16, QFont::Bold));
    total->addStretch(1);
    // A missing amount is shown as a price of zero.
    auto* amount = panelLabel(PriceConverter::convertPrice(order.orderAmount.value_or(0)), page, 16,
                              QFont::Bold, "primaryText");
    amount->setObjectName(QStringLiteral("boardTotal"));
    total->addWidget(amount);
    column->addLayout(total);

    const QString note = order.orderNote.value_or(QString());
    if (!note.isEmpty()) {
        auto* box = new QLabel(note, page);
        box->setObjectName(QStringLiteral("boardNote"));
        box->setWordWrap(true);
        // This label is not made by panelLabel, so the free text of the note needs its plain
        // format set here.
        box->setTextFormat(Qt::PlainText);
        box->setContentsMargins(12, 10, 12, 10);
        box->setAutoFillBackground(true);
        QPalette palette = box->palette();
        // An alpha of 40 out of 255, about 16%, tints the page's own colour instead of covering
        // it.
        palette.setColor(QPalette::Window, QColor(0xFF, 0xC1, 0x07, 40));
        box->setPalette(palette);
        column->addWidget(box);
    }
    if (PaymentMethodResolver::key(payment) == QStringLiteral("pix") && !paid) {
        auto* pix = panelWideButton(QStringLiteral("▣"), QStringLiteral("Gerar QR Code PIX"),
                                    "primaryButton", page);
        pix->setObjectName(QStringLiteral("boardPixButton"));
        connect(pix, &QPushButton::clicked, this, [this, order] { Q_EMIT pixRequested(order); });
        column->addWidget(pix);
    }
    // No next status, no button. The button is labelled with the status the order would move to,
    // while the signal carries the order still in its present one, leaving the receiver to work
    // out the step.
    if (const auto next = OrderBoardRules::nextStatus(order, facts.selfDelivery)) {
        auto* advance = panelWideButton(QStringLiteral("→"),
                                        OrderBoardRules::statusInfo(next, order.orderType).label,
                                        "primaryButton", page);
        advance->setObjectName(QStringLiteral("boardAdvanceButton"));
        connect(advance, &QPushButton::clicked, this,
                [this, order] { Q_EMIT advanceRequested(order); });
        column->addWidget(advance);
    }
    auto* manage = panelWideButton(QStringLiteral("↗"), QStringLiteral("Gerenciar pedido"),
                                   "textButton", page);
    manage->setObjectName(QStringLiteral("boardManageButton"));
    connect(manage, &QPushButton::clicked, this, [this, order] { Q_EMIT manageRequested(order); });
    column->addWidget(manage);
}
