/*
 * Answers the food and campaign report requests with paged totals. The food report is built anew
 * on each request: foodPage makes up rows for the days before the start, addOrdersSold adds what
 * the double's own orders sold since, and only then are the average and the page taken. The
 * campaign orders depend on the start alone, so they are generated once at installation, and
 * campaignPage filters and cuts them per request. Both take the period from the from and to
 * parameters and the page from offset.
 */
#include "fixtures.h"
#include "fixtures_common.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cmath>

#include "support/backend_double.h"
#include "util/json.h"

// The food and campaign reports: every fourth product of the catalogue sold over the days asked
// for before the double's start (300 foods of the 1,200) with what its orders sold since, and two
// months of orders that came through the platform's campaigns up to the start, both paged ten at
// a time as the back end pages them.
namespace campaign_food_report_fixture {

constexpr int pageSize = 10;

// offset is a page number counted from 1, not a row count. A missing or unreadable value turns
// into 0 and so into page 1.
int pageAsked(const RecordedRequest& request) {
    return std::max(1, fixture::queryParameter(request, "offset").toInt());
}

// The days of the period asked for before the double's first day: the history it makes up. From
// its first day on, the report holds what the double's orders sold.
qint64 historyDaysAsked(const RecordedRequest& request, const QDateTime& started) {
    const QDate from = QDate::fromString(fixture::queryParameter(request, "from"), Qt::ISODate);
    QDate to = QDate::fromString(fixture::queryParameter(request, "to"), Qt::ISODate);
    // A period that is missing, unreadable or reversed counts as one day of history. Otherwise the
    // end is cut to the day before the start: with a start on the 10th, the 1st to the 15th gives
    // 9 days, and a period beginning on the 10th gives 0.
    if (!from.isValid() || !to.isValid() || to < from) return 1;
    if (to >= started.date()) to = started.date().addDays(-1);
    return to < from ? 0 : from.daysTo(to) + 1;
}

// The catalogue's records leave fields out or null.
std::string textOf(const Json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double numberOf(const Json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_number() ? it->get<double>() : 0.0;
}

double cents(double value) {
    return std::round(value * 100) / 100;
}

// An order with no status counts as not ended, so its lines are still added to the report.
bool ended(const Json& order) {
    const std::string status = textOf(order, "order_status");
    return status == "canceled" || status == "refunded" || status == "failed";
}

// What the double's orders placed since its start and in the period sold, a row per product in
// the order first sold: its units and what they came to.
void addOrdersSold(BackendDouble& backend, const QDateTime& started, const RecordedRequest& request,
                   Json& sold) {
    const std::string from = fixture::queryParameter(request, "from").toStdString();
    const std::string to = fixture::queryParameter(request, "to").toStdString();
    // Times are compared as text, which follows their order in time because year, month and day
    // come first at fixed widths. created_at must have this same form.
    const std::string since = started.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    // Maps a product name to its index in sold. An index stays good while sold grows, where a
    // reference might not. The history rows go in first, so a later sale adds to its product's row
    // instead of opening a second one.
    QHash<QString, std::size_t> rowOf;
    for (std::size_t i = 0; i < sold.size(); ++i)
        rowOf.insert(QString::fromStdString(textOf(sold[i], "name")), i);
    const auto take = [&](const Json& order, const Json& lines) {
        const std::string at = textOf(order, "created_at");
        const std::string day = at.substr(0, 10);
        if (at < since || day < from || day > to || ended(order) || !lines.is_array()) return;
        for (const Json& line : lines) {
            const Json food = line.value("food_details", Json::object());
            const QString name = QString::fromStdString(textOf(food, "name"));
            if (name.isEmpty()) continue;
            const qint64 units = line.value("quantity", qint64(1));
            const double price = numberOf(line, "price");
            if (!rowOf.contains(name)) {
                rowOf.insert(name, sold.size());
                sold.push_back(Json{{"image", textOf(food, "image")},
                                    {"name", name.toStdString()},
                                    {"total_order_count", 0},
                                    {"unit_price", price},
                                    {"total_amount_sold", 0.0},
                                    {"total_discount_given", 0.0},
                                    {"average_sale_value", price},
                                    {"total_ratings_given", 0},
                                    {"average_ratings", 0.0}});
            }
            Json& row = sold[rowOf.value(name)];
            // For a row of 10 units and 98.00, two more at 10.00 give 12 units, 118.00 and an
            // average of 9.83. Discounts and ratings stay as they were.
            const qint64 count = row["total_order_count"].get<qint64>() + units;
            const double amount = cents(row["total_amount_sold"].get<double>() + price * units);
            row["total_order_count"] = count;
            row["total_amount_sold"] = amount;
            row["average_sale_value"] = cents(amount / double(count));
        }
    };
    Json& state = backend.state();
    // Indexing a missing key gives null, which both checks turn away. These orders hold their
    // lines inside themselves, while placed_orders is an object keyed by id with the order and its
    // lines side by side.
    if (state["orders"].is_array())
        for (const Json& order : state["orders"]) take(order, order.value("details", Json()));
    if (state["placed_orders"].is_object())
        for (const auto& [id, placed] : state["placed_orders"].items())
            if (placed.is_object())
                take(placed.value("order", Json::object()), placed.value("details", Json()));
}

Json foodPage(BackendDouble& backend, const QDateTime& started, const RecordedRequest& request) {
    const Json& products = fixture::catalogueProducts(backend);
    const qint64 days = historyDaysAsked(request, started);
    Json sold = Json::array();
    for (std::size_t i = 0; days > 0 && i < products.size(); i += 4) {
        const Json& product = products[i];
        const double price = numberOf(product, "price");
        // Whole-number division after the multiplication, plus 0 to 2 to vary the rows: for 7 days
        // and i = 4, 7 * 5 / 3 + 1 = 12.
        const qint64 orders = days * qint64(1 + i % 5) / 3 + qint64(i % 3);
        // One day gives the first product 1 * 1 / 3 + 0 = 0. Such a product gets no row, which
        // also keeps the average below from dividing by zero.
        if (orders == 0) continue;
        const double discount = cents(orders * price * 0.02 * double(i % 4));
        Json food{{"image", textOf(product, "image")},
                  {"name", textOf(product, "name")},
                  {"total_order_count", orders},
                  {"unit_price", price},
                  {"total_amount_sold", cents(orders * price - discount)},
                  {"total_discount_given", discount},
                  {"average_sale_value", cents(price - discount / double(orders))},
                  {"total_ratings_given", orders / 4},
                  {"average_ratings", 3.5 + double(i % 16) / 10.0}};
        sold.push_back(food);
    }
    addOrdersSold(backend, started, request, sold);
    // Summed over every row before the page is cut, so earning_avg does not change from page to
    // page.
    double total = 0;
    for (const Json& food : sold) total += food["total_amount_sold"].get<double>();
    const int page = pageAsked(request);
    Json labels = Json::array();
    Json earnings = Json::array();
    Json foods = Json::array();
    // Page 2 covers rows 10 to 19. A page past the end yields empty lists, with total_size still
    // giving the full count.
    for (std::size_t i = std::size_t(page - 1) * pageSize;
         i < sold.size() && i < std::size_t(page) * pageSize; ++i) {
        labels.push_back(sold[i]["name"]);
        earnings.push_back(sold[i]["total_amount_sold"]);
        foods.push_back(sold[i]);
    }
    return Json{{"total_size", sold.size()},
                {"limit", pageSize},
                {"offset", std::to_string(page)},
                {"label", labels},
                {"earning", earnings},
                {"earning_avg", sold.empty() ? 0.0 : cents(total / double(sold.size()))},
                {"avg_type", "Média por produto"},
                {"foods", foods}};
}

// One order every 80 minutes or so over the 60 days before the start, one in nine of them
// through a campaign.
Json campaignOrders(const QDateTime& started) {
    static const char* const methods[] = {"cash_on_delivery", "digital_payment", "wallet"};
    static const char* const payments[] = {"paid", "paid", "unpaid", "partially_paid"};
    Json orders = Json::array();
    qint64 id = 100'000;
    // 60 days at 80 minutes make about 1,080 orders, of which some 120 are kept. Ids count the
    // skipped orders too, so the kept ones lie 9 ids and 12 hours apart.
    for (QDateTime at = started.addDays(-60); at < started; at = at.addSecs(80 * 60)) {
        ++id;
        if (id % 9 != 0) continue;
        // Amounts derive from the id, so they are the same on each run. Order 100008 has items of
        // 35 + 48 = 83.00, a discount of 4.15, no coupon, tax of 2.49 and delivery of 4, which
        // comes to 85.34.
        const double items = 35.0 + double(id % 120);
        const double itemDiscount = cents(items * 0.05);
        const double coupon = id % 2 ? 5.0 : 0.0;
        const double delivery = double(4 + id % 6);
        const double tax = cents(items * 0.03);
        Json order{{"order_id", id},
                   {"created_at", at.toString(Qt::ISODate).toStdString()},
                   {"total_item_amount", items},
                   {"item_discount", itemDiscount},
                   {"coupon_discount", coupon},
                   {"discounted_amount", cents(itemDiscount + coupon)},
                   {"tax", tax},
                   {"delivery_charge", delivery},
                   {"additional_charge", 0},
                   {"order_amount", cents(items - itemDiscount - coupon + tax + delivery)},
                   {"amount_received_by", id % 3 ? "restaurant" : "admin"},
                   {"payment_method", methods[id % 3]},
                   {"order_status", "delivered"},
                   {"payment_status", payments[id % 4]}};
        orders.push_back(order);
    }
    return orders;
}

Json campaignPage(const Json& all, const RecordedRequest& request) {
    const QString from = fixture::queryParameter(request, "from");
    const QString to = fixture::queryParameter(request, "to");
    Json inPeriod = Json::array();
    for (const Json& order : all) {
        const QString day = QString::fromStdString(order["created_at"].get<std::string>()).left(10);
        // ISO days sort as text in date order. An empty from sets no lower limit, while an empty
        // to lets nothing through.
        if (day >= from && day <= to) inPeriod.push_back(order);
    }
    const int page = pageAsked(request);
    Json orders = Json::array();
    for (std::size_t i = std::size_t(page - 1) * pageSize;
         i < inPeriod.size() && i < std::size_t(page) * pageSize; ++i) {
        Json order = inPeriod[i];
        // created_at served the filter and is left out of the reply. The erase works on a copy, so
        // the generated orders keep it for the next request.
        order.erase("created_at");
        orders.push_back(order);
    }
    return Json{{"total_size", inPeriod.size()},
                {"limit", pageSize},
                {"offset", std::to_string(page)},
                {"other_data", Json{{"total_delivered_count", inPeriod.size()}}},
                {"orders", orders}};
}

}  // namespace campaign_food_report_fixture

void installCampaignFoodReportFixtures(BackendDouble& backend, const QDateTime& started) {
    using namespace campaign_food_report_fixture;
    // The handler reads the double's current orders at each request, so the double must outlive
    // it.
    BackendDouble* double_ = &backend;
    backend.on("GET", QStringLiteral("/api/v1/vendor/get-food-wise-report"),
               [double_, started](const RecordedRequest& r) {
                   return ScriptedResponse::json(200, foodPage(*double_, started, r));
               });
    const Json orders = campaignOrders(started);
    backend.on("GET", QStringLiteral("/api/v1/vendor/get-campaign-order-report"),
               [orders](const RecordedRequest& r) {
                   return ScriptedResponse::json(200, campaignPage(orders, r));
               });
}
