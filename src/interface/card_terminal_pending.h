#pragma once

#include <optional>

#include <qcoro/qcorotask.h>

// Whether the card terminal's pre-sale queue holds charges still waiting for a card or being
// processed; none when the queue could not be read. The cash register asks it before closing.
class CardTerminalPending {
public:
    virtual ~CardTerminalPending() = default;
    virtual QCoro::Task<std::optional<bool>> temPreVendaPendente() = 0;
};
