#pragma once

class QHostAddress;

// Whether a peer stands on this PC or on a local private network (loopback, the private IPv4
// ranges, link-local, IPv6 unique-local and link-local): the only machines the print bridge
// prints for.
bool isLocalNetworkPeer(const QHostAddress& address);
