/*
 * Shows the controller's list on one of three faces: a spinner without a list, a text for an empty
 * one, or scrolled cards under day headers. refreshList starts a load and does not wait for it;
 * the follower calls rebuild when the controller changes. rebuild stores the seen count and makes
 * new cards only if the list differs from _shown. The cards just emit signals: opening goes to a
 * route or the dialog, deleting goes to the controller.
 */
#include "features/notification/screens/notification_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "common/controller_follower.h"
#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "features/notification/controllers/notification_controller.h"
#include "features/notification/helpers/notification_feed_rules.h"
#include "features/notification/widgets/notification_card_widget.h"
#include "features/notification/widgets/notification_dialog_widget.h"
#include "features/notification/widgets/update_offer_widgets.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_theme.h"
#include "util/messages.h"

namespace {

QLabel* dayHeader(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("notificationDayHeader"));
    label->setProperty("themeRole", QStringLiteral("secondaryText"));
    label->setFont(robotoMedium(13));
    label->setContentsMargins(16, 14, 16, 6);
    return label;
}

}  // namespace

NotificationScreen::NotificationScreen(NotificationScreenDeps deps, bool fromNotification,
                                       QWidget* parent)
    : QWidget(parent), _deps(deps), _fromNotification(fromNotification) {
    setObjectName(QStringLiteral("notificationScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    // A QWidget subclass paints no style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    // The page must be able to hold the focus, or Escape would not reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    _appBar = new CustomAppBarWidget(
        Messages::text(QStringLiteral("notification")), true, [this] { leave(); }, nullptr, this);
    // A page opened at launch may have none below it, and the arrow must still work then: leave()
    // goes to the first route.
    _appBar->setBackWithoutPageBelow(_fromNotification);
    page->addWidget(_appBar);

    auto* centred = new QHBoxLayout();
    centred->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout();
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _updateItem = new UpdateListItemWidget(_deps.splash, _deps.updates, this);
    _updateItem->setMaximumWidth(maxContentWidth);
    column->addWidget(_updateItem);

    // The stack shows one face at a time and starts with the first one added, the spinner.
    _faces = new QStackedWidget(this);
    _spinnerFace = new QWidget(_faces);
    auto* spinnerLayout = new QVBoxLayout(_spinnerFace);
    auto* spinner = new CircularProgressWidget(_spinnerFace);
    spinner->setObjectName(QStringLiteral("notificationSpinner"));
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    _faces->addWidget(_spinnerFace);
    _emptyFace = new QWidget(_faces);
    auto* emptyLayout = new QVBoxLayout(_emptyFace);
    auto* empty = new QLabel(Messages::text(QStringLiteral("no_notification_found")), _emptyFace);
    empty->setObjectName(QStringLiteral("notificationEmptyText"));
    empty->setProperty("themeRole", QStringLiteral("bodyText"));
    empty->setFont(robotoRegular(16));
    empty->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(empty, 0, Qt::AlignCenter);
    _faces->addWidget(_emptyFace);
    _scroll = new QScrollArea(_faces);
    _scroll->setObjectName(QStringLiteral("notificationList"));
    // The content takes the viewport's width, so with the horizontal bar off the cards shrink
    // instead of being cut.
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The wheel turned upwards at the top of the list is the pull-down of a touch screen.
    _scroll->viewport()->installEventFilter(this);
    _faces->addWidget(_scroll);
    column->addWidget(_faces, 1);

    // A layout has no maximum width, so the column is put in a widget that has one. A page 1570
    // wide leaves 400 over, 200 on each side.
    auto* holder = new QWidget(this);
    holder->setLayout(column);
    holder->setMaximumWidth(maxContentWidth);
    centred->addWidget(holder);
    page->addLayout(centred, 1);

    // A desktop has no pull gesture: F5 reloads as the pull does.
    auto* refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, this, &NotificationScreen::refreshList);

    // The follower must be in place before the load starts, or a change that comes at once would
    // not be drawn. The rebuild in between draws what the controller already holds.
    new ControllerFollower(this, {_deps.notifications}, [this] { rebuild(); });
    rebuild();
    refreshList();
}

NotificationScreen::~NotificationScreen() = default;

bool NotificationScreen::showsSpinner() const {
    return _faces->currentWidget() == _spinnerFace;
}

bool NotificationScreen::showsEmptyText() const {
    return _faces->currentWidget() == _emptyFace;
}

// The result is not returned here: it arrives through the controller and the follower's rebuild.
void NotificationScreen::refreshList() {
    if (_deps.notifications)
        runDetached(_deps.notifications->getNotificationList(), QStringLiteral("notificações"));
}

void NotificationScreen::leave() {
    if (_fromNotification)
        Navigation::offAllNamed(RouteHelper::initial);
    else
        Navigation::back();
}

// On a lone page that no notification opened, neither branch runs and the key does nothing.
void NotificationScreen::systemBack() {
    if (Navigation::depth() > 1) Navigation::back();
    if (_fromNotification) Navigation::offAllNamed(RouteHelper::initial);
}

void NotificationScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        // Accepting keeps the key from going on to the parent widget; it is done before
        // systemBack(), which may take this page away.
        event->accept();
        systemBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

void NotificationScreen::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::BackButton) {
        event->accept();
        systemBack();
        return;
    }
    QWidget::mousePressEvent(event);
}

// Only watches: the base class's answer is returned, so the wheel still scrolls the list. A list
// shorter than the viewport is always at its minimum, so there each upward turn reloads.
bool NotificationScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _scroll->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QScrollBar* bar = _scroll->verticalScrollBar();
        if (wheel->angleDelta().y() > 0 && bar->value() == bar->minimum()) refreshList();
    }
    return QWidget::eventFilter(watched, event);
}

// Each link from the splash to the image base can be missing and is tested before the next is
// followed. The slash is added here: base "img" and image "a.png" give "img/a.png".
QString NotificationScreen::imageAddress(const NotificationModel& notification) const {
    const QString image = notification.image.value_or(QString());
    if (image.isEmpty()) return {};
    QString base;
    if (_deps.splash && _deps.splash->configModel() && _deps.splash->configModel()->baseUrls)
        base = _deps.splash->configModel()->baseUrls->notificationImageUrl.value_or(QString());
    return base + QLatin1Char('/') + image;
}

void NotificationScreen::openDetails(const NotificationModel& notification) {
    // An absent route stands for the dialog, so no kind is tested again here.
    if (const std::optional<QString> route = NotificationFeedRules::routeOf(notification)) {
        Navigation::toNamed(*route);
        return;
    }
    runDetached(NotificationDialogWidget::open(notification, imageAddress(notification)),
                QStringLiteral("notificação"));
}

void NotificationScreen::rebuild() {
    if (!_deps.notifications) {
        _faces->setCurrentWidget(_spinnerFace);
        return;
    }
    const std::optional<QList<NotificationModel>>& list = _deps.notifications->notificationList();
    // An absent list is not an empty one: it keeps the spinner, while an empty one brings the
    // text.
    if (!list) {
        _faces->setCurrentWidget(_spinnerFace);
        return;
    }
    // What the operator has seen is what was drawn last, at every redraw.
    _deps.notifications->saveSeenNotificationCount(list->size());
    if (list->isEmpty()) {
        _faces->setCurrentWidget(_emptyFace);
        // Remembered although no card is drawn: if the former list comes back after an empty one,
        // it differs from _shown and is drawn anew.
        _shown = list;
        return;
    }
    _faces->setCurrentWidget(_scroll);
    // The comparison covers every field, so a change in updatedAt alone also redraws. Returning
    // here keeps the cards, the scroll position and a swipe in progress. The second test makes
    // sure that there are cards to keep.
    if (_shown == list && !_cards.isEmpty()) return;
    _shown = list;
    // Only the pointers go here; the widgets belong to the old content and are deleted with it.
    _cards.clear();
    _headers.clear();
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("notificationListContent"));
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 12);
    rows->setSpacing(0);
    // A local copy for the delete handler, which does not capture the screen: a deletion under way
    // needs nothing of this widget.
    NotificationController* controller = _deps.notifications;
    for (const NotificationFeedRow& row : NotificationFeedRules::feedRows(*list)) {
        if (row.dayHeader) {
            QLabel* header = dayHeader(*row.dayHeader, content);
            rows->addWidget(header);
            _headers.append(header);
            // A header row carries index -1, which must not reach list->at() below.
            continue;
        }
        const NotificationModel& notification = list->at(row.index);
        auto* card = new NotificationCardWidget(notification, imageAddress(notification), content);
        // The handler holds its own copy of the notification, because the controller's list may
        // have changed by the time of the click.
        connect(card, &NotificationCardWidget::openRequested, this,
                [this, notification] { openDetails(notification); });
        connect(card, &NotificationCardWidget::deleteRequested, this, [controller, notification] {
            runDetached(NotificationFeedRules::deleteReporting(controller, notification),
                        QStringLiteral("excluir notificação"));
        });
        rows->addWidget(card);
        _cards.append(card);
    }
    // Takes up the spare height, so a few cards stay at the top instead of spreading out.
    rows->addStretch(1);
    // The old content may hold the card whose signal is being handled: it goes later.
    if (QWidget* old = _scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    // setWidget() would delete a content still in place at once, which is why the old one is taken
    // out first. The new content must have its layout by now; the scroll area owns it from here.
    _scroll->setWidget(content);
}
