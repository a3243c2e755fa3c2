#pragma once

#include <functional>
#include <memory>

class DebounceTimer;
class StockController;
class StockEntryController;

// What the stock screens are given, from the container.
struct StockScreenDependencies final {
    StockController* stock = nullptr;
    StockEntryController* entries = nullptr;
    // The wait of the supplier search; a test gives one it runs by hand.
    std::function<std::unique_ptr<DebounceTimer>()> debounce;
};
