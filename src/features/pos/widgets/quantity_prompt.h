#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

// Opens the quantity prompt over the current view; none when cancelled.
QCoro::Task<std::optional<int>> askQuantity(int current);
