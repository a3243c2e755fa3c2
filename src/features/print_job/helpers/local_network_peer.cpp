/*
 * Decides whether an address is local by testing it against a fixed list of subnets, after
 * bringing it to a comparable form.
 */
#include "features/print_job/helpers/local_network_peer.h"

#include <QHostAddress>
#include <QList>
#include <QPair>

bool isLocalNetworkPeer(const QHostAddress& address) {
    // Parsed once, on the first call, then shared by later ones.
    static const QList<QPair<QHostAddress, int>> localNetworks = {
        QHostAddress::parseSubnet(QStringLiteral("127.0.0.0/8")),
        QHostAddress::parseSubnet(QStringLiteral("10.0.0.0/8")),
        QHostAddress::parseSubnet(QStringLiteral("172.16.0.0/12")),
        QHostAddress::parseSubnet(QStringLiteral("192.168.0.0/16")),
        QHostAddress::parseSubnet(QStringLiteral("169.254.0.0/16")),
        QHostAddress::parseSubnet(QStringLiteral("::1/128")),
        QHostAddress::parseSubnet(QStringLiteral("fc00::/7")),
        QHostAddress::parseSubnet(QStringLiteral("fe80::/10")),
    };
    QHostAddress peer = address;
    // A dual-stack socket shows IPv4 peers as ::ffff:a.b.c.d.
    bool mapped = false;
    const quint32 v4 = peer.toIPv4Address(&mapped);
    if (mapped) peer = QHostAddress(v4);
    // Link-local peers may carry an interface, as in fe80::1%eth0; only the address matters here.
    peer.setScopeId(QString());
    for (const auto& network : localNetworks)
        if (peer.isInSubnet(network)) return true;
    return false;
}
