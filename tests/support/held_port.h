#pragma once

#include <QtGlobal>

// A loopback port held from every other program on the machine: a socket bound to it that never
// listens. A connection to it is refused, never taken by another test's double or a printer
// bridge that the system gave the port to, as happens to the port of a listener that is only
// closed. A listener of the test's own that asks for the port by number still gets it (the
// system never hands a held port to one that asks for any port), so a case can also keep a
// port free for the listener it starts next.
class HeldPort final {
public:
    // A port the system chooses.
    HeldPort();
    // This port, which a listener of the case has just closed or is about to open.
    explicit HeldPort(quint16 port);
    ~HeldPort();
    HeldPort(const HeldPort&) = delete;
    HeldPort& operator=(const HeldPort&) = delete;

    // 0 when no socket could be bound.
    quint16 port() const { return _port; }

private:
    int _socket = -1;
    quint16 _port = 0;
};
