/*
 * Shows the cart of a delivery order in a bottom sheet and leads on to the customer. The
 * constructor lays out the panel once, and rebuild() empties and refills its content from the
 * cart, first directly and then after each cartChanged signal. Each line gets its edit callback
 * with its position, and _fitHeight() shares the height between the lines and the rest. Leaving
 * through the button closes the sheet first and runs the callback afterwards.
 */
#include "features/delivery_order/screens/delivery_review_sheet.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "common/widgets/bottom_sheet_panel.h"
#include "common/widgets/glyph_label.h"
#include "common/widgets/layout_clearing.h"
#include "common/widgets/themed_label.h"
#include "features/delivery_order/helpers/delivery_cart.h"
#include "features/pos/controllers/pos_controller.h"
#include "features/pos/helpers/product_pricing.h"
#include "features/pos/widgets/cart_sheet_parts.h"
#include "features/pos/widgets/pos_product_widget.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/material_icons.h"
#include "util/messages.h"

DeliveryReviewSheet::DeliveryReviewSheet(Inputs inputs, QWidget* parent)
    : QWidget(parent), _inputs(std::move(inputs)), _pos(Get::tryFind<PosController>()) {
    setObjectName(QStringLiteral("deliveryReviewSheet"));
    const BottomSheetPanel sheetPanel =
        setUpBottomSheet(this, QStringLiteral("deliveryReviewPanel"));
    QVBoxLayout* column = sheetPanel.column;
    _panel = sheetPanel.panel;
    auto* holder = new QWidget(_panel);
    _content = new QVBoxLayout(holder);
    _content->setContentsMargins(0, 0, 0, 0);
    column->addWidget(holder, 1);
    // The redraw waits for the next turn of the event loop, because a change may start in a line's
    // own controls and rebuild() clears those widgets. With this as the timer's context, a sheet
    // destroyed in the meantime gets no call.
    if (_pos)
        connect(_pos, &PosController::cartChanged, this,
                [this] { QTimer::singleShot(0, this, &DeliveryReviewSheet::rebuild); });
    rebuild();
}

DeliveryReviewSheet::~DeliveryReviewSheet() = default;

void DeliveryReviewSheet::open(Inputs inputs) {
    // The inputs go in as a parameter because a coroutine keeps its parameters in its frame, while
    // captures would end with the temporary lambda.
    runDetached(
        [](Inputs in) -> QCoro::Task<> {
            QCoro::Task<QVariant> shown = Navigation::showView(
                ViewKind::bottomSheet, [in] { return new DeliveryReviewSheet(in); });
            co_await std::move(shown);
        }(std::move(inputs)),
        QStringLiteral("revisão do pedido delivery"));
}

void DeliveryReviewSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _fitHeight();
}

// With a height of 800 the panel may reach 680 and the scroll area's minimum 530, so lines needing
// 300 get 300 and lines needing 900 get 530 and scroll. At a height of 100 the remainder is
// negative and the minimum becomes 0.
void DeliveryReviewSheet::_fitHeight() {
    const int most = static_cast<int>(height() * 0.85);
    _panel->setMaximumHeight(most);
    // The lines and amounts take the room they need, up to what the header and button leave.
    if (_scroll && _lines)
        _scroll->setMinimumHeight(std::max(0, std::min(_lines->sizeHint().height(), most - 150)));
}

void DeliveryReviewSheet::rebuild() {
    clearLayout(_content);
    // Reset along with the layout, so that a resize while the cart is empty does not reach the
    // cleared widgets.
    _scroll = nullptr;
    _lines = nullptr;
    // Without a controller an empty list stands in. A cart with lines therefore also proves _pos
    // is set, which the dereference in the loop relies on.
    const auto& cart = _pos ? _pos->cartList() : QList<PosController::LinePtr>();
    if (cart.isEmpty()) {
        CartSheetParts::addEmptyCart(_content, this, QStringLiteral("deliveryReviewEmpty"));
        return;
    }
    _content->addWidget(_header(this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* middle = new QWidget(scroll);
    auto* lines = new QVBoxLayout(middle);
    lines->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < cart.size(); ++i) {
        auto edit = _inputs.onEdit;
        lines->addWidget(new PosProductWidget(
            *_pos, cart[i], i, ProductPricing::isAvailableNow(cart[i]->product),
            [edit, i] {
                if (edit) edit(i);
            },
            middle));
    }
    lines->addWidget(CartSheetParts::amountsPanel(cart, middle, true));
    lines->addStretch(1);
    scroll->setWidget(middle);
    _content->addWidget(scroll, 1);
    _scroll = scroll;
    _lines = middle;
    auto* next = new QPushButton(QStringLiteral("Continuar para Dados do Cliente"), this);
    next->setObjectName(QStringLiteral("deliveryReviewContinue"));
    next->setProperty("themeRole", QStringLiteral("primaryButton"));
    next->setMinimumHeight(44);
    connect(next, &QPushButton::clicked, this, &DeliveryReviewSheet::continueToCustomer);
    _content->addWidget(next);
    // New lines change the size hint without any resize event, so the height is fitted here too.
    _fitHeight();
}

QWidget* DeliveryReviewSheet::_header(QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(glyphLabel(MaterialIcons::deliveryDining, "primaryText", 22, header,
                              Qt::AlignLeft | Qt::AlignVCenter));
    QLabel* title = themedLabel(QStringLiteral("Revisar Pedido Delivery"),
                                {"bodyText", 16, QFont::Bold, TextWrap::words}, header);
    title->setObjectName(QStringLiteral("deliveryReviewTitle"));
    row->addWidget(title, 1);
    row->addWidget(themedLabel(QStringLiteral("Delivery"),
                               {"chip", 11, QFont::Normal, TextWrap::words}, header));
    return header;
}

void DeliveryReviewSheet::continueToCustomer() {
    if (!_pos) return;
    // Checked at the click, since a product may have gone off sale after the sheet was drawn. A
    // refusal leaves the sheet open.
    if (DeliveryCart::anyUnavailable(_pos->cartList())) {
        showCustomSnackBar(Messages::text(QStringLiteral("one_or_more_product_unavailable")));
        return;
    }
    // Copied out before closing, as the sheet may be gone when the timer fires. The timer hangs on
    // qApp for the same reason: with this as context the callback would be lost.
    auto onContinue = _inputs.onContinue;
    Navigation::closeView(this);
    QTimer::singleShot(0, qApp, [onContinue] {
        if (onContinue) onContinue();
    });
}
