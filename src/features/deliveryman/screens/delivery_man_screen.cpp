/*
 * Shows the couriers as cards, in a list or a grid, with a floating button that opens the form for
 * a new one. The controller holds the data: load() asks it for the list, and each change it
 * reports runs rebuild(), which replaces the whole content with a spinner, an empty notice or the
 * cards. Taps on a card navigate with its record or ask before deleting.
 */
#include "features/deliveryman/screens/delivery_man_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/confirmation_dialog_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/entity_card_list.h"
#include "common/widgets/entity_grid_view.h"
#include "common/widgets/list_grid_toggle.h"
#include "features/deliveryman/controllers/delivery_man_controller.h"
#include "features/deliveryman/helpers/delivery_man_image.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

// The id in the key tells the cards apart; records without one share the key ending in 0. The
// picture's border carries the online state.
EntityCardRow courierCardRow(const DeliveryManModel& man) {
    EntityCardRow row;
    row.key = QStringLiteral("deliveryManCard_") + QString::number(man.id.value_or(0));
    row.title = man.fullName();
    row.picture = DeliveryManImage::address(man.image);
    row.pictureSize = QSize(50, 50);
    row.roundTile = true;
    row.pictureBorderRole =
        man.isOnline() ? QStringLiteral("successText") : QStringLiteral("error");
    return row;
}

QWidget* courierListSpinner(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    auto* spinner = new CircularProgressWidget(holder);
    spinner->setObjectName(QStringLiteral("deliveryManListLoader"));
    column->addStretch(1);
    column->addWidget(spinner, 0, Qt::AlignCenter);
    column->addStretch(1);
    return holder;
}

QWidget* courierListEmpty(QWidget* parent) {
    auto* label = new QLabel(Messages::text(QStringLiteral("no_delivery_man_found")), parent);
    label->setObjectName(QStringLiteral("noDeliveryManFound"));
    label->setProperty("themeRole", QStringLiteral("bodyText"));
    label->setFont(robotoMedium(15));
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

DeliveryManScreen::DeliveryManScreen(DeliveryManScreenDeps deps, QWidget* parent)
    : QWidget(parent), _controller(*deps.controller) {
    setObjectName(QStringLiteral("deliveryManScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    _toggle = new ListGridToggle(_isGrid, [this](bool grid) { setGrid(grid); });
    _toggle->setObjectName(QStringLiteral("deliveryManListGridToggle"));
    page->addWidget(new CustomAppBarWidget(Messages::text(QStringLiteral("delivery_man")), true, {},
                                           _toggle, this));
    _body = new QVBoxLayout;
    _body->setContentsMargins(0, 0, 0, 0);
    page->addLayout(_body, 1);

    // Belongs to no layout: it floats over the content, is placed by resizeEvent() and must be
    // raised whenever new content is added.
    _add = new QPushButton(MaterialIcons::addCircleOutline, this);
    _add->setObjectName(QStringLiteral("addDeliveryManButton"));
    _add->setProperty("themeRole", QStringLiteral("fabButton"));
    _add->setFont(AppFonts::iconFont(26));
    _add->setFixedSize(56, 56);
    _add->setCursor(Qt::PointingHandCursor);
    connect(_add, &QPushButton::clicked, this,
            [] { Navigation::toNamed(RouteHelper::getAddDeliveryManRoute()); });

    // The order counts: connect first so the answer is heard, draw what the controller holds now,
    // then ask for a fresh list.
    connect(&_controller, &Controller::changed, this, [this] { rebuild(); });
    rebuild();
    load();
}

DeliveryManScreen::~DeliveryManScreen() = default;

void DeliveryManScreen::load() {
    runDetached(_controller.getDeliveryManList(), QStringLiteral("lista de entregadores"));
}

void DeliveryManScreen::setGrid(bool isGrid) {
    // Set before the early return, so the switch shows the requested mode even when the screen is
    // already in it.
    _toggle->setGrid(isGrid);
    if (_isGrid == isGrid) return;
    _isGrid = isGrid;
    // The switch builds the screen anew, and a new build asks for the list again.
    rebuild();
    load();
}

void DeliveryManScreen::rebuild() {
    // A change may be reported while one of the old cards is still handling its click, so the old
    // content is deleted later, from the event loop. Hiding it now keeps it from sharing the space
    // with its replacement until then.
    if (_shown) {
        _shown->hide();
        _shown->deleteLater();
    }
    _shown = nullptr;
    // Stays null while the spinner or the empty notice is showing.
    _cards = nullptr;
    // No value means the list has not been loaded yet, which is different from a loaded list with
    // nobody in it.
    const std::optional<QList<DeliveryManModel>>& all = _controller.deliveryManList();
    if (!all) {
        _shown = courierListSpinner(this);
    } else if (all->isEmpty()) {
        _shown = courierListEmpty(this);
    } else {
        QList<EntityCardRow> rows;
        // Filled in the same pass as the rows, so the same index in both lists means the same
        // courier.
        QList<EntityCardCommands> commands;
        rows.reserve(all->size());
        commands.reserve(all->size());
        for (const DeliveryManModel& man : *all) {
            rows.append(courierCardRow(man));
            EntityCardCommands card;
            const qint64 id = man.id.value_or(0);
            // The routes carry the whole record; built on the tap, not for every card.
            card.onTap = [man] {
                // The record was captured by value, so the tap still works after the controller
                // has replaced its list.
                Navigation::toNamed(RouteHelper::getDeliveryManDetailsRoute(man));
            };
            card.onEdit = [man] { Navigation::toNamed(RouteHelper::getAddDeliveryManRoute(man)); };
            card.onDelete = [this, id] { confirmDelete(id); };
            commands.append(std::move(card));
        }
        EntityGridView::Options options;
        options.isGrid = _isGrid;
        options.listSpacing = 10;
        // The wide bottom margin lets the last card scroll clear of the floating button, which
        // reaches 56 + 24 = 80 pixels up from the bottom edge and so leaves 10 free.
        options.margins = QMargins(16, 12, 16, 90);
        _cards = newEntityCardList(std::move(rows), std::move(commands), options, this);
        _cards->setObjectName(QStringLiteral("deliveryManCards"));
        _shown = _cards;
    }
    _body->addWidget(_shown, 1);
    // A child created after its parent is on screen starts hidden.
    _shown->show();
    // New siblings are stacked on top, so without this the fresh content would cover the button
    // and take its clicks.
    _add->raise();
}

void DeliveryManScreen::confirmDelete(qint64 id) {
    ConfirmationDialogWidget::Options o;
    o.icon = QStringLiteral("assets/image/warning.png");
    o.description = Messages::text(QStringLiteral("are_you_sure_want_to_delete_this_delivery_man"));
    DeliveryManController* controller = &_controller;
    // Captures the controller and the id, not the screen, which may be gone when the user answers.
    // The card is not removed here; it goes when the controller reports a change and rebuild()
    // finds the list without it.
    o.onYes = [controller, id] {
        runDetached(controller->deleteDeliveryMan(id), QStringLiteral("excluir entregador"));
    };
    ConfirmationDialogWidget::open(std::move(o),
                                   QStringLiteral("confirmar exclusão de entregador"));
}

void DeliveryManScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the button 24 pixels from the right and bottom edges: at 400 by 800 its corner lands
    // at 320, 720.
    _add->move(width() - _add->width() - 24, height() - _add->height() - 24);
    _add->raise();
}
