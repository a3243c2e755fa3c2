/*
 * Names three vendor API paths once, so that including tests share one definition.
 */
#pragma once

#include <QString>

inline const QString currentOrders = QStringLiteral("/api/v1/vendor/current-orders");
inline const QString singleOrder = QStringLiteral("/api/v1/vendor/order");
inline const QString orderDetails = QStringLiteral("/api/v1/vendor/order-details");
