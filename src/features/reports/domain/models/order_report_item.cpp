/*
 * Reads the order report's JSON: a page with its totals and orders, the single orders, and the
 * rows for export. Orders and export rows get their common fields from one helper that fills the
 * base type, and an export row then adds its own columns. Counts and amounts are taken as numbers
 * or numeric texts.
 */
#include "features/reports/domain/models/order_report_item.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Texts are read leniently (a number or a flag in their place as its JSON text), as are numbers
// sent as numeric texts: the report shows what it can of a row instead of failing the page.
OrderReportOrder orderOf(const JsonReader& r) {
    OrderReportOrder order;
    order.orderId = r.integerOrText("order_id");
    order.orderAmount = r.numberOrText("order_amount");
    order.orderStatus = r.asText("order_status");
    order.paymentStatus = r.asText("payment_status");
    order.createdAt = r.asText("created_at");
    order.paymentBucketLabel = r.asText("payment_bucket_label");
    order.orderType = r.asText("order_type");
    order.tableNumber = anyText(r, "table_number");
    order.isGuest = r.optionalFlag("is_guest");
    order.createdVia = r.asText("created_via");
    return order;
}

}  // namespace

// Exact comparison, case included: "pos" counts, "POS" or a missing type does not.
bool OrderReportOrder::isMesa() const {
    return orderType == QLatin1String("pos");
}

bool OrderReportOrder::isFromVendorApp() const {
    return createdVia == QLatin1String("vendor_app");
}

OrderReportItem OrderReportItem::fromJson(const Json& json) {
    const JsonReader r(json);
    OrderReportItem item;
    // The cast to a reference assigns into the base part of item itself; a cast to the plain type
    // would fill a temporary and leave item as it was.
    static_cast<OrderReportOrder&>(item) = orderOf(r);
    return item;
}

OrderReportResponse OrderReportResponse::fromJson(const Json& json) {
    const JsonReader r(json);
    OrderReportResponse response;
    // The totals come from the answer itself and are not summed from the orders read below.
    response.totalSize = r.integerOrText("total_size");
    response.mesaCount = r.integerOrText("mesa_count");
    response.mesaAmount = r.numberOrText("mesa_amount");
    response.mesaReceivedAmount = r.numberOrText("mesa_received_amount");
    response.mesaWaitingAmount = r.numberOrText("mesa_waiting_amount");
    response.deliveryCount = r.integerOrText("delivery_count");
    response.deliveryAmount = r.numberOrText("delivery_amount");
    response.deliveryReceivedAmount = r.numberOrText("delivery_received_amount");
    response.deliveryWaitingAmount = r.numberOrText("delivery_waiting_amount");
    response.orders = r.records<OrderReportItem>("orders");
    return response;
}

OrderExportRow OrderExportRow::fromJson(const Json& json) {
    const JsonReader r(json);
    OrderExportRow row;
    // Assigns the shared base fields only; the export columns are not part of the base and are set
    // one by one below.
    static_cast<OrderReportOrder&>(row) = orderOf(r);
    row.customerName = r.asText("customer_name");
    row.employeeName = r.asText("employee_name");
    row.items = r.asText("items");
    row.paymentMethod = r.asText("payment_method");
    row.commissionAmount = r.numberOrText("commission_amount");
    row.commissionStatus = r.asText("commission_status");
    row.serviceFeeAmount = r.numberOrText("service_fee_amount");
    row.serviceFeeStatus = r.asText("service_fee_status");
    return row;
}
