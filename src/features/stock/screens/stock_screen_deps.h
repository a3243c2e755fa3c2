#pragma once

#include <functional>
#include <memory>

class DatePicker;
class DebounceTimer;
class ManualEntryController;
class StockController;
class StockEntryController;

// What the stock screens are given, from the container.
struct StockScreenDeps final {
    StockController* stock = nullptr;
    StockEntryController* entries = nullptr;
    ManualEntryController* manualEntries = nullptr;
    // The wait of the supplier search; a test gives one it runs by hand.
    std::function<std::unique_ptr<DebounceTimer>()> debounce;
    // The calendar of the date fields; none shows no calendar.
    std::function<DatePicker*()> datePicker;
};
