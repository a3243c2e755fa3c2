/*
 * Keeps each source with its busy query and reduces them to one answer, announced only when it
 * flips. Adding a source, its change signal and its destruction all end in reevaluate().
 */
#include "helper/runtime/busy_source_registry.h"

#include "helper/get_di.h"

void BusySourceRegistry::addSource(QObject* source, std::function<bool()> isBusy) {
    _sources.append({source, std::move(isBusy)});
    connect(source, &QObject::destroyed, this, [this] {
        // Qt clears the QPointer before it emits destroyed, so the dying source already reads as
        // null here.
        _sources.removeIf([](const Source& s) { return s.object.isNull(); });
        reevaluate();
    });
    reevaluate();
}

bool BusySourceRegistry::isAnyBusy() const {
    for (const Source& s : _sources) {
        if (s.object && s.isBusy && s.isBusy()) return true;
    }
    return false;
}

int BusySourceRegistry::sourceCount() const {
    int n = 0;
    for (const Source& s : _sources) n += s.object ? 1 : 0;
    return n;
}

void BusySourceRegistry::reevaluate() {
    const bool now = isAnyBusy();
    if (now == _lastAnswer) return;
    // Stored before the signal, so a slot that leads back here compares with the new answer.
    _lastAnswer = now;
    Q_EMIT busyChanged(now);
}

BusySourceRegistry* BusySourceRegistry::current() {
    return Get::tryFind<BusySourceRegistry>();
}
