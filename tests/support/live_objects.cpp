#include "support/live_objects.h"

#include <QAbstractEventDispatcher>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QtGlobal>
#include <mutex>
#include <unordered_set>
#include <vector>

// The toolkit's hook table, exported for debugging tools: its slots are the table's version,
// its size, the toolkit's version, then the callbacks for an object made and one destroyed.
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace LiveObjects {
namespace {

constexpr int sizeSlot = 1;
constexpr int versionSlot = 2;
constexpr int addedSlot = 3;
constexpr int removedSlot = 4;

std::mutex& lock() {
    static std::mutex mutex;
    return mutex;
}

// Objects are made and destroyed on every thread (the network's among them).
std::unordered_set<QObject*>& live() {
    static std::unordered_set<QObject*> objects;
    return objects;
}

void added(QObject* object) {
    const std::lock_guard guard(lock());
    live().insert(object);
}

void removed(QObject* object) {
    const std::lock_guard guard(lock());
    live().erase(object);
}

}  // namespace

bool watch() {
    if (watching()) return true;
    if (qtHookData[sizeSlot] <= removedSlot || qtHookData[versionSlot] != QT_VERSION) return false;
    if (qtHookData[addedSlot] != 0 || qtHookData[removedSlot] != 0) return false;
    qtHookData[addedSlot] = reinterpret_cast<quintptr>(&added);
    qtHookData[removedSlot] = reinterpret_cast<quintptr>(&removed);
    return true;
}

bool watching() {
    return qtHookData[addedSlot] == reinterpret_cast<quintptr>(&added);
}

Count count() {
    // This thread's objects cannot be destroyed while it counts them, so they are read after the
    // lock is let go: the dispatcher may make objects of its own, which would take the lock.
    std::vector<QObject*> mine;
    {
        const std::lock_guard guard(lock());
        mine.reserve(live().size());
        for (QObject* object : live())
            if (object->thread() == QThread::currentThread()) mine.push_back(object);
    }
    Count result;
    result.objects = static_cast<int>(mine.size());
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher) return result;
    for (QObject* object : mine) {
        ++result.objectsByClass[QString::fromLatin1(object->metaObject()->className())];
        const auto timers = dispatcher->registeredTimers(object);
        if (timers.isEmpty()) continue;
        result.timers += static_cast<int>(timers.size());
        result.timersByClass[QString::fromLatin1(object->metaObject()->className())] +=
            static_cast<int>(timers.size());
    }
    return result;
}

namespace {

QString growth(const QMap<QString, int>& before, const QMap<QString, int>& after) {
    QStringList grown;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const int more = it.value() - before.value(it.key());
        if (more > 0) grown << QStringLiteral("%1 +%2").arg(it.key()).arg(more);
    }
    return grown.join(QStringLiteral(", "));
}

}  // namespace

QString timerGrowth(const Count& before, const Count& after) {
    return growth(before.timersByClass, after.timersByClass);
}

QString objectGrowth(const Count& before, const Count& after) {
    return growth(before.objectsByClass, after.objectsByClass);
}

}  // namespace LiveObjects
