#pragma once

#include <QString>

#include <optional>

// What the gateway screen knows of who is looking at it.
struct GatewayViewerFacts final {
    bool employee = false;
    QString employeeFirstName;
    QString employeeLastName;
    QString employeeRoleName;
    std::optional<QString> ownerFirstName;
    std::optional<QString> ownerLastName;
    // The name of the owner's first restaurant; none without one.
    std::optional<QString> ownerRestaurantName;
    // The restaurant this device is linked to.
    QString linkedVendorName;
    // None when the per-device settings cannot be read.
    std::optional<QString> deviceName;
};

// The four rows of "Quem está vendo esta tela".
struct GatewayViewerRows final {
    QString name;
    QString role;
    QString restaurant;
    QString device;
};

GatewayViewerRows gatewayViewerRows(const GatewayViewerFacts& facts);

// How a link request or a connected account is named: its requester, else "Conta".
QString gatewayAccountName(const std::optional<QString>& requesterName);
