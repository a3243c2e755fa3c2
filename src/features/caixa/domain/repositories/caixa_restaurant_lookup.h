#pragma once

#include <functional>
#include <optional>

#include <QtGlobal>

// The restaurant a cash-register call is made for: the signed-in profile's first restaurant, else
// the signed-in employee's. It throws when the profile holds an empty restaurant list, which the
// opening treats as "no restaurant" and the counter sale logs as a failed order step.
using CaixaRestaurantLookup = std::function<std::optional<qint64>()>;
