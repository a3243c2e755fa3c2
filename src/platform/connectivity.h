#pragma once

#include <QObject>

#include <memory>

// Whether the PC has a network, as the operating system sees it. Screens subscribe for as long as
// they are open.
class Connectivity : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Connectivity)

public:
    explicit Connectivity(QObject* parent = nullptr) : QObject(parent) {}
    ~Connectivity() override = default;

    // Starts reporting: the state of the moment comes first (on the next turn of the event loop,
    // at every call), then one changed() per change. Watchers that care only about changes skip
    // the first report.
    virtual void watch() = 0;

    // The platform's implementation: the system's network information when a backend of it loads,
    // else a PC that is taken to be always connected.
    static std::unique_ptr<Connectivity> createDefault();

Q_SIGNALS:
    // connected: any network at all (wired, wireless, mobile or other); false: none.
    void changed(bool connected);
};
