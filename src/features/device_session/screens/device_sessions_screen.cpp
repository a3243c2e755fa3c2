/*
 * Shows the controller's sessions as one of three stacked faces: a progress ring, an empty notice
 * or a scrolled list of cards. The constructor builds the faces once, connects the controller's
 * change signal to rebuild and asks for the first load from the event loop. The screen only starts
 * loads; what they bring comes back through that signal, and rebuild then throws the old cards
 * away and makes new ones from the controller's list.
 */
#include "features/device_session/screens/device_sessions_screen.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "common/widgets/circular_progress_widget.h"
#include "common/widgets/custom_app_bar_widget.h"
#include "features/device_session/device_session_controller.h"
#include "features/device_session/widgets/session_card.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "util/clock.h"

DeviceSessionsScreen::DeviceSessionsScreen(DeviceSessionController& controller,
                                           std::function<QDateTime()> now, QWidget* parent)
    : QWidget(parent), _controller(controller), _now(std::move(now)) {
    // Calling an empty std::function throws, so the default must be in place before the first
    // rebuild at the end of this constructor.
    if (!_now) _now = [] { return Clock::now(); };
    setObjectName(QStringLiteral("deviceSessionsScreen"));
    setProperty("themeRole", QStringLiteral("scaffold"));
    setAttribute(Qt::WA_StyledBackground);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        new CustomAppBarWidget(QStringLiteral("Dispositivos Conectados"), true, {}, nullptr, this));

    _faces = new QStackedWidget(this);
    auto* loading = new QWidget(_faces);
    auto* loadingLayout = new QVBoxLayout(loading);
    _progress = new CircularProgressWidget(loading);
    _progress->setObjectName(QStringLiteral("deviceSessionsProgress"));
    _progress->setFixedSize(40, 40);
    loadingLayout->addWidget(_progress, 0, Qt::AlignCenter);
    // Added first, so it gets index 0, the number rebuild and showsProgress use; the other two
    // faces are found by pointer.
    _faces->addWidget(loading);

    _empty = new QWidget(_faces);
    _empty->setObjectName(QStringLiteral("deviceSessionsEmpty"));
    auto* emptyLayout = new QVBoxLayout(_empty);
    emptyLayout->addStretch(1);
    auto* icon = new QLabel(MaterialIcons::devices, _empty);
    icon->setProperty("themeRole", QStringLiteral("disabledText"));
    icon->setFont(AppFonts::iconFont(80));
    icon->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(icon);
    auto* emptyText = new QLabel(QStringLiteral("Nenhum dispositivo registrado"), _empty);
    emptyText->setObjectName(QStringLiteral("deviceSessionsEmptyText"));
    emptyText->setProperty("themeRole", QStringLiteral("secondaryText"));
    emptyText->setFont(robotoRegular(16));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(emptyText);
    emptyLayout->addStretch(1);
    _faces->addWidget(_empty);

    _scroll = new QScrollArea(_faces);
    _scroll->setObjectName(QStringLiteral("deviceSessionsList"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(_scroll);
    body->setProperty("themeRole", QStringLiteral("scaffold"));
    body->setAttribute(Qt::WA_StyledBackground);
    _list = new QVBoxLayout(body);
    _list->setContentsMargins(margin, margin, margin, margin);
    _list->setSpacing(cardSpacing);
    // This stretch stays the last item: it keeps a few cards at the top, and rebuild inserts in
    // front of it.
    _list->addStretch(1);
    _scroll->setWidget(body);
    // The wheel turned upwards at the top of the list is the pull-down of a touch screen.
    _scroll->viewport()->installEventFilter(this);
    _faces->addWidget(_scroll);
    page->addWidget(_faces, 1);

    connect(&_controller, &Controller::changed, this, &DeviceSessionsScreen::rebuild);
    // Shows what the controller already holds, without waiting for its next change.
    rebuild();
    // After the first frame, as the page opens.
    QTimer::singleShot(0, this, [this] {
        // The screen is the timer's context object, so one destroyed before the event loop gets
        // here starts no load.
        runDetached(_controller.loadSessions(), QStringLiteral("device sessions"));
    });
}

DeviceSessionsScreen::~DeviceSessionsScreen() = default;

void DeviceSessionsScreen::refreshList() {
    // One turn of the wheel can bring several events; those that come while a load runs start no
    // other.
    if (_controller.isLoading()) return;
    runDetached(_controller.loadSessions(), QStringLiteral("device sessions"));
}

bool DeviceSessionsScreen::showsProgress() const {
    return _faces->currentIndex() == 0;
}

bool DeviceSessionsScreen::showsEmptyText() const {
    return _faces->currentWidget() == _empty;
}

bool DeviceSessionsScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _scroll->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QScrollBar* bar = _scroll->verticalScrollBar();
        // The filter runs before the list scrolls, so the step that reaches the top does not load,
        // only the next one. With the bar at 30, a step up finds 30 and merely scrolls; the
        // following one finds 0 and reloads. A list too short to scroll is at its minimum all the
        // time.
        if (wheel->angleDelta().y() > 0 && bar->value() == bar->minimum()) refreshList();
    }
    // The wheel event is passed on, so the list still scrolls.
    return QWidget::eventFilter(watched, event);
}

void DeviceSessionsScreen::rebuild() {
    // deleteLater keeps the cards alive until control is back in the event loop, so a change
    // raised from within a card's own call does not destroy it under that call. Hiding takes them
    // out of the arrangement at once; otherwise old and new cards would show together until then.
    for (SessionCard* card : _cards) {
        card->hide();
        card->deleteLater();
    }
    _cards.clear();
    // A running load wins over sessions already held: no cards are made until a change finds it
    // finished.
    if (_controller.isLoading()) {
        _faces->setCurrentIndex(0);
        return;
    }
    const QList<DeviceSessionModel>& sessions = _controller.sessions();
    if (sessions.isEmpty()) {
        _faces->setCurrentWidget(_empty);
        return;
    }
    // Read once, so that all the cards tell their times from the same moment.
    const QDateTime now = _now();
    QWidget* body = _scroll->widget();
    for (const DeviceSessionModel& session : sessions) {
        auto* card = new SessionCard(session, _controller, now, body);
        // In front of the trailing stretch, which keeps the order of the controller's list. Hidden
        // cards awaiting deletion still count: with two of them and the stretch the count is 3, so
        // the first new card goes in at 2, after both.
        _list->insertWidget(_list->count() - 1, card);
        _cards.append(card);
    }
    _faces->setCurrentWidget(_scroll);
}
