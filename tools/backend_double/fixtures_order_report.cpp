/*
 * Builds the order report and its export from the orders in the double's state. A request's query
 * becomes a set of filters, the orders that pass are sorted newest first, and each is turned into
 * a flat row; the report adds totals and cuts one page, while the export gives all rows. Nothing
 * is cached: both routes gather the orders again on each request, so a payment or a status changed
 * in between shows at once. The orders are copied out of the state, so filtering and sorting leave
 * the stored lists as they were.
 */
#include "fixtures.h"
#include "fixtures_common.h"

#include <QDate>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <cmath>

#include "support/backend_double.h"
#include "util/json.h"

// The order report over the orders the double keeps: the running and finished orders of the
// board, and the orders the counter and the tables placed, filtered, totalled per kind and paged
// ten at a time as the back end does.
namespace order_report_fixture {

constexpr int pageSize = 10;

// A missing key, a null or a number gives an empty text, so the comparisons below need no checks
// of their own.
std::string textOf(const Json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Accepts an amount written as a number or as a text, since placed orders may hold either: "7.50"
// gives 7.5. A text that is not a number, like a missing key, counts as 0.
double amountOf(const Json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end()) return 0;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) return QString::fromStdString(it->get<std::string>()).toDouble();
    return 0;
}

double cents(double value) {
    return std::round(value * 100) / 100;
}

// A table's or the counter's order is a "mesa" one; every other kind is a delivery.
bool isMesa(const Json& order) {
    return textOf(order, "order_type") == "pos";
}

// Where a delivery order came from: the restaurant's app, a customer without an account, or one
// signed in.
std::string originOf(const Json& order) {
    if (textOf(order, "created_via") == "app") return "app";
    const auto guest = order.find("is_guest");
    // A missing is_guest, or one that is not a boolean, counts as signed in.
    return guest != order.end() && guest->is_boolean() && guest->get<bool>() ? "guest" : "logged";
}

std::string statusGroupOf(const Json& order) {
    const std::string status = textOf(order, "order_status");
    if (status == "delivered" || status == "finalized") return "completed";
    if (status == "canceled" || status == "refunded" || status == "failed" ||
        status == "refund_requested")
        return "canceled";
    // Whatever is not named above, an unknown or missing status included, counts as still in
    // progress.
    return "in_progress";
}

// The payment method's bucket of the report's five, empty for one of none of them (paid on the
// platform, or shared between several).
std::string bucketOf(const Json& order) {
    const std::string method = textOf(order, "payment_method");
    if (method == "dinheiro" || method == "cash" || method == "cash_on_delivery") return "dinheiro";
    if (method == "pix") return "pix";
    if (method == "credito" || method == "credit_card") return "credito";
    if (method == "debito" || method == "debit_card") return "debito";
    if (method == "crediario") return "crediario";
    // Methods such as "digital_payment" and "partial_payment" end here. The filter and the row
    // treat the empty bucket separately.
    return {};
}

const char* bucketLabel(const std::string& bucket) {
    if (bucket == "dinheiro") return "Dinheiro";
    if (bucket == "pix") return "PIX";
    if (bucket == "credito") return "Cartão de crédito";
    if (bucket == "debito") return "Cartão de débito";
    if (bucket == "crediario") return "Crediário";
    return "Outro";
}

bool isPaid(const Json& order) {
    return textOf(order, "payment_status") == "paid";
}

// Every order the double keeps, the board's first, then those placed at the counter and the
// tables, in the order they came.
QList<Json> everyOrder(BackendDouble& backend) {
    // Indexing the state with a missing key yields null, so each list's type is checked before it
    // is walked. The history and the detail examples are kept under other keys and do not take
    // part in the report.
    QList<Json> orders;
    Json& state = backend.state();
    if (state["orders"].is_array())
        for (const Json& order : state["orders"]) orders.append(order);
    if (state["placed_orders"].is_object())
        for (const auto& [id, placed] : state["placed_orders"].items())
            if (placed.is_object() && placed.contains("order")) orders.append(placed["order"]);
    return orders;
}

// Lists arrive as repeated names with brackets, as in types[]=mesa&types[]=delivery, which gives
// both values. A name that is absent gives an empty list, read as "no restriction".
QStringList values(const QUrlQuery& query, const char* name) {
    return query.allQueryItemValues(QString::fromLatin1(name) + QStringLiteral("[]"),
                                    QUrl::FullyDecoded);
}

// The query of one request, read once and then asked about each order. An empty field does not
// restrict, and an order has to pass every field that is set, except that a list of ids decides
// alone.
struct Filters final {
    QString from, to, basis, search;
    QStringList types, logins, statusGroups, methods;
    QList<qint64> ids;

    explicit Filters(const RecordedRequest& request) {
        const QUrlQuery query(request.query);
        from = query.queryItemValue(QStringLiteral("from"));
        to = query.queryItemValue(QStringLiteral("to"));
        basis = query.queryItemValue(QStringLiteral("date_basis"));
        search = query.queryItemValue(QStringLiteral("search"), QUrl::FullyDecoded);
        types = values(query, "types");
        logins = values(query, "login");
        statusGroups = values(query, "status_groups");
        methods = values(query, "payment_methods");
        for (const QString& id : values(query, "order_ids")) ids.append(id.toLongLong());
    }

    bool matches(const Json& order) const {
        const qint64 id = order.value("id", qint64(0));
        // Ids asked for by name override the dates, the kinds and all other filters.
        if (!ids.isEmpty()) return ids.contains(id);
        // The finishing date is the order's last change.
        const char* dateKey = basis == QLatin1String("finalizacao") ? "updated_at" : "created_at";
        // The first ten characters are the date, year first, so comparing texts compares days.
        // Both ends are included: equal "from" and "to" keep that single day. An order without a
        // date has an empty text and fails any "from".
        const QString day = QString::fromStdString(textOf(order, dateKey)).left(10);
        if ((!from.isEmpty() && day < from) || (!to.isEmpty() && day > to)) return false;
        const bool mesa = isMesa(order);
        if (!types.isEmpty() &&
            !types.contains(mesa ? QStringLiteral("mesa") : QStringLiteral("delivery")))
            return false;
        // The sign-in filter concerns deliveries only; a "mesa" order passes whatever it says.
        if (!mesa && !logins.isEmpty() && !logins.contains(QString::fromStdString(originOf(order))))
            return false;
        if (!statusGroups.isEmpty() &&
            !statusGroups.contains(QString::fromStdString(statusGroupOf(order))))
            return false;
        // A method of none of the five shows while no method is left out.
        const std::string bucket = bucketOf(order);
        // With all five methods chosen, an order paid by "digital_payment" passes; with four
        // chosen it is dropped, although its method is none of the five.
        if (!methods.isEmpty() &&
            (bucket.empty() ? methods.size() < 5
                            : !methods.contains(QString::fromStdString(bucket))))
            return false;
        // Any part of the id is enough: "00" finds 1001.
        return search.isEmpty() || QString::number(id).contains(search);
    }
};

// One order as a flat row, used by both the report and the export. Keys the order lacks become
// null, so each row has the same keys.
Json rowOf(const Json& order) {
    const std::string bucket = bucketOf(order);
    Json row{{"order_id", order.value("id", Json())},
             {"order_amount", cents(amountOf(order, "order_amount"))},
             {"delivery_charge", cents(amountOf(order, "delivery_charge"))},
             {"tax", cents(amountOf(order, "total_tax_amount"))},
             {"additional_charge", 0},
             {"amount_received_by", "restaurant"},
             {"payment_method", order.value("payment_method", Json())},
             {"payment_bucket", bucket.empty() ? Json() : Json(bucket)},
             {"payment_bucket_label", bucketLabel(bucket)},
             {"order_status", order.value("order_status", Json())},
             {"payment_status", order.value("payment_status", Json())},
             {"order_type", order.value("order_type", Json())},
             {"table_number", order.value("table_number", Json())},
             {"is_guest", order.value("is_guest", Json(false))},
             {"created_via", order.value("created_via", Json())},
             {"created_at", order.value("created_at", Json())}};
    return row;
}

QList<Json> matching(BackendDouble& backend, const Filters& filters) {
    QList<Json> rows;
    for (const Json& order : everyOrder(backend))
        if (filters.matches(order)) rows.append(order);
    // The newest first, as the back end lists them.
    std::stable_sort(rows.begin(), rows.end(), [](const Json& a, const Json& b) {
        return textOf(a, "created_at") > textOf(b, "created_at");
    });
    return rows;
}

Json reportPage(BackendDouble& backend, const RecordedRequest& request) {
    const Filters filters(request);
    const QList<Json> rows = matching(backend, filters);
    qint64 mesaCount = 0, deliveryCount = 0;
    double mesa = 0, mesaReceived = 0, mesaWaiting = 0;
    double delivery = 0, deliveryReceived = 0, deliveryWaiting = 0;
    // The totals cover every matching order, not just the page returned. A paid amount counts as
    // received even when the order was canceled; an unpaid one is waited for unless it was
    // canceled. With 100 paid, 40 unpaid and 30 unpaid and canceled, the amount is 170, received
    // 100 and waiting 40.
    for (const Json& order : rows) {
        const double amount = amountOf(order, "order_amount");
        const bool canceled = statusGroupOf(order) == "canceled";
        if (isMesa(order)) {
            ++mesaCount;
            mesa += amount;
            if (isPaid(order))
                mesaReceived += amount;
            else if (!canceled)
                mesaWaiting += amount;
        } else {
            ++deliveryCount;
            delivery += amount;
            if (isPaid(order))
                deliveryReceived += amount;
            else if (!canceled)
                deliveryWaiting += amount;
        }
    }
    // The offset is a page number from 1. A missing, unreadable or negative one becomes page 1.
    // Page 2 takes the indexes 10 to 19, and a page past the end has no rows while the totals
    // remain.
    const int page = std::max(1, fixture::queryParameter(request, "offset").toInt());
    Json orders = Json::array();
    for (qsizetype i = qsizetype(page - 1) * pageSize;
         i < rows.size() && i < qsizetype(page) * pageSize; ++i)
        orders.push_back(rowOf(rows.at(i)));
    // Rounded once, after the summing, so the small errors of the additions do not reach the
    // answer.
    return Json{{"total_size", rows.size()},
                {"limit", pageSize},
                {"mesa_count", mesaCount},
                {"mesa_amount", cents(mesa)},
                {"mesa_received_amount", cents(mesaReceived)},
                {"mesa_waiting_amount", cents(mesaWaiting)},
                {"delivery_count", deliveryCount},
                {"delivery_amount", cents(delivery)},
                {"delivery_received_amount", cents(deliveryReceived)},
                {"delivery_waiting_amount", cents(deliveryWaiting)},
                {"orders", orders}};
}

// Every matching order, or the ones asked for by id, with what the export's columns show.
Json exportRows(BackendDouble& backend, const RecordedRequest& request) {
    Json orders = Json::array();
    // The same filters and order as the report, but without pages, so the offset is ignored.
    for (const Json& order : matching(backend, Filters(request))) {
        Json row = rowOf(order);
        const auto customer = order.find("customer");
        // Orders without a customer get no customer_name key at all, unlike employee_name below,
        // which is then null.
        if (customer != order.end() && customer->is_object())
            row["customer_name"] = textOf(*customer, "f_name") + " " + textOf(*customer, "l_name");
        row["employee_name"] = order.value("employee_name", Json());
        row["commission_amount"] = 0;
        row["service_fee_amount"] = 0;
        orders.push_back(std::move(row));
    }
    return Json{{"orders", orders}};
}

}  // namespace order_report_fixture

void installOrderReportFixtures(BackendDouble& backend) {
    using namespace order_report_fixture;
    backend.on("GET", QStringLiteral("/api/v1/vendor/get-order-report"),
               [&backend](const RecordedRequest& r) {
                   return ScriptedResponse::json(200, reportPage(backend, r));
               });
    backend.on("GET", QStringLiteral("/api/v1/vendor/get-order-report-export"),
               [&backend](const RecordedRequest& r) {
                   return ScriptedResponse::json(200, exportRows(backend, r));
               });
}
