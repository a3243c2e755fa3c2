#pragma once

#include <QString>

// Whom a chat request names on the other side: the details read asks with "user" for a customer,
// the send writes "customer"; a delivery man is "delivery_man" in both.
enum class UserType { customer, user, deliveryMan };

QString userTypeName(UserType type);
