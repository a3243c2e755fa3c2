#pragma once

#include <QString>

#include <optional>

// What a stock command or a read whose failure its screen reports answers: the value, or the
// text that says why there is none. Exactly one of them is present.
template <class T>
struct StockResult final {
    std::optional<QString> error;
    std::optional<T> value;

    static StockResult failure(QString text) { return {std::move(text), std::nullopt}; }
    static StockResult success(T made) { return {std::nullopt, std::move(made)}; }
};
