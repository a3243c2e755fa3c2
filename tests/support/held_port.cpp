#include "support/held_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

HeldPort::HeldPort() : HeldPort(0) {}

HeldPort::HeldPort(quint16 port) {
    _socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_socket < 0) return;
    // Address reuse lets the port be bound while connections the closed listener took still wait
    // out their close, and lets a listener of the case's own that also asks for reuse (as Qt's
    // do) take it by number; the system never hands a port bound this way to a listener that
    // asks for any port.
    const int on = 1;
    ::setsockopt(_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    if (::bind(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(_socket);
        _socket = -1;
        return;
    }
    _port = ntohs(address.sin_port);
}

HeldPort::~HeldPort() {
    if (_socket >= 0) ::close(_socket);
}
