/*
 * Shows a single order together with the actions on it. The constructor builds a fixed frame, and
 * rebuild() fills it from the controllers' current state. open() and tick() ask the order
 * controller to fetch, its change reaches rebuild() through the follower, and rebuild() picks the
 * waiting page, the order column or the failure page. The refresh starts through
 * startApiCalling(), which reads the pause flags, so pausing means setting a flag as well as
 * stopping the timer. Coroutines that touch the screen after a wait check a QPointer first, since
 * the screen may have closed.
 */
#include "features/order/screens/order_details_screen.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "common/widgets/custom_button_widget.h"
#include "features/chat/domain/models/conversation_model.h"
#include "features/chat/domain/models/notification_body_model.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/delivery_order_editor.h"
#include "features/order/helpers/order_details_rules.h"
#include "features/order/helpers/order_printing.h"
#include "features/order/widgets/available_delivery_man_bottom_sheet_widget.h"
#include "features/order/widgets/cancellation_dialogue_widget.h"
#include "features/order/widgets/order_details_action_area.h"
#include "features/order/widgets/order_details_sections.h"
#include "features/order/widgets/order_details_ui.h"
#include "features/order/widgets/zoomable_image_dialog.h"
#include "features/printer/widgets/print_destination_sheet.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/responsive_helper.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/server_config.h"
#include "interface/table_floor.h"
#include "platform/external_browser.h"
#include "theme/app_fonts.h"
#include "theme/material_icons.h"
#include "util/clock.h"
#include "util/debounce_timer.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/messages.h"

namespace {

// The outside page that draws the route to a delivery address.
const QString detailsMapsHost = QStringLiteral("https://www.google.com");

// The photo grid changes with the window's width class, so a resize across one rebuilds.
int detailsWidthClass(int width) {
    // The number of photos per row serves as the class, so two widths with the same count belong
    // together.
    return OrderDetailsRules::proofPhotosPerRow(width);
}

// A coordinate as it goes into the maps address: its own characters only, nothing that could
// end the parameter.
QString detailsCoordinate(const std::optional<QString>& value) {
    // A missing value gives an empty text. A latitude of " -23.55 " is trimmed and passes as
    // -23.55, while "1&mode=w" would become 1%26mode%3Dw and stay inside its parameter.
    return QString::fromLatin1(QUrl::toPercentEncoding(value.value_or(QString()).trimmed()));
}

// Whether two repaints show the same column. The estimate counts minutes, so a new minute is a
// new column.
bool sameColumn(const OrderDetailsView& a, const OrderDetailsView& b) {
    // Both time tests are needed. From 10:05:50 to 10:06:10 is 20 seconds, which divides to 0, but
    // the minute goes from 5 to 6, so the column is built again. From 10:05:10 to 11:05:10 the
    // minute is the same, but 3600 / 60 gives 60. Width classes are compared instead of widths, so
    // a small resize does not force a build.
    return a.order == b.order && a.lines == b.lines && a.subscription == b.subscription &&
           a.conditions == b.conditions && a.config == b.config &&
           a.restaurantDeliveryTime == b.restaurantDeliveryTime &&
           detailsWidthClass(a.windowWidth) == detailsWidthClass(b.windowWidth) &&
           a.now.secsTo(b.now) / 60 == 0 && a.now.time().minute() == b.now.time().minute();
}

// What stands in the body once the order cannot be had.
QLabel* unavailablePage(QWidget* parent) {
    auto* unavailable = new QLabel(QStringLiteral("Não foi possível carregar o pedido."), parent);
    unavailable->setObjectName(QStringLiteral("detailsUnavailable"));
    unavailable->setAlignment(Qt::AlignCenter);
    unavailable->setWordWrap(true);
    unavailable->setProperty("themeRole", QStringLiteral("bodyText"));
    return unavailable;
}

}  // namespace

// The order of steps matters: open() comes last because it ends in rebuild(), which uses the app
// bar, the pages and the action area. The passed order serves to select and fetch; what is
// displayed comes from the controller's selected order.
OrderDetailsScreen::OrderDetailsScreen(OrderScreenDeps deps, OrderModel order, bool isRunningOrder,
                                       std::unique_ptr<DebounceTimer> refreshTimer, QWidget* parent)
    : QWidget(parent),
      _deps(deps),
      _order(std::move(order)),
      _isRunningOrder(isRunningOrder),
      _timer(refreshTimer ? std::move(refreshTimer) : std::make_unique<QtDebounceTimer>()) {
    setObjectName(QStringLiteral("orderDetailsScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground, true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* actions = new QWidget();
    auto* actionsRow = new QHBoxLayout(actions);
    actionsRow->setContentsMargins(0, 0, 0, 0);
    actionsRow->setSpacing(8);
    _deleteButton = new QToolButton(actions);
    _deleteButton->setObjectName(QStringLiteral("detailsDeleteOrder"));
    _deleteButton->setText(MaterialIcons::bin);
    _deleteButton->setFont(AppFonts::iconFont(24));
    _deleteButton->setProperty("themeRole", QStringLiteral("destructiveIconButton"));
    _deleteButton->setToolTip(QStringLiteral("Excluir pedido"));
    _deleteButton->setCursor(Qt::PointingHandCursor);
    _editButton =
        OrderDetailsUi::iconTextButton(MaterialIcons::editNote, QStringLiteral("Editar pedido"),
                                       "textButton", "disabledText", actions);
    _editButton->setObjectName(QStringLiteral("detailsEditOrder"));
    // Without an editor the button can still become visible, but it stays disabled.
    _editButton->setEnabled(_deps.editor != nullptr);
    _editButton->setToolTip(QStringLiteral("Editar pedido"));
    actionsRow->addWidget(_deleteButton);
    actionsRow->addWidget(_editButton);
    // Both start hidden; rebuild() shows them once the order is there and its conditions allow
    // cancelling or editing.
    _deleteButton->hide();
    _editButton->hide();
    connect(_deleteButton, &QToolButton::clicked, this,
            [this] { runDetached(cancelOrder(), QStringLiteral("excluir pedido")); });
    // The screen holds the order's lines already: the editor takes them from the controller.
    connect(_editButton, &QPushButton::clicked, this, &OrderDetailsScreen::openEditor);

    _appBar = new CustomAppBarWidget(Messages::text(QStringLiteral("order_details")), true, {},
                                     actions, this);
    _appBar->setObjectName(QStringLiteral("detailsAppBar"));
    layout->addWidget(_appBar);

    _body = new QStackedWidget(this);
    _body->setObjectName(QStringLiteral("detailsBody"));
    layout->addWidget(_body, 1);

    // The order of adding fixes the page indexes, which are used as plain numbers below: 0 is this
    // waiting page, 1 the order page, 2 the failure page. A page inserted between them would shift
    // what rebuild() and showUnavailable() select.
    auto* waiting = new QWidget(_body);
    auto* waitingLayout = new QVBoxLayout(waiting);
    auto* progress = new CircularProgressWidget(waiting);
    progress->setObjectName(QStringLiteral("detailsProgress"));
    waitingLayout->addWidget(progress, 0, Qt::AlignCenter);
    _body->addWidget(waiting);

    auto* page = new QWidget(_body);
    page->setObjectName(QStringLiteral("detailsPage"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    _scroll = new QScrollArea(page);
    _scroll->setObjectName(QStringLiteral("detailsScroll"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    pageLayout->addWidget(_scroll, 1);

    // The fixed bottom: the status actions (with the delivery-photo panel) and the print button,
    // as wide as the column.
    _bottom = new QWidget(page);
    _bottom->setObjectName(QStringLiteral("detailsBottom"));
    auto* bottomCentre = new QHBoxLayout(_bottom);
    bottomCentre->setContentsMargins(10, 6, 10, 10);
    auto* bottomColumnHolder = new QWidget(_bottom);
    bottomColumnHolder->setMaximumWidth(maxContentWidth);
    auto* bottomColumn = new QVBoxLayout(bottomColumnHolder);
    bottomColumn->setContentsMargins(0, 0, 0, 0);
    bottomColumn->setSpacing(8);
    _actionArea = new OrderDetailsActionArea(_deps, bottomColumnHolder);
    _actionArea->setObjectName(QStringLiteral("detailsActionArea"));
    bottomColumn->addWidget(_actionArea);
    CustomButtonWidget::Options printOptions;
    printOptions.icon = MaterialIcons::print;
    auto* print = new CustomButtonWidget(
        Messages::text(QStringLiteral("print_invoice")),
        [this] { runDetached(printInvoice(), QStringLiteral("imprimir pedido")); }, printOptions,
        bottomColumnHolder);
    print->setObjectName(QStringLiteral("detailsPrint"));
    _printButton = print;
    bottomColumn->addWidget(print);
    bottomCentre->addWidget(bottomColumnHolder, 1);
    pageLayout->addWidget(_bottom);
    _body->addWidget(page);

    _body->addWidget(unavailablePage(_body));

    // The order and its lines come from one controller and the restaurant from the other.
    // rebuild() needs both before it can show the column, so a change in either has to repaint.
    new ControllerFollower(this, {_deps.orders, _deps.profile}, [this] { rebuild(); });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &OrderDetailsScreen::onApplicationStateChanged);

    open();
}

OrderDetailsScreen::~OrderDetailsScreen() {
    // The controller keeps the order selected; only the refresh ends with the screen.
    _timer->cancel();
}

// Starts the screen's work. The requests run detached and nothing here waits for an answer: the
// closing rebuild() shows what the controllers hold at this moment, and later changes arrive
// through the follower.
void OrderDetailsScreen::open() {
    OrderController* orders = _deps.orders;
    if (!orders) return;
    // The panel's state lives in the controller, so a panel left open earlier is closed before
    // this order is shown.
    if (orders->deliveryPhotoPanelOpen()) orders->changeDeliveryImageStatus(false);
    runDetached(orders->pickPrescriptionImage(false, true), QStringLiteral("fotos do comprovante"));
    runDetached(orders->setOrderDetails(_order), QStringLiteral("pedido do detalhe"));
    // rebuild() cannot leave the waiting page without a restaurant, so a profile that is not
    // loaded yet is requested here.
    if (_deps.profile && !_deps.profile->profileModel())
        runDetached(_deps.profile->getProfile(), QStringLiteral("perfil"));
    // The screen asks for the lines here and not in tick(), which refreshes the order alone.
    if (_order.id)
        runDetached(orders->getOrderDetails(*_order.id), QStringLiteral("itens do pedido"));
    startApiCalling();
    rebuild();
}

bool OrderDetailsScreen::isRefreshRunning() const {
    return _timer->isRunning();
}

// Nothing resets the flag, so startApiCalling() keeps returning early from here on: showing the
// screen again or bringing the program to the foreground does not resume the refresh.
void OrderDetailsScreen::showUnavailable() {
    _unavailable = true;
    stopApiCalling();
    _body->setCurrentIndex(2);
}

// The one place that starts the wait. It cancels first, so repeated calls leave a single wait that
// begins anew: called 6 seconds into a wait, it puts the next tick 10 seconds after that call.
// Because it tests all the flags, a caller can clear its own and call this without knowing whether
// another pause still holds.
void OrderDetailsScreen::startApiCalling() {
    _timer->cancel();
    if (_unavailable || _hiddenPause || _suspendedPause || _chatPause) return;
    _timer->restart(refreshIntervalMs, [this] { tick(); });
}

void OrderDetailsScreen::stopApiCalling() {
    _timer->cancel();
}

// Asks for a fresh copy of the order without waiting for it; the result comes back through the
// follower and rebuild(). With no id the timer keeps going but nothing is requested.
void OrderDetailsScreen::tick() {
    // The next wait starts now, so the period does not depend on how long the answer takes.
    startApiCalling();
    if (!_deps.orders || !_order.id) return;
    // A bare record: the controller fetches the order by id and selects it; the lines stay.
    runDetached(_deps.orders->setOrderDetails(OrderModel::withId(*_order.id)),
                QStringLiteral("atualização do pedido"));
}

// Inactive means the focus is lost while the window may still be in view, so the refresh goes on.
// Active clears the suspension flag alone; with a chat open or the screen hidden,
// startApiCalling() still leaves the timer stopped. Otherwise each return to active begins the 10
// seconds anew.
void OrderDetailsScreen::onApplicationStateChanged(Qt::ApplicationState state) {
    switch (state) {
        case Qt::ApplicationActive:
            _suspendedPause = false;
            startApiCalling();
            break;
        case Qt::ApplicationSuspended:
        case Qt::ApplicationHidden:
            _suspendedPause = true;
            stopApiCalling();
            break;
        case Qt::ApplicationInactive:
            break;
    }
}

// The first show finds _hiddenPause false and leaves the wait begun by open() untouched. Only a
// show that follows a recorded hide starts a new period.
void OrderDetailsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_hiddenPause) return;
    _hiddenPause = false;
    startApiCalling();
}

void OrderDetailsScreen::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Minimising the window hides nothing here; a page laid over this one does.
    if (event->spontaneous()) return;
    // Stopping the timer is not enough: without the flag, a change of the application to active
    // would start the refresh behind the covering page.
    _hiddenPause = true;
    stopApiCalling();
}

void OrderDetailsScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Measured on the whole window, as rebuild() does. Comparing this widget's own width with a
    // class taken from the window could report a change at every resize.
    const int widthClass = detailsWidthClass(window()->width());
    // Until an order is shown there is no column to adapt, and _builtForWidthClass may still be
    // -1, which would differ from a real class.
    if (widthClass != _builtForWidthClass && _shown) rebuild();
}

// Passes on the order as last repainted, so nothing happens while none is shown.
void OrderDetailsScreen::openEditor() {
    if (_deps.editor && _shown) _deps.editor->openEditDeliveryOrder(*_shown);
}

// Brings the screen in line with the controllers. It runs on their changes, so it must cope with
// missing parts and do little when nothing visible differs. Title and side buttons are set first,
// even without an order. Then the body either falls back to the waiting or failure page, or
// compares the new column with the last one and builds it only on a difference.
void OrderDetailsScreen::rebuild() {
    OrderController* orders = _deps.orders;
    if (!orders) return;
    const std::optional<OrderModel>& selected = orders->selectedOrder();
    // Until the shown order is selected, another order the controller still holds is not it.
    std::optional<OrderModel> order;
    // If order 12 is opened while the controller still holds order 7, this stays empty: the
    // waiting page remains, and the side actions, which read _shown, do nothing.
    if (selected && selected->id == _order.id) order = selected;
    _shown = order;

    const ConfigModel* config = ServerConfig::current();
    const std::optional<Restaurant> restaurant =
        _deps.profile ? _deps.profile->currentRestaurant() : std::nullopt;
    OrderDetailsInputs inputs;
    inputs.selfDelivery = restaurant && restaurant->selfDeliverySystem == 1;
    inputs.hasSubscriptionModel = orders->subscriptionModel().has_value();
    inputs.deliveryPhotoPanelOpen = orders->deliveryPhotoPanelOpen();
    const OrderDetailsConditions conditions = OrderDetailsRules::conditions(order, config, inputs);

    _appBar->setTitle(Messages::text(conditions.isSubscription
                                         ? QStringLiteral("subscription_order")
                                         : QStringLiteral("order_details")));
    _deleteButton->setVisible(order && conditions.cancellable);
    _editButton->setVisible(order && conditions.editable);

    const std::optional<QList<OrderDetailsModel>>& lines = orders->orderDetailsList();
    if (!lines || !order || !restaurant) {
        // Missing lines may still be on their way, so the failure page is chosen only when the
        // controller reports this very id as unavailable.
        if (_order.id && orders->orderDetailsUnavailable(*_order.id)) return showUnavailable();
        _body->setCurrentIndex(0);
        return;
    }

    OrderDetailsView view;
    view.order = *order;
    view.lines = *lines;
    view.subscription = orders->subscriptionModel();
    view.conditions = conditions;
    // sameColumn() need not compare the totals, because they are worked out from the order and the
    // lines, which it does compare.
    view.money = OrderDetailsRules::moneySummary(order, lines);
    view.config = config;
    view.now = Clock::now();
    view.restaurantDeliveryTime = restaurant->deliveryTime;
    if (_deps.tables)
        for (const TableFloorEntry& table : _deps.tables->floorEntries())
            view.tables.append(OrderTableInfo{table.id, table.number, table.groupedTableIds});
    view.windowWidth = window()->width();
    // Recorded even if the column is then kept, so resizeEvent() measures against the class
    // checked last.
    _builtForWidthClass = detailsWidthClass(view.windowWidth);
    // Equal data keeps the column only while it is the page in front. After the waiting page,
    // returning here would leave that page showing, so the column is built again. The action area
    // is not part of the comparison and is rebuilt in both cases.
    if (_builtFrom && _body->currentIndex() == 1 && sameColumn(*_builtFrom, view)) {
        _actionArea->rebuild();
        return;
    }
    _builtFrom = std::make_unique<OrderDetailsView>(view);

    OrderDetailsCallbacks callbacks;
    callbacks.directions = [this] { openDirections(); };
    callbacks.chatWithCustomer = [this] {
        runDetached(chatWithCustomer(), QStringLiteral("conversa com o cliente"));
    };
    callbacks.chatWithDeliveryMan = [this] {
        runDetached(chatWithDeliveryMan(), QStringLiteral("conversa com o entregador"));
    };
    callbacks.callDeliveryMan = [this] { callDeliveryMan(); };
    callbacks.assignDeliveryMan = [this] {
        runDetached(assignDeliveryMan(), QStringLiteral("atribuir entregador"));
    };
    // Captures the images dependency instead of this, so the photo dialog does not reach back into
    // the screen.
    callbacks.openImage = [images = _deps.images](QString address) {
        runDetached(ZoomableImageDialog::open(std::move(address), images), QStringLiteral("foto"));
    };

    // Read while the old column is still in place, because taking it out changes what the scroll
    // bar describes.
    const int scrolled = _scroll->verticalScrollBar()->value();
    auto* holder = new QWidget();
    holder->setObjectName(QStringLiteral("detailsColumnHolder"));
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(10, 10, 10, 10);
    auto* column = new QWidget(holder);
    column->setObjectName(QStringLiteral("detailsColumn"));
    column->setMaximumWidth(maxContentWidth);
    auto* blocks = new QVBoxLayout(column);
    blocks->setContentsMargins(0, 0, 0, 0);
    blocks->setSpacing(12);
    // The list gives the order from top to bottom. A section may come back null and is then left
    // out, since a layout cannot take a null widget.
    for (QWidget* block : {OrderDetailsSections::topBlock(view, column),
                           OrderDetailsSections::orderCard(view, column),
                           OrderDetailsSections::itemsCard(view, column),
                           OrderDetailsSections::customerCard(view, callbacks, column),
                           OrderDetailsSections::deliveryManCard(view, callbacks, column),
                           OrderDetailsSections::paymentCard(view, column)}) {
        if (block) blocks->addWidget(block);
    }
    blocks->addStretch(1);
    centre->addWidget(column, 1);

    // The old column goes later: the control that asked for this may still be in its click.
    if (QWidget* old = _scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    // The holder was created without a parent; setWidget() makes the scroll area its owner.
    // takeWidget() had given up that ownership for the old column, which is why it is disposed of
    // by hand.
    _scroll->setWidget(holder);
    _column = column;
    _scroll->verticalScrollBar()->setValue(scrolled);
    _body->setCurrentIndex(1);
    _actionArea->rebuild();
}

// ---------------------------------------------------------------------------------------------
// Side actions

QCoro::Task<> OrderDetailsScreen::printInvoice() {
    // Both the question and the printing wait, and a refresh can replace _shown meanwhile. The
    // order is therefore copied first, and the screen is checked before its members are read
    // again.
    QPointer<OrderDetailsScreen> self(this);
    const std::optional<OrderModel> order = _shown;
    if (!order || !_deps.orders) co_return;
    const std::optional<PrintDestination> destination = co_await askPrintDestination();
    // The destination is chosen; the lines are read as they stand now.
    if (!self || !destination) co_return;
    const std::optional<QList<OrderDetailsModel>> lines = _deps.orders->orderDetailsList();
    if (!lines || lines->isEmpty()) {
        showCustomSnackBar(QStringLiteral("Não foi possível carregar os itens do pedido."));
        co_return;
    }
    OrderPrinting* printing = _deps.printing;
    // Without printing in the program the print step is skipped.
    if (!printing) co_return;
    // Lines that the printing side does not accept end the task without a message.
    if (!printing->canPrintOrderDetails(*lines)) co_return;
    OrderPrintOptions options;
    // At most one of the two is set: printerOnly sets the first, pointsOnly the second, and any
    // other choice leaves both false.
    options.defaultPrinterOnly = *destination == PrintDestination::printerOnly;
    options.skipDefaultPrinter = *destination == PrintDestination::pointsOnly;
    // Local copies stay in the coroutine until the printing has ended, even if the controller
    // replaces its list in the meantime.
    OrderModel printed = *order;
    QList<OrderDetailsModel> printedLines = *lines;
    bool sent = false;
    try {
        sent = co_await printing->printOrder(printed, printedLines, options);
    } catch (...) {
        showCustomSnackBar(QStringLiteral("Falha ao imprimir o pedido."));
        co_return;
    }
    // After the print call only locals are used, so the screen needs no second check.
    if (sent) showCustomSnackBar(QStringLiteral("Pedido enviado para impressão."), false);
}

QCoro::Task<> OrderDetailsScreen::cancelOrder() {
    // The check in canOpen() may take a while. If the screen closes during it, no dialogue is
    // opened for an order that is no longer in view.
    QPointer<OrderDetailsScreen> self(this);
    const std::optional<OrderModel> order = _shown;
    if (!order) co_return;
    // A copy of its own lets the task go on with the dependencies without touching the screen's
    // members.
    OrderScreenDeps deps = _deps;
    const bool allowed = co_await CancellationDialogueWidget::canOpen(deps);
    if (!self || !allowed) co_return;
    // Unlike the action area's cancel, the reason chosen earlier stays.
    co_await CancellationDialogueWidget::open(deps, order->id, order->createdVia);
}

QCoro::Task<> OrderDetailsScreen::assignDeliveryMan() {
    const std::optional<OrderModel> order = _shown;
    if (!order || !order->id) co_return;
    // Stays empty when nobody is assigned; otherwise the sheet learns who has the order now.
    std::optional<qint64> current;
    if (order->deliveryMan) current = order->deliveryMan->id;
    OrderScreenDeps deps = _deps;
    co_await AvailableDeliveryManBottomSheet::show(deps, *order->id, current);
}

void OrderDetailsScreen::callDeliveryMan() {
    if (!_shown || !_shown->deliveryMan) return;
    const QString phone = _shown->deliveryMan->phone.value_or(QString());
    // The number is the address's path: nothing in it can turn into another part of the address.
    QUrl address;
    address.setScheme(QStringLiteral("tel"));
    // DecodedMode takes the text as plain characters: 12#34 becomes tel:12%2334 instead of losing
    // its end to a fragment.
    address.setPath(phone, QUrl::DecodedMode);
    // A missing opener and a failed launch end alike, in a message that carries the number so it
    // can still be dialled by hand.
    if (_deps.opener && _deps.opener->openUrl(address)) return;
    showCustomSnackBar(Messages::text(QStringLiteral("can_not_launch")) + QLatin1Char(' ') + phone);
}

void OrderDetailsScreen::openDirections() {
    if (!_shown) return;
    const std::optional<DeliveryAddress>& destination = _shown->deliveryAddress;
    // Without a place to drive to there is no route to show.
    if (destination && destination->latitude && destination->longitude) {
        // Latitude -23.55 and longitude -46.63 give destination=-23.55,-46.63. StrictMode makes
        // the parser reject malformed text instead of repairing it, which gives the isValid() test
        // its meaning.
        const QUrl address(detailsMapsHost + QStringLiteral("/maps/dir/?api=1&destination=") +
                               detailsCoordinate(destination->latitude) + QLatin1Char(',') +
                               detailsCoordinate(destination->longitude) +
                               QStringLiteral("&mode=d"),
                           QUrl::StrictMode);
        if (address.isValid() && _deps.opener && _deps.opener->openUrl(address)) return;
    }
    showCustomSnackBar(Messages::text(QStringLiteral("unable_to_launch_google_map")));
}

QCoro::Task<> OrderDetailsScreen::chatWithCustomer() {
    if (!_shown || !_shown->customer) co_return;
    // This refers into _shown, which a refresh can replace, so everything needed is copied into
    // the body, the user and the route before the wait.
    const Customer& customer = *_shown->customer;
    NotificationBodyModel body;
    body.orderId = _shown->id;
    body.customerId = customer.id;
    User user;
    user.id = customer.id;
    user.fName = customer.fName;
    user.lName = customer.lName;
    user.image = customer.image;
    QString route = RouteHelper::getChatRoute(body, user);
    co_await chat(route);
}

QCoro::Task<> OrderDetailsScreen::chatWithDeliveryMan() {
    if (!_shown || !_shown->deliveryMan) co_return;
    // Follows the same path as the customer's chat, with deliveryManId filled in place of
    // customerId.
    const DeliveryMan& man = *_shown->deliveryMan;
    NotificationBodyModel body;
    body.orderId = _shown->id;
    body.deliveryManId = man.id;
    User user;
    user.id = man.id;
    user.fName = man.fName;
    user.lName = man.lName;
    user.image = man.image;
    QString route = RouteHelper::getChatRoute(body, user);
    co_await chat(route);
}

QCoro::Task<> OrderDetailsScreen::chat(QString route) {
    QPointer<OrderDetailsScreen> self(this);
    // The chat page may also hide this screen and set _hiddenPause. On the way back showEvent()
    // and this coroutine can run in either order; the first finds the other's flag still set, and
    // the second starts the refresh.
    _chatPause = true;
    stopApiCalling();
    co_await Navigation::toNamedForResult(route);
    // The screen can be destroyed while the chat is open, and its flag and timer are then gone.
    if (!self) co_return;
    // Always restarted: a new period begins when the chat screen has closed.
    _chatPause = false;
    startApiCalling();
}
