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
#include "features/order/widgets/order_details_ui.h"
#include "features/order/widgets/order_product_widget.h"
#include "helper/text/date_converter_helper.h"
#include "helper/text/price_converter.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/messages.h"
#include "util/payment_method_resolver.h"

namespace {

QString detailsText(const char* key) {
    return Messages::text(QString::fromLatin1(key));
}

// A date of the order as the screen shows it; an unreadable one shows as it came.
QString detailsDateText(const std::optional<QString>& text) {
    if (!text) return {};
    try {
        return DateConverter::dateTimeStringToDateTime(*text);
    } catch (const DateFormatError&) {
        return *text;
    }
}

QString detailsDayText(const std::optional<QString>& text) {
    if (!text) return {};
    try {
        return DateConverter::convertDateToDate(*text);
    } catch (const DateFormatError&) {
        return *text;
    }
}

QString detailsImageAddress(const std::optional<BaseUrls>& urls,
                            std::optional<QString> BaseUrls::*member,
                            const std::optional<QString>& name) {
    const QString base = urls ? (*urls.*member).value_or(QString()) : QString();
    return base + QLatin1Char('/') + name.value_or(QString());
}

const std::optional<BaseUrls>& detailsBaseUrls(const OrderDetailsView& view) {
    static const std::optional<BaseUrls> none;
    return view.config ? view.config->baseUrls : none;
}

// "Rótulo:" at the left and the value at the right of one line.
QHBoxLayout* detailsRow(QWidget* left, QWidget* right = nullptr) {
    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    row->addWidget(left);
    row->addStretch(1);
    if (right) row->addWidget(right);
    return row;
}

QWidget* detailsKeyValue(const QString& key, const QString& separator, const QString& value,
                         const char* valueName, QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(
        OrderDetailsUi::label(Messages::text(key) + separator, holder, 14, QFont::Medium));
    QLabel* v = OrderDetailsUi::label(value, holder, 14);
    v->setObjectName(QString::fromLatin1(valueName));
    v->setWordWrap(true);
    layout->addWidget(v, 1);
    return holder;
}

void detailsRoundClip(QWidget* widget, int side, double radius) {
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, side, side), radius, radius);
    widget->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

QToolButton* detailsChatButton(const char* name, const std::function<void()>& onChat,
                               QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(detailsText("chat"));
    button->setProperty("themeRole", QStringLiteral("toggleButton"));
    button->setProperty("selected", true);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(30);
    button->setContentsMargins(12, 0, 12, 0);
    QObject::connect(button, &QToolButton::clicked, button, [onChat] {
        if (onChat) onChat();
    });
    return button;
}

// The proof photos' grid: each cell takes its share of the width and is 1.5 times as wide as
// high, whatever the width the column gives it.
class DetailsProofGrid final : public QWidget {
public:
    DetailsProofGrid(int perRow, QWidget* parent) : QWidget(parent), _perRow(perRow) {
        _cells = new QGridLayout(this);
        _cells->setContentsMargins(0, 0, 0, 0);
        _cells->setHorizontalSpacing(spacing);
        _cells->setVerticalSpacing(spacing);
        for (int c = 0; c < perRow; ++c) _cells->setColumnStretch(c, 1);
    }
    void addCell(QWidget* cell) {
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        cell->setFixedHeight(100);
        _cells->addWidget(cell, _count / _perRow, _count % _perRow);
        ++_count;
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const int cellWidth = qMax(1, (width() - spacing * (_perRow - 1)) / _perRow);
        const int cellHeight = qRound(cellWidth / 1.5);
        for (int i = 0; i < _cells->count(); ++i)
            if (QWidget* cell = _cells->itemAt(i)->widget()) cell->setFixedHeight(cellHeight);
    }

private:
    static constexpr int spacing = 8;
    QGridLayout* _cells = nullptr;
    int _perRow;
    int _count = 0;
};

bool detailsOneOf(const std::optional<QString>& value, std::initializer_list<const char*> options) {
    if (!value) return false;
    for (const char* option : options)
        if (*value == QLatin1String(option)) return true;
    return false;
}

bool detailsChatClosed(const std::optional<QString>& status) {
    return detailsOneOf(status, {"delivered", "failed", "canceled", "refunded"});
}

}  // namespace

namespace OrderDetailsSections {

QWidget* topBlock(const OrderDetailsView& view, QWidget* parent) {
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
    if (!range) {
        delete box;
        return nullptr;
    }
    box->setObjectName(QStringLiteral("detailsEstimateBlock"));
    // The delivery animation is not among the assets: the rider icon stands in its place.
    QLabel* picture = OrderDetailsUi::icon(MaterialIcons::twoWheeler, box, 72, "accentIcon");
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    column->addWidget(OrderDetailsUi::label(detailsText("food_need_to_delivered_within"), box, 14),
                      0, Qt::AlignHCenter);
    QLabel* minutes = OrderDetailsUi::label(*range + QLatin1Char(' ') + detailsText("min"), box, 18,
                                            QFont::Bold, "primaryText");
    minutes->setObjectName(QStringLiteral("detailsEstimate"));
    column->addWidget(minutes, 0, Qt::AlignHCenter);
    return box;
}

QWidget* orderCard(const OrderDetailsView& view, QWidget* parent) {
    const OrderModel& o = view.order;
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* created = new QWidget(content);
    auto* createdRow = new QHBoxLayout(created);
    createdRow->setContentsMargins(0, 0, 0, 0);
    createdRow->setSpacing(4);
    createdRow->addWidget(OrderDetailsUi::icon(MaterialIcons::schedule, created, 16, "hint"));
    QLabel* createdAt =
        OrderDetailsUi::label(detailsDateText(o.createdAt), created, 13, QFont::Normal, "hint");
    createdAt->setObjectName(QStringLiteral("detailsCreatedAt"));
    createdRow->addWidget(createdAt);
    column->addLayout(detailsRow(
        detailsKeyValue(QStringLiteral("order_id"), QStringLiteral(":"),
                        o.id ? QString::number(*o.id) : QString(), "detailsOrderId", content),
        created));

    if (o.scheduled == 1)
        column->addWidget(detailsKeyValue(QStringLiteral("scheduled_at"), QStringLiteral(":"),
                                          detailsDateText(o.scheduleAt), "detailsScheduledAt",
                                          content));

    QLabel* type = OrderDetailsUi::label(Messages::text(o.orderType.value_or(QString())), content,
                                         14, QFont::Medium);
    type->setObjectName(QStringLiteral("detailsOrderType"));
    QLabel* payment = OrderDetailsUi::label(PaymentMethodResolver::label(o.paymentView()), content,
                                            12, QFont::Medium, "chip");
    payment->setObjectName(QStringLiteral("detailsPaymentMethod"));
    payment->setContentsMargins(8, 2, 8, 2);
    column->addLayout(detailsRow(type, payment));
    column->addWidget(OrderDetailsUi::divider(content));

    if (view.conditions.isSubscription && view.subscription) {
        column->addWidget(detailsKeyValue(QStringLiteral("subscription_date"), QStringLiteral(":"),
                                          detailsDayText(view.subscription->startAt) +
                                              QStringLiteral(" - ") +
                                              detailsDayText(view.subscription->endAt),
                                          "detailsSubscriptionDate", content));
        column->addWidget(
            detailsKeyValue(QStringLiteral("subscription_type"), QStringLiteral(":"),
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
    dot->setProperty("dot", colour == OrderStatusDot::red      ? QStringLiteral("red")
                            : colour == OrderStatusDot::yellow ? QStringLiteral("yellow")
                                                               : QStringLiteral("green"));
    dot->setFixedSize(10, 10);
    statusRow->addWidget(dot);
    QLabel* statusText =
        OrderDetailsUi::label(OrderDetailsRules::statusText(o), status, 14, QFont::Medium);
    statusText->setObjectName(QStringLiteral("detailsStatus"));
    statusRow->addWidget(statusText);
    column->addLayout(
        detailsRow(detailsKeyValue(QStringLiteral("item"), QStringLiteral(":"),
                                   QString::number(view.lines.size()), "detailsItemCount", content),
                   status));
    column->addWidget(OrderDetailsUi::divider(content));

    if (o.cutlery) {
        QLabel* answer = OrderDetailsUi::label(detailsText(*o.cutlery ? "yes" : "no"), content, 14,
                                               QFont::Medium);
        answer->setObjectName(QStringLiteral("detailsCutlery"));
        column->addLayout(detailsRow(
            OrderDetailsUi::label(detailsText("cutlery") + QStringLiteral(": "), content, 14),
            answer));
        column->addWidget(OrderDetailsUi::divider(content));
    }
    if (o.unavailableItemNote) {
        column->addWidget(detailsKeyValue(
            QStringLiteral("if_item_is_not_available"), QStringLiteral(": "),
            Messages::text(*o.unavailableItemNote), "detailsUnavailableNote", content));
        column->addWidget(OrderDetailsUi::divider(content));
    }
    if (o.deliveryInstruction) {
        column->addWidget(detailsKeyValue(
            QStringLiteral("delivery_instruction"), QStringLiteral(": "),
            Messages::text(*o.deliveryInstruction), "detailsDeliveryInstruction", content));
        column->addWidget(OrderDetailsUi::divider(content));
    }
    QWidget* card = OrderDetailsUi::sectionCard(content, {}, parent);
    card->setObjectName(QStringLiteral("detailsOrderCard"));
    return card;
}

QWidget* itemsCard(const OrderDetailsView& view, QWidget* parent) {
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (const OrderDetailsModel& line : view.lines)
        column->addWidget(new OrderProductWidget(line, content));
    const QString note = view.order.orderNote.value_or(QString());
    if (!note.isEmpty()) {
        column->addWidget(
            OrderDetailsUi::label(detailsText("additional_note"), content, 14, QFont::Medium));
        QLabel* box =
            OrderDetailsUi::label(Messages::text(note), content, 13, QFont::Normal, "flagFrame");
        box->setObjectName(QStringLiteral("detailsOrderNote"));
        box->setWordWrap(true);
        box->setContentsMargins(10, 8, 10, 8);
        column->addWidget(box);
    }
    QWidget* card = OrderDetailsUi::sectionCard(content, QStringLiteral("Itens do pedido"), parent);
    card->setObjectName(QStringLiteral("detailsItemsCard"));
    return card;
}

QWidget* customerCard(const OrderDetailsView& view, const OrderDetailsCallbacks& callbacks,
                      QWidget* parent) {
    const OrderModel& o = view.order;
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* header = new QHBoxLayout();
    header->setSpacing(0);
    header->addWidget(
        OrderDetailsUi::label(detailsText("customer_details"), content, 15, QFont::Bold));
    if (o.isGuest == true) {
        QLabel* guest = OrderDetailsUi::label(
            QStringLiteral(" (") + detailsText("guest_user") + QLatin1Char(')'), content, 15,
            QFont::Bold, "successText");
        guest->setObjectName(QStringLiteral("detailsGuest"));
        header->addWidget(guest);
    }
    header->addStretch(1);
    column->addLayout(header);

    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    // With no customer the address is empty, which shows the placeholder.
    const QString photoAddress =
        o.customer ? detailsImageAddress(detailsBaseUrls(view), &BaseUrls::customerImageUrl,
                                         o.customer->image)
                   : QString();
    auto* photo = new CustomImageWidget(photoAddress, 35, 35, BoxFit::cover, {}, content);
    photo->setObjectName(QStringLiteral("detailsCustomerPhoto"));
    detailsRoundClip(photo, 35, 17.5);
    row->addWidget(photo, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    if (!o.deliveryAddress) {
        QLabel* walking =
            OrderDetailsUi::label(detailsText("walking_customer"), content, 14, QFont::Medium);
        walking->setObjectName(QStringLiteral("detailsWalkingCustomer"));
        texts->addWidget(walking);
    } else {
        const DeliveryAddress& a = *o.deliveryAddress;
        auto* name = new ElidedLabel(a.contactPersonName.value_or(QString()), 1, content);
        name->setObjectName(QStringLiteral("detailsContactName"));
        name->setProperty("themeRole", QStringLiteral("bodyText"));
        QFont nameFont = name->font();
        nameFont.setPixelSize(14);
        nameFont.setWeight(QFont::Medium);
        name->setFont(nameFont);
        texts->addWidget(name);
        auto* address = new ElidedLabel(a.address.value_or(QString()), 1, content);
        address->setObjectName(QStringLiteral("detailsAddress"));
        address->setProperty("themeRole", QStringLiteral("bodyText"));
        QFont addressFont = address->font();
        addressFont.setPixelSize(13);
        address->setFont(addressFont);
        texts->addWidget(address);
        const QString details = OrderDetailsRules::addressDetails(a);
        if (!details.isEmpty()) {
            QLabel* more = OrderDetailsUi::label(details, content, 12, QFont::Normal, "hint");
            more->setObjectName(QStringLiteral("detailsAddressDetails"));
            more->setWordWrap(true);
            texts->addWidget(more);
        }
    }
    row->addLayout(texts, 1);

    if (o.orderType == QLatin1String("take_away") &&
        detailsOneOf(o.orderStatus, {"pending", "confirmed", "processing"})) {
        QPushButton* directions =
            OrderDetailsUi::iconTextButton(MaterialIcons::directions, detailsText("direction"),
                                           "outlinedButton", "primaryText", content);
        directions->setObjectName(QStringLiteral("detailsDirections"));
        const std::function<void()> onDirections = callbacks.directions;
        QObject::connect(directions, &QPushButton::clicked, directions, [onDirections] {
            if (onDirections) onDirections();
        });
        row->addWidget(directions, 0, Qt::AlignVCenter);
    }
    if (!detailsChatClosed(o.orderStatus) && o.customer && o.customer->id)
        row->addWidget(
            detailsChatButton("detailsChatCustomer", callbacks.chatWithCustomer, content), 0,
            Qt::AlignVCenter);
    column->addLayout(row);
    QWidget* card = OrderDetailsUi::sectionCard(content, {}, parent);
    card->setObjectName(QStringLiteral("detailsCustomerCard"));
    return card;
}

QWidget* deliveryManCard(const OrderDetailsView& view, const OrderDetailsCallbacks& callbacks,
                         QWidget* parent) {
    const OrderDetailsConditions& c = view.conditions;
    if (!c.showCourier && !c.showProof) return nullptr;
    const OrderModel& o = view.order;
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    if (!o.deliveryMan) {
        if (c.selfDelivery && c.courierAssignable) {
            column->addWidget(
                OrderDetailsUi::label(detailsText("delivery_man_info"), content, 15, QFont::Bold));
            auto* tile = new QPushButton(content);
            tile->setObjectName(QStringLiteral("detailsAssignDeliveryMan"));
            tile->setProperty("themeRole", QStringLiteral("outlinedButton"));
            tile->setCursor(Qt::PointingHandCursor);
            tile->setFixedHeight(90);
            tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            auto* inside = new QVBoxLayout(tile);
            QLabel* plus = OrderDetailsUi::icon(MaterialIcons::add, tile, 28, "accentIcon");
            plus->setAttribute(Qt::WA_TransparentForMouseEvents);
            QLabel* text = OrderDetailsUi::label(detailsText("assign_delivery_man"), tile, 14,
                                                 QFont::Medium, "primaryText");
            text->setAttribute(Qt::WA_TransparentForMouseEvents);
            inside->addWidget(plus, 0, Qt::AlignHCenter);
            inside->addWidget(text, 0, Qt::AlignHCenter);
            const std::function<void()> onAssign = callbacks.assignDeliveryMan;
            QObject::connect(tile, &QPushButton::clicked, tile, [onAssign] {
                if (onAssign) onAssign();
            });
            column->addWidget(tile);
        }
    } else {
        const DeliveryMan& man = *o.deliveryMan;
        auto* header = new QHBoxLayout();
        header->addWidget(
            OrderDetailsUi::label(detailsText("delivery_man_info"), content, 15, QFont::Bold));
        header->addStretch(1);
        if (c.courierAssignable) {
            auto* change = new QPushButton(detailsText("change"), content);
            change->setObjectName(QStringLiteral("detailsChangeDeliveryMan"));
            change->setProperty("themeRole", QStringLiteral("textButton"));
            change->setCursor(Qt::PointingHandCursor);
            const std::function<void()> onAssign = callbacks.assignDeliveryMan;
            QObject::connect(change, &QPushButton::clicked, change, [onAssign] {
                if (onAssign) onAssign();
            });
            header->addWidget(change);
        }
        column->addLayout(header);

        auto* box = new QWidget(content);
        box->setObjectName(QStringLiteral("detailsDeliveryManBox"));
        box->setProperty("themeRole", QStringLiteral("tintedBox"));
        box->setAttribute(Qt::WA_StyledBackground, true);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(10);
        auto* photo = new CustomImageWidget(
            detailsImageAddress(detailsBaseUrls(view), &BaseUrls::deliveryManImageUrl, man.image),
            65, 65, BoxFit::cover, {}, box);
        photo->setObjectName(QStringLiteral("detailsDeliveryManPhoto"));
        detailsRoundClip(photo, 65, 32.5);
        row->addWidget(photo);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        auto* name = new ElidedLabel(
            man.fName.value_or(QString()) + QLatin1Char(' ') + man.lName.value_or(QString()), 1,
            box);
        name->setObjectName(QStringLiteral("detailsDeliveryManName"));
        name->setProperty("themeRole", QStringLiteral("bodyText"));
        QFont nameFont = name->font();
        nameFont.setPixelSize(15);
        nameFont.setWeight(QFont::Medium);
        name->setFont(nameFont);
        texts->addWidget(name);
        auto* email = new ElidedLabel(man.email.value_or(QString()), 1, box);
        email->setObjectName(QStringLiteral("detailsDeliveryManEmail"));
        email->setProperty("themeRole", QStringLiteral("hint"));
        texts->addWidget(email);
        row->addLayout(texts, 1);
        if (!detailsChatClosed(o.orderStatus)) {
            // The phone picture is not among the assets: the phone icon stands in its 30 × 30.
            auto* phone = new QToolButton(box);
            phone->setObjectName(QStringLiteral("detailsCallDeliveryMan"));
            phone->setText(MaterialIcons::phone);
            phone->setFont(AppFonts::iconFont(24));
            phone->setProperty("themeRole", QStringLiteral("primaryIconButton"));
            phone->setFixedSize(30, 30);
            phone->setCursor(Qt::PointingHandCursor);
            const std::function<void()> onCall = callbacks.callDeliveryMan;
            QObject::connect(phone, &QToolButton::clicked, phone, [onCall] {
                if (onCall) onCall();
            });
            row->addWidget(phone);
            row->addWidget(
                detailsChatButton("detailsChatDeliveryMan", callbacks.chatWithDeliveryMan, box));
        }
        column->addWidget(box);
    }

    if (c.showCourier && c.showProof) column->addSpacing(12);
    if (c.showProof && o.orderProof) {
        column->addWidget(
            OrderDetailsUi::label(detailsText("order_proof"), content, 15, QFont::Bold));
        const int perRow = OrderDetailsRules::proofPhotosPerRow(view.windowWidth);
        auto* grid = new DetailsProofGrid(perRow, content);
        grid->setObjectName(QStringLiteral("detailsProofGrid"));
        grid->setProperty("photosPerRow", perRow);
        for (const QString& name : *o.orderProof) {
            const QString address =
                detailsImageAddress(detailsBaseUrls(view), &BaseUrls::orderAttachmentUrl, name);
            // Each cell 1.5 times as wide as high, the photo 100 × 100 in it.
            auto* cell = new QPushButton(grid);
            cell->setObjectName(QStringLiteral("detailsProofPhoto"));
            cell->setProperty("themeRole", QStringLiteral("sheetEntry"));
            cell->setCursor(Qt::PointingHandCursor);
            auto* inside = new QHBoxLayout(cell);
            inside->setContentsMargins(0, 0, 0, 0);
            // 100 × 100, smaller only where the cell is.
            auto* photo =
                new CustomImageWidget(address, std::nullopt, std::nullopt, BoxFit::cover, {}, cell);
            photo->setMaximumSize(100, 100);
            photo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            photo->setAttribute(Qt::WA_TransparentForMouseEvents);
            inside->addWidget(photo, 0, Qt::AlignCenter);
            const std::function<void(QString)> onOpen = callbacks.openImage;
            QObject::connect(cell, &QPushButton::clicked, cell, [onOpen, address] {
                if (onOpen) onOpen(address);
            });
            grid->addCell(cell);
        }
        column->addWidget(grid);
    }
    QWidget* card = OrderDetailsUi::sectionCard(content, {}, parent);
    card->setObjectName(QStringLiteral("detailsDeliveryManCard"));
    return card;
}

QWidget* paymentCard(const OrderDetailsView& view, QWidget* parent) {
    const OrderMoneySummary& m = view.money;
    const OrderModel& o = view.order;
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const auto money = [](double amount, const QString& sign = {}) {
        return sign + PriceConverter::convertPrice(amount);
    };
    const auto addRow = [&](const QString& key, const QString& text, const QString& amount) {
        QLabel* left = OrderDetailsUi::label(text, content, 14);
        QLabel* right = OrderDetailsUi::label(amount, content, 14, QFont::Medium);
        right->setObjectName(QStringLiteral("detailsMoney_") + key);
        column->addLayout(detailsRow(left, right));
    };
    const QString plus = QStringLiteral("(+) ");
    const QString minus = QStringLiteral("(-) ");
    addRow(QStringLiteral("item_price"), detailsText("item_price"), money(m.itemsPrice));
    addRow(QStringLiteral("addons"), detailsText("addons"), money(m.addOnsPrice, plus));
    column->addWidget(OrderDetailsUi::divider(content));
    addRow(
        QStringLiteral("subtotal"),
        detailsText("subtotal") +
            (m.taxIncluded ? QStringLiteral(" (") + detailsText("tax_included") + QLatin1Char(')')
                           : QString()),
        money(m.subtotal));
    addRow(QStringLiteral("discount"), detailsText("discount"), money(m.restaurantDiscount, minus));
    if (m.couponDiscount > 0)
        addRow(QStringLiteral("coupon_discount"), detailsText("coupon_discount"),
               money(m.couponDiscount, minus));
    if (m.referralDiscount > 0)
        addRow(QStringLiteral("referral_discount"), detailsText("referral_discount"),
               money(m.referralDiscount, minus));
    if (!m.taxIncluded)
        addRow(QStringLiteral("vat_tax"), detailsText("vat_tax"), money(m.tax, plus));
    addRow(QStringLiteral("delivery_man_tips"), detailsText("delivery_man_tips"),
           money(m.deliveryManTips, plus));
    if (m.extraPackaging > 0)
        addRow(QStringLiteral("extra_packaging"), detailsText("extra_packaging"),
               money(m.extraPackaging, plus));
    if (m.additionalCharge > 0)
        addRow(QStringLiteral("additional_charge"),
               view.config ? view.config->additionalChargeName.value_or(QString()) : QString(),
               money(m.additionalCharge, plus));
    addRow(QStringLiteral("delivery_fee"), detailsText("delivery_fee"), money(m.deliveryFee, plus));
    column->addWidget(OrderDetailsUi::divider(content));

    const auto totalRow = [&](QWidget* owner, QVBoxLayout* into) {
        QLabel* left = OrderDetailsUi::label(detailsText("total_amount"), owner, 17, QFont::Bold,
                                             "primaryText");
        QLabel* right =
            OrderDetailsUi::label(money(m.total), owner, 17, QFont::Bold, "primaryText");
        right->setObjectName(QStringLiteral("detailsTotal"));
        into->addLayout(detailsRow(left, right));
    };
    if (o.paymentMethod == QLatin1String("partial_payment")) {
        auto* box = new QFrame(content);
        box->setObjectName(QStringLiteral("detailsPartialPayment"));
        box->setProperty("themeRole", QStringLiteral("dashedFrame"));
        auto* inside = new QVBoxLayout(box);
        inside->setContentsMargins(12, 10, 12, 10);
        inside->setSpacing(8);
        totalRow(box, inside);
        const QList<Payments> payments = o.payments.value_or(QList<Payments>());
        const Payments first = payments.size() > 0 ? payments[0] : Payments{};
        const Payments second = payments.size() > 1 ? payments[1] : Payments{};
        QLabel* walletAmount =
            OrderDetailsUi::label(money(first.amount.value_or(0)), box, 14, QFont::Medium);
        walletAmount->setObjectName(QStringLiteral("detailsPaidByWallet"));
        inside->addLayout(detailsRow(OrderDetailsUi::label(detailsText("paid_by_wallet"), box, 14),
                                     walletAmount));
        const bool paid = second.paymentStatus == QLatin1String("paid");
        QLabel* secondLabel = OrderDetailsUi::label(
            detailsText(paid ? "paid_by" : "due_amount") + QStringLiteral(" (") +
                Messages::text(second.paymentMethod.value_or(QString())) + QLatin1Char(')'),
            box, 14);
        secondLabel->setObjectName(QStringLiteral("detailsSecondPaymentLabel"));
        QLabel* secondAmount =
            OrderDetailsUi::label(money(second.amount.value_or(0)), box, 14, QFont::Medium);
        secondAmount->setObjectName(QStringLiteral("detailsSecondPayment"));
        inside->addLayout(detailsRow(secondLabel, secondAmount));
        column->addWidget(box);
    } else {
        totalRow(content, column);
    }
    QWidget* card = OrderDetailsUi::sectionCard(content, QStringLiteral("Pagamento"), parent);
    card->setObjectName(QStringLiteral("detailsPaymentCard"));
    return card;
}

}  // namespace OrderDetailsSections
