/*
 * Builds the operator's board of running orders and repaints it from what the controllers hold.
 * Loads are started detached and write into the controllers; a follower on those controllers and a
 * minute timer then call rebuild, which settles the layout first and after that fills either the
 * kanban board or the chips, the card list and the detail panel. The status filter, the search
 * text and the selected order's id live here, and a change to one of them ends in a rebuild. Cards
 * and panel hand their requests to the shared actions object. The constructor has to create the
 * widgets before its first rebuild, because the layout step uses them without a null check.
 */
#include "features/order/screens/home_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/controller_follower.h"
#include "common/widgets/logo_on_accent_widget.h"
#include "common/widgets/order_shimmer_widget.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/home/controllers/home_view_preference_controller.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/helpers/order_board_rules.h"
#include "features/order/screens/home_board_actions.h"
#include "features/order/screens/home_kanban_view.h"
#include "features/order/widgets/board_scroll_bar_widget.h"
#include "features/order/widgets/order_board_card_widget.h"
#include "features/order/widgets/order_detail_panel_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "interface/pix_payment_sheet.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/app_assets.h"
#include "util/app_version.h"
#include "util/clock.h"

namespace {

// The old content may hold the card whose click is being handled: it goes later.
void homeSwapContent(QScrollArea* area, QWidget* content) {
    // takeWidget has to come before setWidget: a scroll area deletes the content it still holds as
    // soon as it is given another. Once taken out, the old content belongs to this function, which
    // leaves its deletion to the event loop. On the first call there is no old content and only
    // setWidget runs.
    if (QWidget* old = area->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    area->setWidget(content);
}

// The clock's tick in milliseconds; a shown elapsed time can lag by up to this much when no
// controller reports a change.
constexpr int homeMinuteMs = 60'000;

QToolButton* homeIconButton(const QString& glyph, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(glyph);
    button->setFont(AppFonts::iconFont(22));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// One status chip: filled in its colour when chosen, tinted otherwise.
class HomeStatusChip final : public QPushButton {
public:
    // The chip's size is set here because paintEvent draws everything itself: the text is centred
    // in the whole rectangle, so the extra 24 px leave 12 on each side. The font must be set
    // before the width is measured, or the text would be measured in the default size.
    HomeStatusChip(const QString& text, QColor color, bool selected, QWidget* parent)
        : QPushButton(text, parent), _color(color), _selected(selected) {
        setCursor(Qt::PointingHandCursor);
        setFlat(true);
        QFont f = font();
        f.setPixelSize(12);
        f.setWeight(QFont::Medium);
        setFont(f);
        setFixedHeight(30);
        setMinimumWidth(fontMetrics().horizontalAdvance(text) + 24);
    }
    bool isSelected() const { return _selected; }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen 1 px wide is centred on its path, so the half-pixel inset puts the border on whole
        // pixels inside the widget: with a height of 30 it runs from 0.5 to 29.5. The corner
        // radius of 15 is half that height, which gives round ends.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = _color;
        QColor border = _color;
        if (!_selected) {
            // Fill and border start as the full status colour, and only a chip that is not chosen
            // thins them. The label needs the fill's alpha as well, since it is judged against the
            // tint blended over the window's colour.
            fill.setAlphaF(0.08);
            border.setAlphaF(0.30);
        }
        painter.setBrush(fill);
        painter.setPen(QPen(border, 1));
        painter.drawRoundedRect(box, 15, 15);
        // The label reads on the chip as painted: black or white on the filled one, the status
        // colour made legible on the tint over the page.
        const QColor tint = AppTheme::blended(fill, palette().color(QPalette::Window));
        painter.setPen(_selected ? AppTheme::textOn(_color) : AppTheme::legibleOn(_color, tint));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    QColor _color;
    bool _selected;
};

}  // namespace

// The actions object gets callbacks rather than values: self delivery is asked for at the time of
// use, so a profile that arrives after construction counts.
HomeScreen::HomeScreen(OrderScreenDeps deps, QWidget* parent)
    : QWidget(parent),
      _deps(deps),
      _actions(new HomeBoardActions(
          deps, this, [this] { return selfDelivery(); },
          [this](const OrderModel& order) { tapOrder(order); })),
      _minuteTimer(new QTimer(this)) {
    setObjectName(QStringLiteral("homeScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground, true);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // Creates the title, the layout toggle and the bell's dot, which rebuild updates later.
    root->addWidget(buildAppBar());
    _bodyLayout = new QVBoxLayout();
    _bodyLayout->setContentsMargins(0, 0, 0, 0);
    root->addLayout(_bodyLayout, 1);

    // The standard layout is one widget holding list, divider and panel, so applyLayout can hide
    // or show it as a whole when the kanban board takes its place.
    _standard = new QWidget(this);
    auto* row = new QHBoxLayout(_standard);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    _left = buildLeftPanel();
    row->addWidget(_left);
    _divider = new QFrame(_standard);
    _divider->setFrameShape(QFrame::VLine);
    _divider->setFixedWidth(1);
    _divider->setProperty("themeRole", QStringLiteral("verticalDivider"));
    row->addWidget(_divider);
    _panel = new OrderDetailPanelWidget(_standard);
    // The panel only reports what was asked for; the order comes along with the signal. Advance,
    // reprint and edit are tasks and go through runDetached, while cancel and details are plain
    // calls.
    connect(_panel, &OrderDetailPanelWidget::advanceRequested, this, [this](const OrderModel& o) {
        runDetached(_actions->handleSwipeAdvance(o), "board advance");
    });
    connect(_panel, &OrderDetailPanelWidget::deleteRequested, this,
            [this](const OrderModel& o) { _actions->handleSwipeCancel(o); });
    connect(_panel, &OrderDetailPanelWidget::manageRequested, this,
            [this](const OrderModel& o) { _actions->openOrderDetails(o); });
    connect(_panel, &OrderDetailPanelWidget::reprintRequested, this, [this](const OrderModel& o) {
        runDetached(_actions->reprintOrder(o), "board reprint");
    });
    connect(_panel, &OrderDetailPanelWidget::editRequested, this,
            [this](const OrderModel& o) { runDetached(_actions->openEditOrder(o), "board edit"); });
    connect(_panel, &OrderDetailPanelWidget::pixRequested, this, [this](const OrderModel& o) {
        // Without a payment sheet the request does nothing, and an order without an amount opens
        // the sheet with 0.
        if (_deps.pix) _deps.pix->showPixQrSheet(o.orderAmount.value_or(0));
    });
    row->addWidget(_panel, 1);
    _bodyLayout->addWidget(_standard);

    // The button floats over the content and is in no layout: resizeEvent places it, and
    // applyLayout raises it above the board.
    _newOrder = new QToolButton(this);
    _newOrder->setObjectName(QStringLiteral("boardNewOrder"));
    _newOrder->setText(MaterialIcons::add);
    _newOrder->setFont(AppFonts::iconFont(26));
    _newOrder->setToolTip(QStringLiteral("Novo pedido delivery"));
    _newOrder->setProperty("themeRole", QStringLiteral("floatingButton"));
    _newOrder->setFixedSize(56, 56);
    _newOrder->setCursor(Qt::PointingHandCursor);
    connect(_newOrder, &QToolButton::clicked, this,
            [] { Navigation::toNamed(RouteHelper::deliveryOrder); });

    // One repaint for whatever the controllers changed in one turn.
    auto* follower = new ControllerFollower(
        this, {_deps.orders, _deps.viewMode, _deps.profile, _deps.splash, _deps.notifications},
        [this] { rebuild(); });
    // The bell's dot is worked out in rebuild, so a change in what has been seen must lead there
    // as well, even when no new notification came.
    follower->follow(_deps.notifications, &NotificationController::seenCountChanged);
    // Elapsed times and late marks move on with the clock; nothing is loaded.
    _minuteTimer->setInterval(homeMinuteMs);
    connect(_minuteTimer, &QTimer::timeout, this, &HomeScreen::rebuild);
    _minuteTimer->start();
    // The loads are not waited for. The rebuild after them paints what is held now, which is the
    // placeholder rows as long as no order list has arrived; the follower repaints when the
    // results come in.
    loadData();
    rebuild();
}

HomeScreen::~HomeScreen() = default;

void HomeScreen::loadData() {
    // A missing auth controller counts as not being an employee, so the profile is loaded then. An
    // employee's title does without the profile: it is put together from the role and the orders.
    const bool employee = _deps.auth && _deps.auth->isEmployee();
    if (!employee && _deps.profile) runDetached(_deps.profile->getProfile(), "home profile");
    if (_deps.orders) runDetached(_deps.orders->getCurrentOrders(), "home orders");
    if (_deps.notifications)
        runDetached(_deps.notifications->getNotificationList(), "home notifications");
}

bool HomeScreen::isNarrow() const {
    return width() < OrderBoardRules::wideLayoutMinWidth;
}

bool HomeScreen::selfDelivery() const {
    return _deps.profile && OrderBoardRules::isSelfDelivery(_deps.profile->profileModel());
}

bool HomeScreen::loading() const {
    // An order list without a value means nothing has arrived yet; an empty list is a finished
    // load with no orders and shows the empty message instead of placeholders. Without an order
    // controller this stays true.
    return !_deps.orders || !_deps.orders->currentOrderList().has_value();
}

QString HomeScreen::titleText() const {
    const bool employee = _deps.auth && _deps.auth->isEmployee();
    // An employee sees the role and the restaurant's name, joined as "role - name". The name is
    // taken from the first running order, so with no orders only the role remains, and an empty
    // part leaves no stray dash.
    if (employee) {
        QStringList parts;
        const QString role = _deps.auth->getEmployeeRoleName();
        if (!role.isEmpty()) parts << role;
        if (_deps.orders && _deps.orders->currentOrderList() &&
            !_deps.orders->currentOrderList()->isEmpty()) {
            const QString name =
                _deps.orders->currentOrderList()->first().restaurantName.value_or(QString());
            if (!name.isEmpty()) parts << name;
        }
        return parts.join(QStringLiteral(" - "));
    }
    // Others see the current restaurant's name from the profile; the title is empty until the
    // profile is there.
    if (!_deps.profile || !_deps.profile->profileModel()) return QString();
    const auto restaurant = _deps.profile->profileModel()->currentRestaurant();
    return restaurant ? restaurant->name.value_or(QString()) : QString();
}

QWidget* HomeScreen::buildAppBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("boardAppBar"));
    bar->setProperty("themeRole", QStringLiteral("primarySurface"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 0, 8, 0);
    auto* logo = new LogoOnAccentWidget(
        QImage(AppAssets::path(QStringLiteral("assets/image/logo_completa.png"))), 28, bar);
    logo->setObjectName(QStringLiteral("boardLogo"));
    row->addWidget(logo);
    _title = new QLabel(bar);
    _title->setObjectName(QStringLiteral("boardTitle"));
    QFont titleFont = _title->font();
    titleFont.setPixelSize(17);
    titleFont.setWeight(QFont::Bold);
    _title->setFont(titleFont);
    _title->setProperty("themeRole", QStringLiteral("onPrimaryText"));
    row->addWidget(_title, 1);
    auto* version = new QLabel(QStringLiteral("v") + runningAppVersion(), bar);
    version->setObjectName(QStringLiteral("boardVersion"));
    QFont small = version->font();
    small.setPixelSize(11);
    version->setFont(small);
    version->setProperty("themeRole", QStringLiteral("onPrimaryText"));
    row->addWidget(version);
    _toggle = homeIconButton(MaterialIcons::viewKanban, QStringLiteral("Vista Kanban"), bar);
    _toggle->setObjectName(QStringLiteral("boardLayoutToggle"));
    _toggle->setProperty("themeRole", QStringLiteral("onPrimaryIcon"));
    connect(_toggle, &QToolButton::clicked, this, [this] {
        if (!_deps.viewMode) return;
        // Only the preference changes here. The follower watches the preference controller and
        // calls rebuild, where applyLayout swaps the views, so a change made elsewhere takes the
        // same way.
        _deps.viewMode->setViewMode(_deps.viewMode->viewMode() == HomeViewMode::kanban
                                        ? HomeViewMode::standard
                                        : HomeViewMode::kanban);
    });
    row->addWidget(_toggle);
    auto* bell = homeIconButton(MaterialIcons::notifications, QString(), bar);
    bell->setObjectName(QStringLiteral("boardBell"));
    bell->setProperty("themeRole", QStringLiteral("onPrimaryIcon"));
    connect(bell, &QToolButton::clicked, this,
            [] { Navigation::toNamed(RouteHelper::getNotificationRoute(false)); });
    // The dot is a child of the button, outside any layout, so updateBellDot has to position it by
    // hand.
    _bellDot = new QLabel(bell);
    _bellDot->setObjectName(QStringLiteral("boardBellDot"));
    _bellDot->setProperty("themeRole", QStringLiteral("notificationDot"));
    _bellDot->setFixedSize(8, 8);
    _bellDot->hide();
    row->addWidget(bell);
    return bar;
}

void HomeScreen::updateBellDot() {
    const bool unseen = _deps.notifications && _deps.notifications->hasUnseenNotifications();
    const bool update = _deps.splash && _deps.splash->updateAvailable();
    // Over the bell's upper right, wherever the bar's layout put the button.
    const QWidget* bell = _bellDot->parentWidget();
    // Measured from the button's centre: a button of 40 by 40 puts the dot's corner at 23, 9. The
    // size is final only after the bar's layout has run, which is why resizeEvent calls this
    // again.
    _bellDot->move(bell->width() / 2 + 3, bell->height() / 2 - 11);
    _bellDot->setVisible(unseen || update);
}

QWidget* HomeScreen::buildLeftPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("boardListPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(12, 12, 12, 0);
    column->setSpacing(8);
    auto* header = new QHBoxLayout();
    auto* title = new QLabel(QStringLiteral("Pedidos"), panel);
    title->setProperty("themeRole", QStringLiteral("bodyText"));
    QFont titleFont = title->font();
    titleFont.setPixelSize(17);
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    header->addWidget(title);
    _countBadge = new QLabel(panel);
    _countBadge->setObjectName(QStringLiteral("boardCount"));
    _countBadge->setProperty("themeRole", QStringLiteral("accentBadge"));
    _countBadge->setAlignment(Qt::AlignCenter);
    _countBadge->setMinimumWidth(26);
    header->addWidget(_countBadge);
    header->addStretch(1);
    auto* refresh = homeIconButton(MaterialIcons::refresh, QStringLiteral("Atualizar"), panel);
    refresh->setObjectName(QStringLiteral("boardRefresh"));
    refresh->setProperty("themeRole", QStringLiteral("iconButton"));
    connect(refresh, &QToolButton::clicked, this, &HomeScreen::loadData);
    header->addWidget(refresh);
    column->addLayout(header);

    auto* searchRow = new QHBoxLayout();
    _search = new QLineEdit(panel);
    _search->setObjectName(QStringLiteral("boardSearch"));
    _search->setPlaceholderText(QStringLiteral("Pesquisar por ID, cliente ou endereço"));
    // Outlined in both modes: a bare field has no edge on the dark page.
    _search->setProperty("themeRole", QStringLiteral("searchField"));
    _search->setTextMargins(8, 0, 8, 0);
    _search->setMinimumHeight(38);
    searchRow->addWidget(_search, 1);
    _searchIcon = homeIconButton(MaterialIcons::search, QString(), panel);
    _searchIcon->setObjectName(QStringLiteral("boardSearchIcon"));
    _searchIcon->setProperty("themeRole", QStringLiteral("iconButton"));
    searchRow->addWidget(_searchIcon);
    column->addLayout(searchRow);
    // Blanks around the text do not count: "  12 " searches for "12", and a field with only blanks
    // holds no query, so the chips stay and the icon remains a magnifier.
    connect(_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        const QString trimmed = text.trimmed();
        _searchQuery = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
        rebuild();
    });
    connect(_searchIcon, &QToolButton::clicked, this, [this] {
        // The icon clears only when there is something to clear. The text is tested beside the
        // query because a field of blanks has no query but should still be emptied.
        if (!_searchQuery && _search->text().isEmpty()) return;
        _search->clear();
        _searchQuery.reset();
        rebuild();
    });

    _chipsArea = new QScrollArea(panel);
    _chipsArea->setObjectName(QStringLiteral("boardChips"));
    _chipsArea->setFrameShape(QFrame::NoFrame);
    _chipsArea->setWidgetResizable(true);
    // Room for the strip: a chip of 30 px with 4 px above and below takes 38.
    _chipsArea->setFixedHeight(40);
    // The row scrolls with the wheel and the keys; a bar would cover the chips.
    _chipsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _chipsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(_chipsArea);
    auto* line = new QFrame(panel);
    line->setProperty("themeRole", QStringLiteral("divider"));
    column->addWidget(line);
    _listArea = new QScrollArea(panel);
    _listArea->setObjectName(QStringLiteral("boardList"));
    _listArea->setFrameShape(QFrame::NoFrame);
    _listArea->setWidgetResizable(true);
    _listArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _listArea->setVerticalScrollBar(new BoardScrollBarWidget(_listArea));
    column->addWidget(_listArea, 1);
    return panel;
}

// The counts come from `kept`, which rebuild works out from the list and the time alone. Choosing
// a status therefore leaves the numbers on the chips unchanged; only the chosen mark moves.
void HomeScreen::rebuildChips(const QList<OrderModel>& all, const QList<qsizetype>& kept,
                              bool isLoading) {
    const QList<QPair<OrderStatusValue, int>> counts = OrderBoardRules::statusCounts(all, kept);
    // Chips are hidden while loading, during a search and when there is nothing to count. Hiding
    // them neither resets the status filter nor drops the built strip, so the same strip can
    // return later.
    const bool shown = !isLoading && !_searchQuery && !counts.isEmpty();
    _chipsArea->setVisible(shown);
    if (!shown) return;
    // The looks hold all that a chip is built from, the highlight colour included, so comparing
    // them with the last ones shows whether the strip must be built again. A changed count, label,
    // colour or choice is enough.
    QList<HomeChipLook> looks;
    looks.append(
        {OrderBoardRules::chipText(QStringLiteral("Todos"), OrderBoardRules::allCount(all, kept)),
         palette().color(QPalette::Highlight), std::nullopt, !_statusFilter});
    for (const auto& [status, count] : counts) {
        const OrderStatusInfo info = OrderBoardRules::statusInfo(status);
        looks.append({OrderBoardRules::chipText(info.label, count), QColor::fromRgba(info.color),
                      status, _statusFilter == status});
    }
    // The same chips as on screen: the strip stays.
    if (looks == _chipLooks && _chipsArea->widget()) return;
    // Must be stored together with the swap below, since the next rebuild takes it as the
    // description of the strip on screen.
    _chipLooks = looks;
    auto* strip = new QWidget();
    strip->setObjectName(QStringLiteral("boardChipStrip"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(6);
    for (const HomeChipLook& look : looks) {
        auto* chip = new HomeStatusChip(look.text, look.color, look.selected, strip);
        chip->setObjectName(QStringLiteral("boardChip_") +
                            (look.status ? look.status->text() : QStringLiteral("all")));
        // The status is copied into the handler because `look` refers to a list that is gone when
        // this function returns. The click leads to a rebuild that replaces this very strip, which
        // works because the old content is deleted later.
        const std::optional<OrderStatusValue> status = look.status;
        connect(chip, &QPushButton::clicked, this, [this, status] { setStatusFilter(status); });
        row->addWidget(chip);
    }
    row->addStretch(1);
    homeSwapContent(_chipsArea, strip);
}

// Takes one of four ways: refresh the present cards in place, show placeholders while loading,
// show the empty message, or build new cards. The first keeps the widgets and the scroll position;
// the others swap the whole content.
void HomeScreen::rebuildList(const QList<OrderModel>& all, const QDateTime& now) {
    const bool isLoading = loading();
    // Where the shown orders are in `all`: only a card built anew copies its order.
    const QList<qsizetype> positions =
        isLoading ? QList<qsizetype>()
                  : OrderBoardRules::shownPositions(all, _statusFilter, _searchQuery, now);
    // An index here is a place in the shown list and is turned into a place in `all`: with
    // positions 2 and 5, shownAt(1) is all[5]. The result refers into `all`, so nothing is copied.
    const auto shownAt = [&all, &positions](qsizetype i) -> const OrderModel& {
        return all[positions[i]];
    };
    // Beside each order of `all`, the number that tells whether it changed since a card showed it.
    const QList<quint64> stamps =
        _deps.orders && !isLoading ? _deps.orders->currentOrderStamps() : QList<quint64>();
    // Relies on the stamps running parallel to `all`. While loading both lists are empty, and no
    // card asks for a stamp.
    const auto stampAt = [&stamps, &positions](qsizetype i) { return stamps[positions[i]]; };
    OrderBoardCardWidget::Facts facts;
    facts.narrow = isNarrow();
    facts.selfDelivery = selfDelivery();
    facts.now = now;
    const auto factsOf = [this, &facts](const OrderModel& order) {
        OrderBoardCardWidget::Facts cardFacts = facts;
        // The has_value test matters: two empty optionals compare equal, so without it an order
        // with no id would look selected whenever nothing is.
        cardFacts.selected = order.id.has_value() && order.id == _selectedOrderId;
        // The order controller needs no null check here: without it the board counts as loading,
        // no positions exist and this is not called.
        cardFacts.vendorCreated = _deps.orders->isVendorCreated(order.id);
        return cardFacts;
    };
    // The same orders in the same places (a poll that brought nothing new, the minute's tick):
    // the cards stay and only show what changed.
    bool same = !positions.isEmpty() && positions.size() == _cards.size();
    // Ids are compared place by place: 7, 9 against 7, 9 keeps the cards, while 9, 7 builds them
    // anew. An empty result is excluded above, because the card list is also empty while
    // placeholders are up, and taking that as unchanged would leave them on screen.
    for (qsizetype i = 0; same && i < positions.size(); ++i)
        same = _cards[i]->order().id == shownAt(i).id;
    if (same) {
        _countBadge->setText(QString::number(positions.size()));
        for (qsizetype i = 0; i < positions.size(); ++i)
            _cards[i]->refresh(shownAt(i), stampAt(i), factsOf(shownAt(i)));
        return;
    }
    // The old cards go with the content swapped out below, so their pointers must be dropped
    // first. After the loading and the empty way the list stays empty, and the next orders get new
    // cards.
    _cards.clear();
    auto* list = new QWidget();
    list->setObjectName(QStringLiteral("boardListContent"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 4, 0, OrderDetailPanelWidget::floatingButtonRoom);
    column->setSpacing(0);
    if (isLoading) {
        // Six placeholder rows stand in for the orders until the first list arrives.
        for (int i = 0; i < 6; ++i) column->addWidget(new OrderShimmerWidget(list));
        column->addStretch(1);
        _countBadge->setText(QStringLiteral("0"));
        homeSwapContent(_listArea, list);
        return;
    }
    _countBadge->setText(QString::number(positions.size()));
    if (positions.isEmpty()) {
        column->addStretch(1);
        auto* icon = new QLabel(MaterialIcons::receipt, list);
        icon->setFont(AppFonts::iconFont(44));
        icon->setProperty("themeRole", QStringLiteral("hint"));
        icon->setAlignment(Qt::AlignCenter);
        column->addWidget(icon);
        auto* empty = new QLabel(QStringLiteral("Nenhum pedido encontrado"), list);
        empty->setObjectName(QStringLiteral("boardEmpty"));
        empty->setProperty("themeRole", QStringLiteral("hint"));
        empty->setAlignment(Qt::AlignCenter);
        column->addWidget(empty);
        // Twice the stretch of the one above, so the message sits a third of the way down the free
        // space.
        column->addStretch(2);
        homeSwapContent(_listArea, list);
        return;
    }
    for (qsizetype i = 0; i < positions.size(); ++i) {
        const OrderModel& order = shownAt(i);
        // The card gets its order, the stamp and the facts at once; later rebuilds hand it the
        // same three through refresh as long as the ids stay in place.
        auto* card = new OrderBoardCardWidget(order, stampAt(i), factsOf(order), list);
        _cards.append(card);
        // The card's order as it shows it now: a refresh may have changed it.
        connect(card, &OrderBoardCardWidget::tapped, this,
                [this, card] { tapOrder(card->order()); });
        connect(card, &OrderBoardCardWidget::menuRequested, this,
                [this, card](QPoint pos) { _actions->showQuickActions(card->order(), pos); });
        connect(card, &OrderBoardCardWidget::swipedToAdvance, this, [this, card] {
            runDetached(_actions->handleSwipeAdvance(card->order()), "board advance");
        });
        connect(card, &OrderBoardCardWidget::swipedToCancel, this,
                [this, card] { _actions->handleSwipeCancel(card->order()); });
        column->addWidget(card);
    }
    // On a narrow board the list runs under the new-order button, which covers the lowest 76 px:
    // 56 of height and 20 of distance from the edge. The spacing lets the last card scroll clear
    // of it.
    column->addSpacing(80);
    column->addStretch(1);
    // Read before the swap, while the bar still belongs to the old content, and put back after it.
    // The bar limits the value to its range, so a shorter list ends up at its bottom.
    const int scroll = _listArea->verticalScrollBar() ? _listArea->verticalScrollBar()->value() : 0;
    homeSwapContent(_listArea, list);
    _listArea->verticalScrollBar()->setValue(scroll);
}

HomeKanbanView* HomeScreen::kanban() const {
    return _kanban;
}

void HomeScreen::applyLayout() {
    // Without a preference controller the standard layout is used.
    const bool kanbanMode = _deps.viewMode && _deps.viewMode->viewMode() == HomeViewMode::kanban;
    // Icon and tip name the layout a click leads to, not the one on screen.
    _toggle->setText(kanbanMode ? MaterialIcons::verticalSplit : MaterialIcons::viewKanban);
    _toggle->setToolTip(kanbanMode ? QStringLiteral("Vista Padrão")
                                   : QStringLiteral("Vista Kanban"));
    if (kanbanMode) {
        _standard->hide();
        // The board is built on the first rebuild in kanban mode and reused by the following ones.
        // It needs the order controller by reference, so none is built without it.
        if (!_kanban && _deps.orders) {
            _kanban = new HomeKanbanView(
                *_deps.orders, _deps.printing, _deps.theme, [this] { loadData(); }, this);
            _bodyLayout->addWidget(_kanban);
        }
        if (_kanban) _kanban->show();
    } else {
        if (_kanban) _kanban->deleteLater();
        // deleteLater leaves the board alive until the event loop runs, so the pointer would still
        // be set for the rest of this turn. Clearing it now makes rebuild and resizeEvent go on
        // with the standard layout.
        _kanban = nullptr;
        _standard->show();
        const bool narrow = isNarrow();
        _divider->setVisible(!narrow);
        _panel->setVisible(!narrow);
        if (narrow) {
            // Both limits have to be lifted, since setFixedWidth on a wide board set the minimum
            // and the maximum alike; otherwise the list would keep its old width.
            _left->setMinimumWidth(0);
            _left->setMaximumWidth(QWIDGETSIZE_MAX);
        } else {
            // The list takes 36 percent of the width within 280 and 420: a width of 1000 gives
            // 360, and 1200 gives 432, cut to 420. Multiplying first matters, as 36 / 100 alone is
            // 0 in whole numbers.
            _left->setFixedWidth(std::clamp(width() * 36 / 100, 280, 420));
        }
    }
    // A board created just now lies above its older siblings and would cover the button.
    _newOrder->raise();
}

void HomeScreen::rebuild() {
    if (_title) _title->setText(titleText());
    updateBellDot();
    // Has to run before the rest: it decides whether there is a kanban board and whether the panel
    // is visible, and both are tested below.
    applyLayout();
    // Remembers which form was built, so that resizeEvent can tell when the width crosses the
    // limit.
    _builtNarrow = isNarrow();
    if (_kanban) {
        _kanban->rebuild();
        return;
    }
    // One instant for the whole rebuild, in UTC: every comparison with a local time would work
    // out that time's zone again.
    const QDateTime now = Clock::now().toUTC();
    // A QList copy shares its data, so this costs little, and the positions worked out below stay
    // valid for it even if the controller takes in another list.
    const QList<OrderModel> all = _deps.orders && _deps.orders->currentOrderList()
                                      ? *_deps.orders->currentOrderList()
                                      : QList<OrderModel>();
    _searchIcon->setText(_searchQuery ? MaterialIcons::clear : MaterialIcons::search);
    rebuildChips(all, OrderBoardRules::boardPositions(all, now), loading());
    rebuildList(all, now);
    // On a narrow board applyLayout has hidden the panel, and the search for the selected order is
    // skipped.
    if (_panel->isVisible()) {
        std::optional<OrderModel> selected;
        // Looked up in the full list, not among the shown cards, so the panel keeps its order when
        // a search or filter hides the card. If the order has left the list, the panel is given
        // none.
        if (_selectedOrderId)
            for (const OrderModel& order : all)
                if (order.id == _selectedOrderId) selected = order;
        OrderDetailPanelWidget::Facts facts;
        facts.loading = loading();
        facts.selfDelivery = selfDelivery();
        // Testing `selected` first also covers the controller: an order can only have been found
        // if there is one.
        facts.vendorCreated = selected && _deps.orders->isVendorCreated(selected->id);
        facts.editorAvailable = _deps.editor != nullptr;
        _panel->show(selected, facts);
    }
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateBellDot();
    // Keeps the button 20 px from the right and bottom edges: in a window of 1000 by 700 its
    // corner is at 924, 624.
    _newOrder->move(width() - _newOrder->width() - 20, height() - _newOrder->height() - 20);
    // A full rebuild is needed only when the width crosses the limit between narrow and wide, as
    // cards and panel depend on it. Other changes on a wide standard board just adjust the list's
    // width, which keeps resizing cheap.
    if (isNarrow() != _builtNarrow) {
        rebuild();
    } else if (!isNarrow() && !_kanban) {
        _left->setFixedWidth(std::clamp(width() * 36 / 100, 280, 420));
    }
}

// An empty status stands for all orders, as the first chip sends it. Choosing the chosen chip
// again keeps the filter.
void HomeScreen::setStatusFilter(const std::optional<OrderStatusValue>& status) {
    _statusFilter = status;
    rebuild();
}

void HomeScreen::tapOrder(const OrderModel& order) {
    if (isNarrow()) {
        _actions->openOrderDetails(order);
        return;
    }
    // Only the id is kept. The rebuild finds the order again in the current list, so the panel
    // follows later changes, and the cards learn from the same id which of them is selected.
    _selectedOrderId = order.id;
    rebuild();
}
