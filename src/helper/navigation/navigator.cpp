#include "helper/navigation/navigator.h"

#include <qcoro/qcorosignal.h>

#include <exception>

#include "util/app_logger.h"

void NavResult::complete(const QVariant& value) {
    if (_done) return;
    _done = true;
    _value = value;
    Q_EMIT completed(value);
}

namespace {

QCoro::Task<QVariant> awaitResult(std::shared_ptr<NavResult> result) {
    if (!result) co_return QVariant();
    if (!result->isDone()) co_await qCoro(result.get(), &NavResult::completed);
    co_return result->value();
}

}  // namespace

Navigator::Navigator(NavigatorHost* host, QObject* parent) : QObject(parent), _host(host) {}

Navigator::~Navigator() {
    // Whoever still awaits a view gets no result rather than waiting for ever.
    QList<std::shared_ptr<NavResult>> closed;
    while (!_stack.isEmpty()) closed.append(popAt(_stack.size() - 1));
    for (const auto& r : closed) r->complete(QVariant());
}

qsizetype Navigator::topIndex() const {
    for (qsizetype i = _stack.size() - 1; i >= 0; --i) {
        if (_stack[i].entry.kind != ViewKind::overlay) return i;
    }
    return -1;
}

qsizetype Navigator::nonOverlayCount() const {
    qsizetype n = 0;
    for (const auto& s : _stack) n += s.entry.kind != ViewKind::overlay ? 1 : 0;
    return n;
}

std::optional<ViewKind> Navigator::topViewKind() const {
    const qsizetype top = topIndex();
    if (top < 0) return std::nullopt;
    return _stack[top].entry.kind;
}

QString Navigator::currentRoute() const {
    const qsizetype top = topIndex();
    return top < 0 ? QString() : _stack[top].entry.route;
}

QList<NavEntry> Navigator::entries() const {
    QList<NavEntry> out;
    out.reserve(_stack.size());
    for (const auto& s : _stack) out.append(s.entry);
    return out;
}

Navigator::Slot Navigator::makeRouteSlot(const QString& route, const QVariant& argument) {
    Slot slot;
    slot.entry.id = _nextId++;
    slot.entry.kind = ViewKind::page;
    slot.entry.route = route;
    slot.entry.match = RouteHelper::parse(route);
    slot.entry.argument = argument;
    const PageBuilder* builder = RouteHelper::builderFor(slot.entry.match.path);
    slot.entry.known = builder != nullptr;
    if (builder && *builder) {
        try {
            slot.entry.view = (*builder)(slot.entry.match.params, argument);
        } catch (const std::exception& e) {
            AppLogger::instance().log(LogCategory::system,
                                      QStringLiteral("Rota sem tela: ") + slot.entry.match.path,
                                      QString::fromUtf8(e.what()), LogLevel::warning);
            slot.entry.view = nullptr;
        }
    }
    return slot;
}

std::shared_ptr<NavResult> Navigator::pushSlot(Slot slot) {
    slot.result = std::make_shared<NavResult>();
    _stack.append(slot);
    if (_host) _host->attach(slot.entry);
    return slot.result;
}

std::shared_ptr<NavResult> Navigator::pushRoute(const QString& route, const QVariant& argument) {
    if (topIndex() >= 0 && route == currentRoute()) return nullptr;
    auto result = pushSlot(makeRouteSlot(route, argument));
    Q_EMIT stackChanged(currentRoute());
    return result;
}

std::shared_ptr<NavResult> Navigator::popAt(qsizetype index) {
    Slot slot = _stack.takeAt(index);
    if (_host) _host->detach(slot.entry);
    return slot.result;
}

void Navigator::finish(const QList<std::shared_ptr<NavResult>>& closed, const QVariant& result) {
    // Results are handed out once the stack is settled: an awaiting caller that navigates again
    // at once then sees the new stack, not one in the middle of a change.
    Q_EMIT stackChanged(currentRoute());
    for (const auto& r : closed) r->complete(result);
}

void Navigator::toNamed(const QString& route, const QVariant& argument) {
    pushRoute(route, argument);
}

QCoro::Task<QVariant> Navigator::toNamedForResult(QString route, QVariant argument) {
    return awaitResult(pushRoute(route, argument));
}

void Navigator::offNamed(const QString& route, const QVariant& argument) {
    if (topIndex() >= 0 && route == currentRoute()) return;
    // The new screen is built before the old one goes, so a builder can still read what it needs.
    Slot slot = makeRouteSlot(route, argument);
    QList<std::shared_ptr<NavResult>> closed;
    if (const qsizetype top = topIndex(); top >= 0) closed.append(popAt(top));
    pushSlot(std::move(slot));
    finish(closed, QVariant());
}

void Navigator::offAllNamed(const QString& route, const QVariant& argument) {
    Slot slot = makeRouteSlot(route, argument);
    QList<std::shared_ptr<NavResult>> closed;
    // Overlays (the alarms' banners) float above the screens and outlive any navigation.
    for (qsizetype top = topIndex(); top >= 0; top = topIndex()) closed.append(popAt(top));
    pushSlot(std::move(slot));
    finish(closed, QVariant());
}

void Navigator::back(const QVariant& result) {
    // The last page stays: closing it would leave the window without a screen. Overlays are not
    // the topmost view: only closeView removes them.
    const qsizetype top = topIndex();
    if (top < 0) return;
    if (nonOverlayCount() == 1 && _stack[top].entry.kind == ViewKind::page) return;
    finish({popAt(top)}, result);
}

void Navigator::backUntil(const QString& path) {
    qsizetype keep = -1;
    for (qsizetype i = _stack.size() - 1; i >= 0 && keep < 0; --i) {
        const NavEntry& entry = _stack[i].entry;
        if (entry.kind != ViewKind::overlay && !entry.route.isEmpty() && entry.match.path == path)
            keep = i;
    }
    // Without a view of that path the first page stays, as back() would leave it.
    if (keep < 0) {
        for (qsizetype i = 0; i < _stack.size() && keep < 0; ++i)
            if (_stack[i].entry.kind != ViewKind::overlay) keep = i;
    }
    if (keep < 0) return;
    QList<std::shared_ptr<NavResult>> closed;
    // Overlays (the alarms' banners) float above the screens and outlive any navigation.
    for (qsizetype i = _stack.size() - 1; i > keep; --i)
        if (_stack[i].entry.kind != ViewKind::overlay) closed.append(popAt(i));
    if (closed.isEmpty()) return;
    finish(closed, QVariant());
}

QCoro::Task<QVariant> Navigator::showView(ViewKind kind, ViewFactory factory) {
    Slot slot;
    slot.entry.id = _nextId++;
    slot.entry.kind = kind;
    slot.entry.known = true;
    slot.entry.view = factory ? factory() : nullptr;
    auto result = pushSlot(std::move(slot));
    Q_EMIT stackChanged(currentRoute());
    return awaitResult(std::move(result));
}

bool Navigator::closeView(const QWidget* view, const QVariant& result) {
    if (!view) return false;
    for (qsizetype i = _stack.size() - 1; i >= 0; --i) {
        if (_stack[i].entry.view == view) {
            if (_stack.size() == 1 && _stack[i].entry.kind == ViewKind::page) return false;
            finish({popAt(i)}, result);
            return true;
        }
    }
    return false;
}
