/*
 * Turns a page of the campaign report from JSON into typed records and back again. The page reader
 * checks that it was given an object, takes the scalar fields itself and hands the counters and
 * the order list on to their own record types. Fields are optional throughout, so a value the back
 * end left out stays apart from a real zero or an empty text. Reading and writing name the same
 * keys, which is what lets a page survive the round trip.
 */
#include "features/reports/domain/models/order_report_model.h"

#include "util/json.h"
#include "util/json_reader.h"

// The object check comes first because the reader below works by key. A counter that is absent
// stays unset instead of becoming 0.
OtherData OtherData::fromJson(const Json& json) {
    json::requireObject(json, "other_data");
    const JsonReader r(json);
    OtherData d;
    d.totalCanceledCount = r.integer("total_canceled_count");
    d.totalDeliveredCount = r.integer("total_delivered_count");
    d.totalProgressCount = r.integer("total_progress_count");
    d.totalFailedCount = r.integer("total_failed_count");
    d.totalRefundedCount = r.integer("total_refunded_count");
    d.totalOnTheWayCount = r.integer("total_on_the_way_count");
    d.totalAcceptedCount = r.integer("total_accepted_count");
    d.totalPendingCount = r.integer("total_pending_count");
    d.totalScheduledCount = r.integer("total_scheduled_count");
    return d;
}

// The keys have to stay those of fromJson: one spelled differently here would be written but come
// back as missing. Each key is assigned even when its counter is unset.
Json OtherData::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["total_canceled_count"] = orNull(totalCanceledCount);
    out["total_delivered_count"] = orNull(totalDeliveredCount);
    out["total_progress_count"] = orNull(totalProgressCount);
    out["total_failed_count"] = orNull(totalFailedCount);
    out["total_refunded_count"] = orNull(totalRefundedCount);
    out["total_on_the_way_count"] = orNull(totalOnTheWayCount);
    out["total_accepted_count"] = orNull(totalAcceptedCount);
    out["total_pending_count"] = orNull(totalPendingCount);
    out["total_scheduled_count"] = orNull(totalScheduledCount);
    return out;
}

// The id is read as an integer and the amounts as numbers, while the states and the payment method
// stay raw text, so a key unknown to this program is kept as it came.
Orders Orders::fromJson(const Json& json) {
    json::requireObject(json, "orders");
    const JsonReader r(json);
    Orders o;
    o.orderId = r.integer("order_id");
    o.totalItemAmount = r.number("total_item_amount");
    o.itemDiscount = r.number("item_discount");
    o.couponDiscount = r.number("coupon_discount");
    o.discountedAmount = r.number("discounted_amount");
    o.tax = r.number("tax");
    o.deliveryCharge = r.number("delivery_charge");
    o.additionalCharge = r.number("additional_charge");
    o.orderAmount = r.number("order_amount");
    o.amountReceivedBy = r.text("amount_received_by");
    o.paymentMethod = r.text("payment_method");
    o.orderStatus = r.text("order_status");
    o.paymentStatus = r.text("payment_status");
    return o;
}

Json Orders::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["order_id"] = orNull(orderId);
    out["total_item_amount"] = orNull(totalItemAmount);
    out["item_discount"] = orNull(itemDiscount);
    out["coupon_discount"] = orNull(couponDiscount);
    out["discounted_amount"] = orNull(discountedAmount);
    out["tax"] = orNull(tax);
    out["delivery_charge"] = orNull(deliveryCharge);
    out["additional_charge"] = orNull(additionalCharge);
    out["order_amount"] = orNull(orderAmount);
    out["amount_received_by"] = orNull(amountReceivedBy);
    out["payment_method"] = orNull(paymentMethod);
    out["order_status"] = orNull(orderStatus);
    out["payment_status"] = orNull(paymentStatus);
    return out;
}

OrderReportModel OrderReportModel::fromJson(const Json& json) {
    json::requireObject(json, "OrderReportModel");
    const JsonReader r(json);
    OrderReportModel m;
    m.totalSize = r.integer("total_size");
    m.limit = r.integer("limit");
    m.offset = r.text("offset");
    m.otherData = r.record<OtherData>("other_data");
    m.orders = r.records<Orders>("orders");
    return m;
}

Json OrderReportModel::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["total_size"] = orNull(totalSize);
    out["limit"] = orNull(limit);
    out["offset"] = orNull(offset);
    // The nested parts are left out when unset, unlike the scalars above, whose keys are assigned
    // either way. The test is on the optional and not on the length, so a page with an empty list
    // still writes "orders".
    if (otherData) out["other_data"] = otherData->toJson();
    if (orders) out["orders"] = json::list(*orders);
    return out;
}
