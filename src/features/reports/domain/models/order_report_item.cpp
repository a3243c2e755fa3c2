#include "features/reports/domain/models/order_report_item.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// Texts are read leniently (a number or a flag in their place as its JSON text), as are numbers
// sent as numeric texts: the report shows what it can of a row instead of failing the page.
OrderReportOrigin originOf(const JsonReader& r) {
    OrderReportOrigin origin;
    origin.orderType = r.asText("order_type");
    origin.tableNumber = anyText(r, "table_number");
    origin.isGuest = r.optionalFlag("is_guest");
    origin.createdVia = r.asText("created_via");
    return origin;
}

}  // namespace

bool OrderReportOrigin::isMesa() const {
    return orderType == QLatin1String("pos");
}

bool OrderReportOrigin::isFromVendorApp() const {
    return createdVia == QLatin1String("vendor_app");
}

OrderReportItem OrderReportItem::fromJson(const Json& json) {
    const JsonReader r(json);
    OrderReportItem item;
    static_cast<OrderReportOrigin&>(item) = originOf(r);
    item.orderId = r.integerOrText("order_id");
    item.orderAmount = r.numberOrText("order_amount");
    item.orderStatus = r.asText("order_status");
    item.paymentStatus = r.asText("payment_status");
    item.createdAt = r.asText("created_at");
    item.paymentBucketLabel = r.asText("payment_bucket_label");
    return item;
}

OrderReportResponse OrderReportResponse::fromJson(const Json& json) {
    const JsonReader r(json);
    OrderReportResponse response;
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
    static_cast<OrderReportOrigin&>(row) = originOf(r);
    row.orderId = r.integerOrText("order_id");
    row.createdAt = r.asText("created_at");
    row.customerName = r.asText("customer_name");
    row.employeeName = r.asText("employee_name");
    row.items = r.asText("items");
    row.orderStatus = r.asText("order_status");
    row.paymentStatus = r.asText("payment_status");
    row.paymentMethod = r.asText("payment_method");
    row.paymentBucketLabel = r.asText("payment_bucket_label");
    row.orderAmount = r.numberOrText("order_amount");
    row.commissionAmount = r.numberOrText("commission_amount");
    row.commissionStatus = r.asText("commission_status");
    row.serviceFeeAmount = r.numberOrText("service_fee_amount");
    row.serviceFeeStatus = r.asText("service_fee_status");
    return row;
}
