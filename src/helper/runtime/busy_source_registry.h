#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

// The controllers whose commands the shared dialogs must not let start twice. Each registers as
// a busy source (its "is busy" query and the signal it sends when that changes); a dialog asks
// the registry alone and so links to none of them.
class BusySourceRegistry final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BusySourceRegistry)

public:
    explicit BusySourceRegistry(QObject* parent = nullptr) : QObject(parent) {}
    ~BusySourceRegistry() override = default;

    // `source` leaves the registry when it is destroyed.
    template <class Source, class Signal>
    void add(Source* source, std::function<bool()> isBusy, Signal changedSignal) {
        if (!source) return;
        addSource(source, std::move(isBusy));
        QObject::connect(source, changedSignal, this, &BusySourceRegistry::reevaluate);
    }

    // Joins `source` to the program's registry, when the program has one.
    template <class Source, class Signal>
    static void join(Source* source, bool (Source::*isBusy)() const, Signal changedSignal) {
        if (BusySourceRegistry* registry = current())
            registry->add(
                source, [source, isBusy] { return (source->*isBusy)(); }, changedSignal);
    }

    bool isAnyBusy() const;
    int sourceCount() const;

    // The program's registry; none in a program that keeps none.
    static BusySourceRegistry* current();

Q_SIGNALS:
    // Whenever the answer of isAnyBusy() changes.
    void busyChanged(bool anyBusy);

private:
    struct Source {
        QPointer<QObject> object;
        std::function<bool()> isBusy;
    };
    void addSource(QObject* source, std::function<bool()> isBusy);
    void reevaluate();

    QList<Source> _sources;
    bool _lastAnswer = false;
};
