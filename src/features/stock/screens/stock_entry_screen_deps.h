#pragma once

#include <functional>

class FilePicker;
class StockEntryController;

// What the stock entry screen is given, from the container.
struct StockEntryScreenDeps final {
    StockEntryController* entries = nullptr;
    // The file dialog the invoice is picked in; none picks nothing.
    std::function<FilePicker*()> filePicker;
};
