/*
 * Turns an upward wheel at the top of a list, F5 or a direct call into one refresh at a time. Each
 * way in leads to pull(), which shows the spinner row and starts run() as a detached task. run()
 * awaits the refresh and then has finish() hide the row, also after an exception.
 */
#include "common/widgets/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>

#include "common/widgets/circular_progress_widget.h"
#include "helper/runtime/detached_task.h"

PullToRefresh::PullToRefresh(QAbstractScrollArea* list, std::function<QCoro::Task<>()> refresh,
                             QString what, QWidget* parent)
    : QWidget(parent), _refresh(std::move(refresh)), _what(std::move(what)) {
    setObjectName(QStringLiteral("pullToRefresh"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 8);
    _spinner = new CircularProgressWidget(this);
    _spinner->setFixedSize(28, 28);
    row->addWidget(_spinner, 0, Qt::AlignCenter);
    hide();
    setList(list);
}

PullToRefresh::~PullToRefresh() = default;

void PullToRefresh::pullOnF5(QWidget* page) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F5), page);
    connect(shortcut, &QShortcut::activated, this, &PullToRefresh::pull);
}

void PullToRefresh::setSpinnerColor(const QColor& color) {
    _spinner->setColor(color);
}

void PullToRefresh::setList(QAbstractScrollArea* list) {
    // The old viewport gives up the filter first, so a replaced list no longer pulls. A null list
    // just detaches.
    if (_list) _list->viewport()->removeEventFilter(this);
    _list = list;
    if (_list) _list->viewport()->installEventFilter(this);
}

void PullToRefresh::pull() {
    if (_refreshing || !_refresh) return;
    // Set before _refresh() is called, so that a refresh which ends at once still has finish()
    // clear the flag last.
    _refreshing = true;
    show();
    runDetached(run(_refresh(), QPointer<PullToRefresh>(this)), _what);
}

// Static, with its parameters taken by value into the coroutine's frame: the refresh can outlive
// this widget, and finish() is then skipped.
QCoro::Task<> PullToRefresh::run(QCoro::Task<> refresh, QPointer<PullToRefresh> self) {
    try {
        co_await std::move(refresh);
    } catch (...) {
        if (self) self->finish();
        throw;
    }
    if (self) self->finish();
}

void PullToRefresh::finish() {
    _refreshing = false;
    hide();
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
    // The type first: a list being destroyed still sends its viewport events, and is no longer
    // a scroll area then.
    if (event->type() == QEvent::Wheel && _list && watched == _list->viewport()) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QScrollBar* bar = _list->verticalScrollBar();
        // A list too short to scroll is at its minimum too, so it pulls as well. The event is not
        // consumed here.
        if (wheel->angleDelta().y() > 0 && bar->value() == bar->minimum()) pull();
    }
    return QWidget::eventFilter(watched, event);
}
