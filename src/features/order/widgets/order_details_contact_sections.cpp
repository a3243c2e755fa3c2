/*
 * Builds the customer card and the delivery man card of the order details from a view of the
 * order, keeping no state of its own. Each public function fills a column from top to bottom and
 * wraps it with sectionCard(); the helpers in the anonymous namespace append one block each to the
 * delivery man's column. Clicks only forward to the callbacks handed in, which are copied into the
 * handlers. The helpers for the delivery man's box and the proof photos rely on deliveryManCard()
 * having checked that their data is present.
 */
#include "features/order/widgets/order_details_sections.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/widgets/custom_image_widget.h"
#include "features/order/widgets/order_details_section_parts.h"
#include "features/order/widgets/order_details_ui.h"
#include "features/order/widgets/order_proof_grid_widget.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/messages.h"

// The blocks about the people of an order: its customer, and its delivery man with the proof of
// the delivery.

namespace {

// With no delivery man yet and the restaurant's own delivery: the tile that assigns one.
void addAssignTile(QVBoxLayout* column, QWidget* content, const OrderDetailsCallbacks& callbacks) {
    column->addWidget(OrderDetailsUi::label(OrderDetailsParts::text("delivery_man_info"), content,
                                            15, QFont::Bold));
    auto* tile = new QPushButton(content);
    tile->setObjectName(QStringLiteral("detailsAssignDeliveryMan"));
    tile->setProperty("themeRole", QStringLiteral("outlinedButton"));
    tile->setCursor(Qt::PointingHandCursor);
    // A push button's size hint counts its own text and icon, not a layout placed inside it, so
    // the height has to be given for the plus and the label to fit.
    tile->setFixedHeight(90);
    tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* inside = new QVBoxLayout(tile);
    QLabel* plus = OrderDetailsUi::icon(MaterialIcons::add, tile, 28, "accentIcon");
    // Mouse events pass through the icon to the button beneath, so the whole tile reacts as one;
    // the label below needs the same.
    plus->setAttribute(Qt::WA_TransparentForMouseEvents);
    QLabel* text = OrderDetailsUi::label(OrderDetailsParts::text("assign_delivery_man"), tile, 14,
                                         QFont::Medium, "primaryText");
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    inside->addWidget(plus, 0, Qt::AlignHCenter);
    inside->addWidget(text, 0, Qt::AlignHCenter);
    // The handler keeps its own copy because callbacks is only a reference and may be gone by the
    // time of the click. An unset callback makes the click do nothing.
    const std::function<void()> onAssign = callbacks.assignDeliveryMan;
    QObject::connect(tile, &QPushButton::clicked, tile, [onAssign] {
        if (onAssign) onAssign();
    });
    column->addWidget(tile);
}

// "Entregador" and, while the order can still take another, "Alterar".
void addDeliveryManHeader(QVBoxLayout* column, QWidget* content, const OrderDetailsConditions& c,
                          const OrderDetailsCallbacks& callbacks) {
    auto* header = new QHBoxLayout();
    header->addWidget(OrderDetailsUi::label(OrderDetailsParts::text("delivery_man_info"), content,
                                            15, QFont::Bold));
    // The stretch pushes the change button, when there is one, to the far end of the header.
    header->addStretch(1);
    // Once the order can no longer be reassigned only the heading remains.
    if (c.courierAssignable) {
        auto* change = new QPushButton(OrderDetailsParts::text("change"), content);
        change->setObjectName(QStringLiteral("detailsChangeDeliveryMan"));
        change->setProperty("themeRole", QStringLiteral("textButton"));
        change->setCursor(Qt::PointingHandCursor);
        // The same callback as the assign tile: choosing the first delivery man and replacing him
        // are one action for the receiver.
        const std::function<void()> onAssign = callbacks.assignDeliveryMan;
        QObject::connect(change, &QPushButton::clicked, change, [onAssign] {
            if (onAssign) onAssign();
        });
        header->addWidget(change);
    }
    column->addLayout(header);
}

// The delivery man's photo, name and e-mail, with the call and the chat while the order runs.
void addDeliveryManBox(QVBoxLayout* column, QWidget* content, const OrderDetailsView& view,
                       const OrderDetailsCallbacks& callbacks) {
    const OrderModel& o = view.order;
    // Requires a delivery man on the order: the optional is dereferenced without a check, which
    // deliveryManCard() makes before calling.
    const DeliveryMan& man = *o.deliveryMan;
    auto* box = new QWidget(content);
    box->setObjectName(QStringLiteral("detailsDeliveryManBox"));
    box->setProperty("themeRole", QStringLiteral("tintedBox"));
    // Lets the style paint the background of this plain widget, so that the themeRole set above
    // can show.
    box->setAttribute(Qt::WA_StyledBackground, true);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    // The member pointer picks which base address the image name is resolved against; the customer
    // photo and the proof photos use the same helper with their own members.
    auto* photo = new CustomImageWidget(
        OrderDetailsParts::imageAddress(OrderDetailsParts::baseUrls(view),
                                        &BaseUrls::deliveryManImageUrl, man.image),
        65, 65, BoxFit::cover, {}, box);
    photo->setObjectName(QStringLiteral("detailsDeliveryManPhoto"));
    // A radius of 32.5 is half of 65, which clips the square photo to a circle. The two values
    // must change together.
    OrderDetailsParts::roundClip(photo, 65, 32.5);
    row->addWidget(photo);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    // A missing first or last name counts as empty text, so the line is built whichever parts are
    // present.
    texts->addWidget(OrderDetailsParts::elidedLine(
        man.fName.value_or(QString()) + QLatin1Char(' ') + man.lName.value_or(QString()),
        "detailsDeliveryManName", "bodyText", box, 15, QFont::Medium));
    texts->addWidget(OrderDetailsParts::elidedLine(man.email.value_or(QString()),
                                                   "detailsDeliveryManEmail", "hint", box));
    row->addLayout(texts, 1);
    // Call and chat share one condition: when the order's status closes the chat, the phone button
    // goes too and the box shows only the photo and the texts.
    if (!OrderDetailsParts::chatClosed(o.orderStatus)) {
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
        row->addWidget(OrderDetailsParts::chatButton("detailsChatDeliveryMan",
                                                     callbacks.chatWithDeliveryMan, box));
    }
    column->addWidget(box);
}

void addProofPhotos(QVBoxLayout* column, QWidget* content, const OrderDetailsView& view,
                    const OrderDetailsCallbacks& callbacks) {
    // Requires orderProof to be set, as the loop below dereferences it; the caller tests it first.
    // A list that is set but empty gives the heading with no cells.
    const OrderModel& o = view.order;
    column->addWidget(
        OrderDetailsUi::label(OrderDetailsParts::text("order_proof"), content, 15, QFont::Bold));
    // Worked out once from the window width in the view, so another width takes effect only when
    // the card is built again. The count is also kept as a property on the grid.
    const int perRow = OrderDetailsRules::proofPhotosPerRow(view.windowWidth);
    auto* grid = new OrderProofGridWidget(perRow, content);
    grid->setObjectName(QStringLiteral("detailsProofGrid"));
    grid->setProperty("photosPerRow", perRow);
    // One cell per entry in list order; a name that appears twice gets two cells.
    for (const QString& name : *o.orderProof) {
        const QString address = OrderDetailsParts::imageAddress(
            OrderDetailsParts::baseUrls(view), &BaseUrls::orderAttachmentUrl, name);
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
        // Without this the photo, which covers much of the cell, could take mouse events meant for
        // the button around it.
        photo->setAttribute(Qt::WA_TransparentForMouseEvents);
        inside->addWidget(photo, 0, Qt::AlignCenter);
        const std::function<void(QString)> onOpen = callbacks.openImage;
        // The handler holds the full image address, not the bare file name, so the receiver can
        // open it without knowing the base address.
        QObject::connect(cell, &QPushButton::clicked, cell, [onOpen, address] {
            if (onOpen) onOpen(address);
        });
        grid->addCell(cell);
    }
    column->addWidget(grid);
}

}  // namespace

namespace OrderDetailsSections {

// Lays out a header, then one row with the photo, the contact texts and the buttons that apply.
// Unlike deliveryManCard() it returns a card in each case, filling in for a missing customer or
// address.
QWidget* customerCard(const OrderDetailsView& view, const OrderDetailsCallbacks& callbacks,
                      QWidget* parent) {
    const OrderModel& o = view.order;
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* header = new QHBoxLayout();
    header->setSpacing(0);
    header->addWidget(OrderDetailsUi::label(OrderDetailsParts::text("customer_details"), content,
                                            15, QFont::Bold));
    // Only an explicit true adds the guest mark. The header's spacing is 0, so the space in front
    // of the bracket is what separates the mark from the title.
    if (o.isGuest == true) {
        QLabel* guest = OrderDetailsUi::label(
            QStringLiteral(" (") + OrderDetailsParts::text("guest_user") + QLatin1Char(')'),
            content, 15, QFont::Bold, "successText");
        guest->setObjectName(QStringLiteral("detailsGuest"));
        header->addWidget(guest);
    }
    header->addStretch(1);
    column->addLayout(header);

    auto* row = new QHBoxLayout();
    row->setSpacing(10);
    // With no customer the address is empty, which shows the placeholder.
    const QString photoAddress =
        o.customer ? OrderDetailsParts::imageAddress(OrderDetailsParts::baseUrls(view),
                                                     &BaseUrls::customerImageUrl, o.customer->image)
                   : QString();
    auto* photo = new CustomImageWidget(photoAddress, 35, 35, BoxFit::cover, {}, content);
    photo->setObjectName(QStringLiteral("detailsCustomerPhoto"));
    // Half of 35, so the photo becomes a circle.
    OrderDetailsParts::roundClip(photo, 35, 17.5);
    row->addWidget(photo, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    // The address alone decides this branch: an order without one is labelled as a walking
    // customer even if a customer record exists. With one, the name shown is the address's contact
    // person, who need not be the account holder.
    if (!o.deliveryAddress) {
        QLabel* walking = OrderDetailsUi::label(OrderDetailsParts::text("walking_customer"),
                                                content, 14, QFont::Medium);
        walking->setObjectName(QStringLiteral("detailsWalkingCustomer"));
        texts->addWidget(walking);
    } else {
        const DeliveryAddress& a = *o.deliveryAddress;
        texts->addWidget(OrderDetailsParts::elidedLine(a.contactPersonName.value_or(QString()),
                                                       "detailsContactName", "bodyText", content,
                                                       14, QFont::Medium));
        texts->addWidget(OrderDetailsParts::elidedLine(a.address.value_or(QString()),
                                                       "detailsAddress", "bodyText", content, 13));
        // An address without further details gets no third line, instead of an empty one that
        // would still take up height.
        const QString details = OrderDetailsRules::addressDetails(a);
        if (!details.isEmpty()) {
            QLabel* more = OrderDetailsUi::label(details, content, 12, QFont::Normal, "hint");
            more->setObjectName(QStringLiteral("detailsAddressDetails"));
            more->setWordWrap(true);
            texts->addWidget(more);
        }
    }
    // The texts take the spare width, which keeps the buttons after them at the far end of the
    // row.
    row->addLayout(texts, 1);

    // Directions appear only for take-away orders in the three listed early states. A take-away
    // order at handover has no button, and neither has a pending order of another type.
    if (o.orderType == OrderType::takeAway &&
        isOneOf(o.orderStatus,
                {OrderStatus::pending, OrderStatus::confirmed, OrderStatus::processing})) {
        QPushButton* directions = OrderDetailsUi::iconTextButton(
            MaterialIcons::directions, OrderDetailsParts::text("direction"), "outlinedButton",
            "primaryText", content);
        directions->setObjectName(QStringLiteral("detailsDirections"));
        const std::function<void()> onDirections = callbacks.directions;
        QObject::connect(directions, &QPushButton::clicked, directions, [onDirections] {
            if (onDirections) onDirections();
        });
        row->addWidget(directions, 0, Qt::AlignVCenter);
    }
    // Besides an open chat this needs a customer record with an id, so an order without a
    // customer, or one whose customer has no id, gets no chat button.
    if (!OrderDetailsParts::chatClosed(o.orderStatus) && o.customer && o.customer->id)
        row->addWidget(OrderDetailsParts::chatButton("detailsChatCustomer",
                                                     callbacks.chatWithCustomer, content),
                       0, Qt::AlignVCenter);
    column->addLayout(row);
    QWidget* card = OrderDetailsUi::sectionCard(content, {}, parent);
    card->setObjectName(QStringLiteral("detailsCustomerCard"));
    return card;
}

// Returns null when neither the delivery man nor the proof is to be shown, so the caller must test
// the result before adding it to a layout.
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
        // Assigning is offered only if the restaurant delivers with its own people and the order
        // can still take a delivery man; either condition alone is not enough.
        if (c.selfDelivery && c.courierAssignable) addAssignTile(column, content, callbacks);
    } else {
        // Reached only with a delivery man present, which addDeliveryManBox() depends on.
        addDeliveryManHeader(column, content, c, callbacks);
        addDeliveryManBox(column, content, view, callbacks);
    }

    // Extra room between the two blocks, left out when the card holds just one of them.
    if (c.showCourier && c.showProof) column->addSpacing(12);
    // The display condition does not guarantee that the list exists, so it is tested as well
    // before addProofPhotos() dereferences it.
    if (c.showProof && o.orderProof) addProofPhotos(column, content, view, callbacks);
    QWidget* card = OrderDetailsUi::sectionCard(content, {}, parent);
    card->setObjectName(QStringLiteral("detailsDeliveryManCard"));
    return card;
}

}  // namespace OrderDetailsSections
