#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

// Where a reprint of a table goes: the bill on the default printer, the kitchen tickets on the
// print points, or both.
enum class ReprintTarget { conferencia, comanda, both };

// The question the summary's reprint asks first. The printer settings answer it with their
// destination sheet; without one the reprint does not start.
class TableReprintPrompt {
public:
    virtual ~TableReprintPrompt() = default;
    // None when the question was dismissed.
    virtual QCoro::Task<std::optional<ReprintTarget>> askReprintTarget() = 0;
};
