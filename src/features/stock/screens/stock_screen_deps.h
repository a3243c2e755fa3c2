#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "features/category/domain/models/selecao_categoria.h"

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
    // The category picker of the menu options: a category with one of its sub-categories, or
    // none when the user went back; none here offers no choice.
    std::function<QCoro::Task<std::optional<SelecaoCategoria>>()> pickCategory;
};
