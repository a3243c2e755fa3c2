/*
 * Shows the order history below a band of counts and a strip of status filters that folds out. The
 * constructor builds the frame from top to bottom and then follows two sources separately: the
 * order controller drives rebuildBody(), the profile controller drives rebuildCounts(). The body
 * is a stack whose page depends on the controller's history list. The status buttons and the list
 * view are given the controller itself, so no orders are passed on here. A click on the filter row
 * arrives through eventFilter() and moves strip and chevron together.
 */
#include "features/order/screens/order_history_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/order/controllers/order_controller.h"
#include "features/order/widgets/count_widget.h"
#include "features/order/widgets/order_button_widget.h"
#include "features/order/widgets/order_view_widget.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/messages.h"

namespace {

constexpr int historyChevronTurnMs = 200;

// The chevron of the filter row, turned by the screen.
class HistoryChevron final : public QWidget {
public:
    explicit HistoryChevron(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("historyFilterChevron"));
        setFixedSize(24, 24);
    }
    HistoryChevron(const HistoryChevron&) = delete;
    HistoryChevron& operator=(const HistoryChevron&) = delete;

    // In degrees: 0 draws the icon as it is, 180 upside down. Changing it does not repaint, so
    // update() has to follow.
    double angle = 0;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // A painter rotates about its origin, so the centre of the square, (12, 12), is moved
        // there first and moved back afterwards. Otherwise the icon would swing around the top
        // left corner and out of the widget.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(angle);
        painter.translate(-width() / 2.0, -height() / 2.0);
        painter.setFont(AppFonts::iconFont(24));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, MaterialIcons::expandMore);
    }
};

}  // namespace

// deps.orders must not be null, as it is dereferenced at once; the registered factories return
// before this point without it. A missing auth leaves out the cashier button.
OrderHistoryScreen::OrderHistoryScreen(bool embedded, OrderScreenDeps deps, QWidget* parent)
    : QWidget(parent), _embedded(embedded), _deps(deps) {
    setObjectName(QStringLiteral("orderHistoryScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    OrderController& orders = *_deps.orders;

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    if (_deps.auth && _deps.auth->canAccess(QStringLiteral("cashier"))) {
        _cashier = new QToolButton;
        _cashier->setObjectName(QStringLiteral("historyCashierButton"));
        _cashier->setProperty("themeRole", QStringLiteral("iconButton"));
        _cashier->setFont(AppFonts::iconFont(24));
        _cashier->setText(MaterialIcons::history);
        _cashier->setToolTip(QStringLiteral("Histórico do Caixa"));
        _cashier->setAccessibleName(QStringLiteral("Histórico do Caixa"));
        _cashier->setCursor(Qt::PointingHandCursor);
        connect(_cashier, &QToolButton::clicked, this,
                [] { Navigation::toNamed(RouteHelper::caixaMovimentos); });
    }
    _appBar = new CustomAppBarWidget(Messages::text(QStringLiteral("order_history")), !_embedded,
                                     {}, _cashier, this);
    page->addWidget(_appBar);

    // The owner's counts on the accent colour.
    _countBand = new QWidget(this);
    _countBand->setObjectName(QStringLiteral("historyCountBand"));
    _countBand->setProperty("themeRole", QStringLiteral("primarySurface"));
    _countBand->setAttribute(Qt::WA_StyledBackground);
    auto* band = new QHBoxLayout(_countBand);
    band->setContentsMargins(16, 12, 16, 12);
    band->setSpacing(8);
    page->addWidget(_countBand);

    page->addWidget(buildFilterRow());
    page->addWidget(buildStatusStrip(orders));
    page->addSpacing(8);
    page->addWidget(buildBody(), 1);

    // The followers are in place before the first page is requested, so a change announced by that
    // request is not missed. The direct calls to the rebuild methods paint what the controllers
    // already hold.
    new ControllerFollower(this, {&orders}, [this] { rebuildBody(); });
    new ControllerFollower(this, {_deps.profile}, [this] { rebuildCounts(); });
    rebuildCounts();
    // Every opening starts again at page 1 of the status chosen last.
    runDetached(orders.getPaginatedOrders(1, true), QStringLiteral("histórico de pedidos"));
    rebuildBody();
}

OrderHistoryScreen::~OrderHistoryScreen() = default;

// The row is a plain widget without a click signal, so an event filter watches it. Releases over
// the labels or the chevron count too, because those leave mouse events unhandled and Qt passes
// them on to the parent.
QWidget* OrderHistoryScreen::buildFilterRow() {
    _filterRow = new QWidget(this);
    _filterRow->setObjectName(QStringLiteral("historyFilterRow"));
    _filterRow->setCursor(Qt::PointingHandCursor);
    _filterRow->installEventFilter(this);
    auto* filterLine = new QHBoxLayout(_filterRow);
    filterLine->setContentsMargins(16, 10, 16, 10);
    filterLine->setSpacing(8);
    auto* filterIcon = new QLabel(MaterialIcons::filterList, _filterRow);
    filterIcon->setProperty("themeRole", QStringLiteral("bodyText"));
    filterIcon->setFont(AppFonts::iconFont(20));
    filterLine->addWidget(filterIcon);
    auto* filterText = new QLabel(QStringLiteral("Filtros"), _filterRow);
    filterText->setObjectName(QStringLiteral("historyFilterText"));
    filterText->setProperty("themeRole", QStringLiteral("bodyText"));
    filterText->setFont(robotoMedium(15));
    filterLine->addWidget(filterText);
    filterLine->addStretch(1);
    auto* chevron = new HistoryChevron(_filterRow);
    _chevron = chevron;
    filterLine->addWidget(chevron);
    _turn = new QVariantAnimation(this);
    _turn->setDuration(historyChevronTurnMs);
    // Each step of the animation stores its angle and asks for a repaint.
    connect(_turn, &QVariantAnimation::valueChanged, this, [chevron](const QVariant& value) {
        chevron->angle = value.toDouble();
        chevron->update();
    });
    return _filterRow;
}

QWidget* OrderHistoryScreen::buildStatusStrip(OrderController& orders) {
    _strip = new QWidget(this);
    _strip->setObjectName(QStringLiteral("historyFilterStrip"));
    _strip->setFixedHeight(OrderButtonWidget::height);
    auto* strip = new QHBoxLayout(_strip);
    strip->setContentsMargins(16, 0, 16, 0);
    strip->setSpacing(0);
    // Each button receives its position in this list as its index, so buttons and statuses must
    // keep the same order.
    const QList<std::optional<OrderStatus>>& statuses = orders.historyStatuses();
    for (int i = 0; i < statuses.size(); ++i) {
        auto* button = new OrderButtonWidget(
            Messages::text(OrderController::historyStatusKey(statuses[i])), i, orders, _strip);
        strip->addWidget(button, 1);
        _buttons.append(button);
    }
    // Starts folded, in keeping with the chevron's first angle of 0.
    _strip->hide();
    return _strip;
}

// Creates the two fixed pages; rebuildBody() adds the list page when there are orders. Progress
// goes in first, and a stacked widget shows its first page until told otherwise.
QWidget* OrderHistoryScreen::buildBody() {
    _body = new QStackedWidget(this);
    _body->setObjectName(QStringLiteral("historyBody"));
    _progress = new QWidget(_body);
    _progress->setObjectName(QStringLiteral("historyProgress"));
    auto* progressLine = new QHBoxLayout(_progress);
    progressLine->addWidget(new CircularProgressWidget(_progress), 0, Qt::AlignCenter);
    _body->addWidget(_progress);
    _empty = new QWidget(_body);
    _empty->setObjectName(QStringLiteral("historyEmptyView"));
    auto* emptyColumn = new QVBoxLayout(_empty);
    emptyColumn->addStretch(1);
    auto* emptyIcon = new QLabel(MaterialIcons::receipt, _empty);
    emptyIcon->setProperty("themeRole", QStringLiteral("hint"));
    emptyIcon->setFont(AppFonts::iconFont(72));
    emptyIcon->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyIcon);
    auto* emptyText = new QLabel(Messages::text(QStringLiteral("no_order_found")), _empty);
    emptyText->setObjectName(QStringLiteral("historyEmptyText"));
    emptyText->setProperty("themeRole", QStringLiteral("hint"));
    emptyText->setFont(robotoMedium(16));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(emptyText);
    // With stretch 1 above and 2 below, the message sits over the middle: of 300 spare pixels, 100
    // go above it and 200 below.
    emptyColumn->addStretch(2);
    _body->addWidget(_empty);
    return _body;
}

// Searches the band's children instead of keeping a list, so it reflects the band as it is now.
QList<CountWidget*> OrderHistoryScreen::counts() const {
    return _countBand->findChildren<CountWidget*>(Qt::FindDirectChildrenOnly);
}

OrderViewWidget* OrderHistoryScreen::orderView() const {
    return _view;
}

bool OrderHistoryScreen::showsProgress() const {
    return _body->currentWidget() == _progress;
}

bool OrderHistoryScreen::showsEmptyView() const {
    return _body->currentWidget() == _empty;
}

double OrderHistoryScreen::chevronAngle() const {
    // The cast holds because buildFilterRow() stores a HistoryChevron in this pointer.
    return static_cast<HistoryChevron*>(_chevron)->angle;
}

void OrderHistoryScreen::setFilterExpanded(bool expanded) {
    // Without this return, a repeated call would restart the turn for nothing.
    if (_expanded == expanded) return;
    _expanded = expanded;
    _strip->setVisible(expanded);
    _turn->stop();
    // Starting from the current angle lets a turn be reversed without a jump: folded again at 90
    // degrees, it goes from 90 to 0, still in 200 ms. Both ends are doubles, since the animation
    // interpolates between values of one type.
    _turn->setStartValue(chevronAngle());
    _turn->setEndValue(expanded ? 180.0 : 0.0);
    _turn->start();
}

void OrderHistoryScreen::rebuildCounts() {
    for (CountWidget* count : counts()) {
        _countBand->layout()->removeWidget(count);
        // Deleted at once, because counts() searches the children and would still find a widget
        // waiting for deletion. The loop runs over a returned list, which the deletions do not
        // alter.
        delete count;
    }
    const std::optional<ProfileModel>* profile =
        _deps.profile ? &_deps.profile->profileModel() : nullptr;
    // No profile controller and a profile not loaded yet are treated alike: the band disappears
    // until a later call finds a profile.
    if (!profile || !profile->has_value()) {
        _countBand->hide();
        return;
    }
    const ProfileModel& p = **profile;
    auto* band = static_cast<QHBoxLayout*>(_countBand->layout());
    band->addWidget(
        new CountWidget(Messages::text(QStringLiteral("today")), p.todaysOrderCount, _countBand),
        1);
    band->addWidget(new CountWidget(Messages::text(QStringLiteral("this_week")),
                                    p.thisWeekOrderCount, _countBand),
                    1);
    band->addWidget(new CountWidget(Messages::text(QStringLiteral("this_month")),
                                    p.thisMonthOrderCount, _countBand),
                    1);
    _countBand->show();
}

// Chooses among three states: no list yet shows progress, an empty list shows the message, and a
// list with orders shows the view.
void OrderHistoryScreen::rebuildBody() {
    const OrderController* orders = _deps.orders;
    const auto& history = orders->historyOrders();
    if (!history || history->isEmpty()) {
        // removeWidget() leaves the view a child of the stack, so it is hidden until its deferred
        // deletion. Clearing the pointer makes the next list with orders create a new view.
        if (_view) {
            _body->removeWidget(_view);
            _view->hide();
            _view->deleteLater();
            _view = nullptr;
        }
        _body->setCurrentWidget(history ? _empty : _progress);
        return;
    }
    // While there are orders the same view is kept from one change to the next.
    if (!_view) {
        _view = new OrderViewWidget(*_deps.orders, _body);
        _body->addWidget(_view);
    }
    _body->setCurrentWidget(_view);
}

// Consumes only a left release on the filter row; other events go on to the base class.
bool OrderHistoryScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _filterRow && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            setFilterExpanded(!_expanded);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
