/*
 * Turns one OrderDetailsView into the top block, the order card, the items card and the payment
 * card of the screen. Which top block applies, the delivery estimate, the status colour and the
 * status wording come from OrderDetailsRules, and the money amounts arrive ready in the view; the
 * code here formats them and lays them out. Each card fills a content widget that has no parent
 * and hands it to sectionCard, which takes it over. No function here updates a widget it built
 * earlier, so a changed order needs new ones.
 */
#include "features/order/widgets/order_details_sections.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/models/config_model.h"
#include "common/widgets/custom_image_widget.h"
#include "features/order/widgets/order_details_section_parts.h"
#include "features/order/widgets/order_details_ui.h"
#include "features/order/widgets/order_product_widget.h"
#include "helper/text/date_converter_helper.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/messages.h"
#include "util/payment_method_resolver.h"

namespace OrderDetailsSections {

QWidget* topBlock(const OrderDetailsView& view, QWidget* parent) {
    // The kind of block is settled before a widget exists, so an order without one leaves nothing
    // behind in the parent. Null is also the answer further down when there is no estimate, so the
    // caller has to check the result.
    const OrderDetailsTopBlock block = OrderDetailsRules::topBlock(view.order, view.now);
    if (block == OrderDetailsTopBlock::none) return nullptr;
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(8);
    if (block == OrderDetailsTopBlock::table) {
        box->setObjectName(QStringLiteral("detailsTableBlock"));
        const OrderTableBlock table = OrderDetailsRules::tableBlock(view.order, view.tables);
        // The table picture is not among the assets: the table icon stands in its 130.
        QLabel* picture = OrderDetailsUi::icon(MaterialIcons::restaurant, box, 110, "accentIcon");
        picture->setFixedHeight(130);
        picture->setAlignment(Qt::AlignCenter);
        column->addWidget(picture, 0, Qt::AlignHCenter);
        QLabel* title = OrderDetailsUi::label(table.title, box, 20, QFont::Bold);
        title->setObjectName(QStringLiteral("detailsTableTitle"));
        column->addWidget(title, 0, Qt::AlignHCenter);
        // The stretches on both sides keep the caption and its tags centred as one group. Without
        // grouped tables the whole line is left out, so the caption never stands alone.
        if (!table.groupedLabels.isEmpty()) {
            auto* group = new QHBoxLayout();
            group->setSpacing(6);
            group->addStretch(1);
            group->addWidget(OrderDetailsUi::label(QStringLiteral("Agrupada com: "), box, 14));
            for (const QString& grouped : table.groupedLabels) {
                QLabel* tag = OrderDetailsUi::label(grouped, box, 13, QFont::Medium, "flagFrame");
                tag->setObjectName(QStringLiteral("detailsGroupedTable"));
                tag->setContentsMargins(8, 2, 8, 2);
                group->addWidget(tag);
            }
            group->addStretch(1);
            column->addLayout(group);
        }
        return box;
    }
    const std::optional<QString> range =
        OrderDetailsRules::deliveryEstimate(view.order, view.restaurantDeliveryTime, view.now);
    // The box already belongs to the parent, so returning null alone would leave an empty child
    // widget in it. Deleting the box takes its column layout along, and nothing has been added to
    // that layout yet.
    if (!range) {
        delete box;
        return nullptr;
    }
    box->setObjectName(QStringLiteral("detailsEstimateBlock"));
    // The delivery animation is not among the assets: the rider icon stands in its place.
    QLabel* picture = OrderDetailsUi::icon(MaterialIcons::twoWheeler, box, 72, "accentIcon");
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addWidget(
        OrderDetailsUi::label(OrderDetailsParts::text("food_need_to_delivered_within"), box, 14), 0,
        Qt::AlignHCenter);
    // The range is text and not a number, so the unit is simply joined to it: "30-40" is followed
    // by a space and the message for "min".
    QLabel* minutes =
        OrderDetailsUi::label(*range + QLatin1Char(' ') + OrderDetailsParts::text("min"), box, 18,
                              QFont::Bold, "primaryText");
    minutes->setObjectName(QStringLiteral("detailsEstimate"));
    column->addWidget(minutes, 0, Qt::AlignHCenter);
    return box;
}

QWidget* orderCard(const OrderDetailsView& view, QWidget* parent) {
    const OrderModel& o = view.order;
    // Made without a parent because the card does not exist yet. Nothing owns it until sectionCard
    // takes it at the end, so an early return added in between would leak it with its children.
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // The clock icon and the date share one widget because row() takes a single widget for its
    // right side.
    auto* created = new QWidget(content);
    auto* createdRow = new QHBoxLayout(created);
    createdRow->setContentsMargins(0, 0, 0, 0);
    createdRow->setSpacing(4);
    createdRow->addWidget(OrderDetailsUi::icon(MaterialIcons::schedule, created, 16, "hint"));
    QLabel* createdAt = OrderDetailsUi::label(OrderDetailsParts::dateText(o.createdAt), created, 13,
                                              QFont::Normal, "hint");
    createdAt->setObjectName(QStringLiteral("detailsCreatedAt"));
    createdRow->addWidget(createdAt);
    // The id is optional: without one the line still appears with an empty value, and the creation
    // date keeps its place.
    column->addLayout(OrderDetailsParts::row(
        OrderDetailsParts::keyValue(QStringLiteral("order_id"), QStringLiteral(":"),
                                    o.id ? QString::number(*o.id) : QString(), "detailsOrderId",
                                    content),
        created));

    // Only the value 1 marks a scheduled order; with any other the line is left out.
    if (o.scheduled == 1)
        column->addWidget(OrderDetailsParts::keyValue(
            QStringLiteral("scheduled_at"), QStringLiteral(":"),
            OrderDetailsParts::dateText(o.scheduleAt), "detailsScheduledAt", content));

    // The text of the order type serves as the message key; an absent type looks up an empty key.
    QLabel* type = OrderDetailsUi::label(
        Messages::text(backendTextOf(o.orderType).value_or(QString())), content, 14, QFont::Medium);
    type->setObjectName(QStringLiteral("detailsOrderType"));
    QLabel* payment = OrderDetailsUi::label(PaymentMethodResolver::label(o.paymentView()), content,
                                            12, QFont::Medium, "chip");
    payment->setObjectName(QStringLiteral("detailsPaymentMethod"));
    payment->setContentsMargins(8, 2, 8, 2);
    column->addLayout(OrderDetailsParts::row(type, payment));
    column->addWidget(OrderDetailsUi::divider(content));

    // Both tests are needed: the flag tells that the order is a subscription, but its details may
    // still be absent and are dereferenced below.
    if (view.conditions.isSubscription && view.subscription) {
        // The two dates are formatted separately and then joined. An unreadable one shows as it
        // came without affecting the other, and an absent one leaves its side of the dash empty.
        column->addWidget(OrderDetailsParts::keyValue(
            QStringLiteral("subscription_date"), QStringLiteral(":"),
            OrderDetailsParts::dayText(view.subscription->startAt) + QStringLiteral(" - ") +
                OrderDetailsParts::dayText(view.subscription->endAt),
            "detailsSubscriptionDate", content));
        column->addWidget(
            OrderDetailsParts::keyValue(QStringLiteral("subscription_type"), QStringLiteral(":"),
                                        Messages::text(view.subscription->type.value_or(QString())),
                                        "detailsSubscriptionType", content));
        column->addWidget(OrderDetailsUi::divider(content));
    }

    auto* status = new QWidget(content);
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(6);
    auto* dot = new QLabel(status);
    dot->setObjectName(QStringLiteral("detailsStatusDot"));
    dot->setProperty("themeRole", QStringLiteral("statusDot"));
    const OrderStatusDot colour = OrderDetailsRules::statusDot(o.orderStatus);
    // Red and yellow are named and everything else falls to green, so a value added to
    // OrderStatusDot shows as green until it gets a case here.
    dot->setProperty("dot", colour == OrderStatusDot::red      ? QStringLiteral("red")
                            : colour == OrderStatusDot::yellow ? QStringLiteral("yellow")
                                                               : QStringLiteral("green"));
    dot->setFixedSize(10, 10);
    statusRow->addWidget(dot);
    QLabel* statusText =
        OrderDetailsUi::label(OrderDetailsRules::statusText(o), status, 14, QFont::Medium);
    statusText->setObjectName(QStringLiteral("detailsStatus"));
    statusRow->addWidget(statusText);
    // This counts order lines and not units: two lines with quantities 3 and 1 show 2.
    column->addLayout(OrderDetailsParts::row(
        OrderDetailsParts::keyValue(QStringLiteral("item"), QStringLiteral(":"),
                                    QString::number(view.lines.size()), "detailsItemCount",
                                    content),
        status));
    column->addWidget(OrderDetailsUi::divider(content));

    // The answer has three states. An absent one skips the row and its divider, while a stored
    // false still shows a row with "no". The test is therefore on presence, and the value is read
    // only inside.
    if (o.cutlery) {
        QLabel* answer = OrderDetailsUi::label(OrderDetailsParts::text(*o.cutlery ? "yes" : "no"),
                                               content, 14, QFont::Medium);
        answer->setObjectName(QStringLiteral("detailsCutlery"));
        column->addLayout(OrderDetailsParts::row(
            OrderDetailsUi::label(OrderDetailsParts::text("cutlery") + QStringLiteral(": "),
                                  content, 14),
            answer));
        column->addWidget(OrderDetailsUi::divider(content));
    }
    // Presence alone decides, so a note that is present but empty still gets its line. The divider
    // is added inside the branch, so a skipped line does not leave two dividers in a row.
    if (o.unavailableItemNote) {
        column->addWidget(OrderDetailsParts::keyValue(
            QStringLiteral("if_item_is_not_available"), QStringLiteral(": "),
            Messages::text(*o.unavailableItemNote), "detailsUnavailableNote", content));
        column->addWidget(OrderDetailsUi::divider(content));
    }
    if (o.deliveryInstruction) {
        column->addWidget(OrderDetailsParts::keyValue(
            QStringLiteral("delivery_instruction"), QStringLiteral(": "),
            Messages::text(*o.deliveryInstruction), "detailsDeliveryInstruction", content));
        column->addWidget(OrderDetailsUi::divider(content));
    }
    // The empty title makes sectionCard leave out the heading. This call also gives the content
    // its owner.
    QWidget* card = OrderDetailsUi::sectionCard(content, {}, parent);
    card->setObjectName(QStringLiteral("detailsOrderCard"));
    return card;
}

// Stacks one product widget for each order line, in the order of the view, and puts the order's
// note below them. With no lines the card still appears with its title.
QWidget* itemsCard(const OrderDetailsView& view, QWidget* parent) {
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (const OrderDetailsModel& line : view.lines)
        column->addWidget(new OrderProductWidget(line, content));
    // Absent and empty notes are treated alike, so neither leaves a caption above an empty box.
    const QString note = view.order.orderNote.value_or(QString());
    if (!note.isEmpty()) {
        column->addWidget(OrderDetailsUi::label(OrderDetailsParts::text("additional_note"), content,
                                                14, QFont::Medium));
        QLabel* box =
            OrderDetailsUi::label(Messages::text(note), content, 13, QFont::Normal, "flagFrame");
        box->setObjectName(QStringLiteral("detailsOrderNote"));
        // Wrapping lets a long note grow in height; without it the label would ask for the width
        // of its whole text.
        box->setWordWrap(true);
        box->setContentsMargins(10, 8, 10, 8);
        column->addWidget(box);
    }
    QWidget* card = OrderDetailsUi::sectionCard(content, QStringLiteral("Itens do pedido"), parent);
    card->setObjectName(QStringLiteral("detailsItemsCard"));
    return card;
}

// Lists the amounts of view.money from the item price down to the total. The signs are only text:
// nothing is added up here, so showing or hiding a row does not change the total.
QWidget* paymentCard(const OrderDetailsView& view, QWidget* parent) {
    const OrderMoneySummary& m = view.money;
    const OrderModel& o = view.order;
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The key only builds the object name, such as "detailsMoney_subtotal"; the visible text is a
    // separate argument. Capturing by reference works because the lambda is not kept after the
    // function returns.
    const auto addRow = [&](const QString& key, const QString& text, const QString& amount) {
        QLabel* left = OrderDetailsUi::label(text, content, 14);
        QLabel* right = OrderDetailsUi::label(amount, content, 14, QFont::Medium);
        right->setObjectName(QStringLiteral("detailsMoney_") + key);
        column->addLayout(OrderDetailsParts::row(left, right));
    };
    const QString plus = QStringLiteral("(+) ");
    const QString minus = QStringLiteral("(-) ");
    addRow(QStringLiteral("item_price"), OrderDetailsParts::text("item_price"),
           PriceConverter::convertPrice(m.itemsPrice));
    addRow(QStringLiteral("addons"), OrderDetailsParts::text("addons"),
           plus + PriceConverter::convertPrice(m.addOnsPrice));
    column->addWidget(OrderDetailsUi::divider(content));
    // Tax appears in one of two places: when it is included, a remark in brackets follows the
    // subtotal, otherwise it gets a row of its own further down. Both tests read m.taxIncluded and
    // must stay opposite, or the tax would show twice or not at all.
    addRow(QStringLiteral("subtotal"),
           OrderDetailsParts::text("subtotal") +
               (m.taxIncluded ? QStringLiteral(" (") + OrderDetailsParts::text("tax_included") +
                                    QLatin1Char(')')
                              : QString()),
           PriceConverter::convertPrice(m.subtotal));
    // The item price, addons, discount, tips and delivery fee show even at zero. The coupon,
    // referral, packaging and additional charge rows appear only when their amount is above zero.
    addRow(QStringLiteral("discount"), OrderDetailsParts::text("discount"),
           minus + PriceConverter::convertPrice(m.restaurantDiscount));
    if (m.couponDiscount > 0)
        addRow(QStringLiteral("coupon_discount"), OrderDetailsParts::text("coupon_discount"),
               minus + PriceConverter::convertPrice(m.couponDiscount));
    if (m.referralDiscount > 0)
        addRow(QStringLiteral("referral_discount"), OrderDetailsParts::text("referral_discount"),
               minus + PriceConverter::convertPrice(m.referralDiscount));
    if (!m.taxIncluded)
        addRow(QStringLiteral("vat_tax"), OrderDetailsParts::text("vat_tax"),
               plus + PriceConverter::convertPrice(m.tax));
    addRow(QStringLiteral("delivery_man_tips"), OrderDetailsParts::text("delivery_man_tips"),
           plus + PriceConverter::convertPrice(m.deliveryManTips));
    if (m.extraPackaging > 0)
        addRow(QStringLiteral("extra_packaging"), OrderDetailsParts::text("extra_packaging"),
               plus + PriceConverter::convertPrice(m.extraPackaging));
    // The text of this row comes from the configuration and not from the messages. The
    // configuration may be null, and then the amount stands beside an empty text.
    if (m.additionalCharge > 0)
        addRow(QStringLiteral("additional_charge"),
               view.config ? view.config->additionalChargeName.value_or(QString()) : QString(),
               plus + PriceConverter::convertPrice(m.additionalCharge));
    addRow(QStringLiteral("delivery_fee"), OrderDetailsParts::text("delivery_fee"),
           plus + PriceConverter::convertPrice(m.deliveryFee));
    column->addWidget(OrderDetailsUi::divider(content));

    // The owner must be the widget that the layout belongs to, so that the labels are created
    // under the widget that lays them out: the frame for a partial payment, the content widget
    // otherwise.
    const auto totalRow = [&](QWidget* owner, QVBoxLayout* into) {
        QLabel* left = OrderDetailsUi::label(OrderDetailsParts::text("total_amount"), owner, 17,
                                             QFont::Bold, "primaryText");
        QLabel* right = OrderDetailsUi::label(PriceConverter::convertPrice(m.total), owner, 17,
                                              QFont::Bold, "primaryText");
        right->setObjectName(QStringLiteral("detailsTotal"));
        into->addLayout(OrderDetailsParts::row(left, right));
    };
    if (o.paymentMethod == QLatin1String("partial_payment")) {
        auto* box = new QFrame(content);
        box->setObjectName(QStringLiteral("detailsPartialPayment"));
        box->setProperty("themeRole", QStringLiteral("dashedFrame"));
        auto* inside = new QVBoxLayout(box);
        inside->setContentsMargins(12, 10, 12, 10);
        inside->setSpacing(8);
        totalRow(box, inside);
        // Position gives the meaning: the first payment is shown as the wallet's part and the
        // second as the rest. An absent or short list is filled up with default entries, so no
        // index goes past the end and the frame keeps both rows.
        const QList<Payments> payments = o.payments.value_or(QList<Payments>());
        const Payments first = payments.size() > 0 ? payments[0] : Payments{};
        const Payments second = payments.size() > 1 ? payments[1] : Payments{};
        QLabel* walletAmount = OrderDetailsUi::label(
            PriceConverter::convertPrice(first.amount.value_or(0)), box, 14, QFont::Medium);
        walletAmount->setObjectName(QStringLiteral("detailsPaidByWallet"));
        inside->addLayout(OrderDetailsParts::row(
            OrderDetailsUi::label(OrderDetailsParts::text("paid_by_wallet"), box, 14),
            walletAmount));
        // Only the exact status "paid" counts; any other shows the amount as due. With amounts 20
        // and 30 and a second status of "unpaid", the wallet row shows 20 and the next row shows
        // 30 under the "due_amount" text, with the second payment's method in brackets.
        const bool paid = second.paymentStatus == QLatin1String("paid");
        QLabel* secondLabel = OrderDetailsUi::label(
            OrderDetailsParts::text(paid ? "paid_by" : "due_amount") + QStringLiteral(" (") +
                Messages::text(second.paymentMethod.value_or(QString())) + QLatin1Char(')'),
            box, 14);
        secondLabel->setObjectName(QStringLiteral("detailsSecondPaymentLabel"));
        QLabel* secondAmount = OrderDetailsUi::label(
            PriceConverter::convertPrice(second.amount.value_or(0)), box, 14, QFont::Medium);
        secondAmount->setObjectName(QStringLiteral("detailsSecondPayment"));
        inside->addLayout(OrderDetailsParts::row(secondLabel, secondAmount));
        column->addWidget(box);
    } else {
        totalRow(content, column);
    }
    QWidget* card = OrderDetailsUi::sectionCard(content, QStringLiteral("Pagamento"), parent);
    card->setObjectName(QStringLiteral("detailsPaymentCard"));
    return card;
}

}  // namespace OrderDetailsSections
