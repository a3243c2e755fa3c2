#pragma once

#include <QList>
#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

class DatePicker;
class StockBalanceController;
class StockCategoryNamesHelper;
struct Product;

// What the stock count screens are given, from the container.
struct StockBalanceScreenDeps final {
    StockBalanceController* balances = nullptr;
    StockCategoryNamesHelper* names = nullptr;
    // The catalogue's products whose name matches a text (order taking's product search).
    std::function<QCoro::Task<QList<Product>>(QString text)> searchProduct;
    // The calendar of the list's date fields; none shows no calendar.
    std::function<DatePicker*()> datePicker;
};
