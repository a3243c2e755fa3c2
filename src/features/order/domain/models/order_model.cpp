/*
 * Turns the back end's order JSON into typed records and back, and derives a few answers from
 * them. OrderModel::fromJson drives the reading: it pulls the plain values through a JsonReader
 * and hands nested objects to the fromJson of DeliveryAddress, Payments and OfflinePaymentModel. A
 * value of the wrong type throws JsonReadError, so a caller gets a whole order or none. toJson
 * walks the same fields the other way, while isTableOrder and paymentView work only on what was
 * read. No state is shared between calls.
 */
#include "features/order/domain/models/order_model.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace {

// An absent text stays an absent field. A text that is there is moved into BackendValue, from
// which toJson later takes it back through backendTextOf.
template <typename Enum>
std::optional<BackendValue<Enum>> readBackendValue(const JsonReader& r, const char* key) {
    std::optional<QString> text = r.text(key);
    if (!text) return std::nullopt;
    return BackendValue<Enum>::read(std::move(*text));
}

// One form serves both the bracket test and the bare-value result in readOrderProof, so what is
// kept is exactly what was tested.
QString textForm(const Json& value) {
    return json::scalarText(value);
}

// Proof photo names arrive as a list, as JSON text holding a list, or as one bare value.
std::optional<QStringList> readOrderProof(const JsonReader& r) {
    // Without a real value there is no list at all, which differs from an empty list. The check
    // also guards the dereference of value() on the next line.
    if (r.presence("order_proof") != JsonPresence::Value) return std::nullopt;
    const Json& v = *r.value("order_proof");
    // A value whose text form does not begin with a bracket becomes a list of one: "a.jpg" gives
    // ["a.jpg"]. The test looks at the first character only, so a text with a space before the
    // bracket also counts as one bare name.
    if (!textForm(v).startsWith(QLatin1Char('['))) return QStringList{textForm(v)};
    // Works on a copy, because a text value is replaced below by the list parsed from it.
    Json list = v;
    if (v.is_string()) {
        std::optional<Json> parsed = json::parse(v.get_ref<const std::string&>());
        // A text that opens with a bracket is held to be JSON. "[\"a.jpg\",\"b.jpg\"]" gives two
        // names, while "[draft].jpg" does not parse and throws instead of being kept as a name.
        if (!parsed || !parsed->is_array())
            throw JsonReadError("order_proof", "expected a JSON list");
        list = std::move(*parsed);
    }
    QStringList names;
    for (const Json& e : list) {
        // One entry that is not a text rejects the whole field, so no shortened list of photos
        // gets through.
        if (!e.is_string()) throw JsonReadError("order_proof", "expected texts");
        names.append(json::toQString(e));
    }
    return names;
}

}  // namespace

// The object check comes before any key is looked up. Longitude and latitude go through anyText
// instead of text and are held as QString, so they are compared and written back as texts, not as
// numbers.
DeliveryAddress DeliveryAddress::fromJson(const Json& json) {
    json::requireObject(json, "delivery_address");
    const JsonReader r(json);
    DeliveryAddress a;
    a.contactPersonName = r.text("contact_person_name");
    a.contactPersonNumber = r.text("contact_person_number");
    a.addressType = r.text("address_type");
    a.address = r.text("address");
    a.longitude = anyText(r, "longitude");
    a.latitude = anyText(r, "latitude");
    a.road = r.text("road");
    a.house = r.text("house");
    a.floor = r.text("floor");
    return a;
}

// Each of the nine keys is written even when its field is absent; orNull then puts a null in its
// place.
Json DeliveryAddress::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["contact_person_name"] = orNull(contactPersonName);
    out["contact_person_number"] = orNull(contactPersonNumber);
    out["address_type"] = orNull(addressType);
    out["address"] = orNull(address);
    out["longitude"] = orNull(longitude);
    out["latitude"] = orNull(latitude);
    out["road"] = orNull(road);
    out["house"] = orNull(house);
    out["floor"] = orNull(floor);
    return out;
}

// Reads one entry of an order's "payments" list. Ids are whole numbers and the amount a double;
// the two times stay as the texts received and are not parsed.
Payments Payments::fromJson(const Json& json) {
    json::requireObject(json, "payments");
    const JsonReader r(json);
    Payments p;
    p.id = r.integer("id");
    p.orderId = r.integer("order_id");
    p.amount = r.number("amount");
    p.paymentStatus = r.text("payment_status");
    p.paymentMethod = r.text("payment_method");
    p.createdAt = r.text("created_at");
    p.updatedAt = r.text("updated_at");
    return p;
}

// Called through json::list when OrderModel::toJson writes its payments; absent fields come out as
// nulls.
Json Payments::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["order_id"] = orNull(orderId);
    out["amount"] = orNull(amount);
    out["payment_status"] = orNull(paymentStatus);
    out["payment_method"] = orNull(paymentMethod);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    return out;
}

// Walks the fields in order and skips a match that has no text. With troco_para = "" followed by
// troco_para = "50" the result is "50". A field without a name compares unequal to the key and is
// passed over too.
std::optional<QString> OfflinePaymentModel::inputValue() const {
    if (!input) return std::nullopt;
    for (const OfflinePaymentField& field : *input) {
        if (field.userInput == QLatin1String("troco_para") && field.userData &&
            !field.userData->isEmpty())
            return field.userData;
    }
    return std::nullopt;
}

// The method's id and name come from the nested "data" object, but "input" and "method_fields" are
// read from the top level. A type error in either place throws, and that fails the order holding
// this record as well.
OfflinePaymentModel OfflinePaymentModel::fromJson(const Json& json) {
    json::requireObject(json, "offline_payment");
    const JsonReader r(json);
    OfflinePaymentModel m;
    // A missing "data" is treated as an empty object, so the reads below run unchanged and leave
    // the method's id and name absent.
    const Json data = r.object("data").value_or(Json::object());
    const JsonReader d(data);
    m.methodId = anyText(d, "method_id");
    m.methodName = d.text("method_name");
    // Not kept, but their type rules still hold.
    d.text("status");
    d.text("customer_note");
    d.text("admin_note");
    // An absent "input" leaves the field unset, while an empty array sets it to an empty list.
    // paymentView carries this difference on.
    if (const auto input = r.array("input")) {
        QList<OfflinePaymentField> fields;
        for (const Json& e : *input) {
            if (!e.is_object()) throw JsonReadError("input", "expected a list of objects");
            const JsonReader f(e);
            fields.append({anyText(f, "user_input"), anyText(f, "user_data")});
        }
        m.input = fields;
    }
    // Only the shape is checked here: an entry that is not an object throws, and nothing from the
    // list is stored.
    if (const auto methodFields = r.array("method_fields")) {
        for (const Json& e : *methodFields) {
            if (!e.is_object()) throw JsonReadError("method_fields", "expected a list of objects");
        }
    }
    return m;
}

// taxStatus and additionalCharge are not optional, so they stand at false and 0 here and cannot
// show that the order has yet to be fetched.
OrderModel OrderModel::withId(qint64 id) {
    OrderModel o;
    o.id = id;
    return o;
}

// Each key is read by the reader call that fits its field, and the first one that throws abandons
// the record. A new field needs its line here and, if it is to be written back, one in toJson.
OrderModel OrderModel::fromJson(const Json& json) {
    json::requireObject(json, "order");
    const JsonReader r(json);
    OrderModel o;
    o.id = r.integer("id");
    o.orderAmount = r.number("order_amount");
    o.couponDiscountAmount = r.number("coupon_discount_amount");
    o.couponDiscountTitle = r.text("coupon_discount_title");
    o.paymentStatus = r.text("payment_status");
    o.orderStatus = readBackendValue<OrderStatus>(r, "order_status");
    o.totalTaxAmount = r.number("total_tax_amount");
    o.paymentMethod = r.text("payment_method");
    o.paymentMethodLabel = r.text("payment_method_label");
    // The change may come as a number or as a text, and is held as a double in both cases.
    o.troco = r.numberOrText("troco");
    o.orderNote = r.text("order_note");
    o.orderType = readBackendValue<OrderType>(r, "order_type");
    o.eatIn = r.boolean("eat_in");
    o.createdVia = r.text("created_via");
    o.ifoodDisplayId = anyText(r, "ifood_display_id");
    o.ifoodPickupCode = anyText(r, "ifood_pickup_code");
    // Also accepts a number sent as text. isTableOrder depends on whether this field is set.
    o.tableNumber = r.integerOrText("table_number");
    o.createdAt = r.text("created_at");
    o.updatedAt = r.text("updated_at");
    o.deliveryCharge = r.number("delivery_charge");
    o.matchedNeighborhood = anyText(r, "matched_neighborhood");
    o.scheduleAt = r.text("schedule_at");
    o.otp = r.text("otp");
    o.pending = r.text("pending");
    o.accepted = r.text("accepted");
    o.confirmed = r.text("confirmed");
    o.processing = r.text("processing");
    o.handover = r.text("handover");
    o.pickedUp = r.text("picked_up");
    o.delivered = r.text("delivered");
    // "finalized" has priority when the reader reports that key; "finalized_at" is looked at only
    // otherwise. Both fill the same field.
    o.finalized = r.has("finalized") ? r.text("finalized") : r.text("finalized_at");
    o.canceled = r.text("canceled");
    o.refundRequested = r.text("refund_requested");
    o.refunded = r.text("refunded");
    o.deliveryAddress = r.record<DeliveryAddress>("delivery_address");
    o.scheduled = r.integer("scheduled");
    o.restaurantDiscountAmount = r.number("restaurant_discount_amount");
    o.restaurantName = r.text("restaurant_name");
    o.restaurantAddress = r.text("restaurant_address");
    o.restaurantPhone = r.text("restaurant_phone");
    o.restaurantLat = r.text("restaurant_lat");
    o.restaurantLng = r.text("restaurant_lng");
    o.restaurantLogo = r.text("restaurant_logo");
    o.foodCampaign = r.integer("food_campaign");
    o.detailsCount = r.integer("details_count");
    o.customer = r.record<Customer>("customer");
    o.dmTips = r.number("dm_tips");
    o.processingTime = r.integer("processing_time");
    o.deliveryMan = r.record<DeliveryMan>("delivery_man");
    // Only the exact text "included" gives true. An absent key, another text or a value of another
    // type gives false, and none of these throws, unlike the reads around it.
    const Json* tax = r.value("tax_status");
    o.taxStatus = tax && tax->is_string() && tax->get_ref<const std::string&>() == "included";
    o.cutlery = r.boolean("cutlery");
    o.subscriptionId = r.integer("subscription_id");
    o.unavailableItemNote = anyText(r, "unavailable_item_note");
    o.deliveryInstruction = anyText(r, "delivery_instruction");
    // A missing charge becomes 0, so code that adds it up needs no check for absence.
    o.additionalCharge = r.number("additional_charge").value_or(0.0);
    o.orderProof = readOrderProof(r);
    o.payments = r.records<Payments>("payments");
    o.isGuest = r.boolean("is_guest");
    o.extraPackagingAmount = r.number("extra_packaging_amount");
    o.refBonusAmount = r.number("ref_bonus_amount");
    o.offlinePayment = r.record<OfflinePaymentModel>("offline_payment");
    return o;
}

// Writes absent plain values as nulls but leaves out the keys of absent nested records. Times go
// out as the texts that were read.
Json OrderModel::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["order_amount"] = orNull(orderAmount);
    out["coupon_discount_amount"] = orNull(couponDiscountAmount);
    out["coupon_discount_title"] = orNull(couponDiscountTitle);
    out["payment_status"] = orNull(paymentStatus);
    // The status is written as the back end's text, never as the board's label; the same goes for
    // the order type below.
    out["order_status"] = orNull(backendTextOf(orderStatus));
    out["total_tax_amount"] = orNull(totalTaxAmount);
    out["payment_method"] = orNull(paymentMethod);
    out["order_note"] = orNull(orderNote);
    out["order_type"] = orNull(backendTextOf(orderType));
    out["eat_in"] = orNull(eatIn);
    out["created_via"] = orNull(createdVia);
    out["ifood_display_id"] = orNull(ifoodDisplayId);
    out["ifood_pickup_code"] = orNull(ifoodPickupCode);
    out["table_number"] = orNull(tableNumber);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    out["delivery_charge"] = orNull(deliveryCharge);
    out["matched_neighborhood"] = orNull(matchedNeighborhood);
    out["schedule_at"] = orNull(scheduleAt);
    out["otp"] = orNull(otp);
    out["pending"] = orNull(pending);
    out["accepted"] = orNull(accepted);
    out["confirmed"] = orNull(confirmed);
    out["processing"] = orNull(processing);
    out["handover"] = orNull(handover);
    out["picked_up"] = orNull(pickedUp);
    out["delivered"] = orNull(delivered);
    // Written under this one key, also when the value was read from "finalized_at".
    out["finalized"] = orNull(finalized);
    out["canceled"] = orNull(canceled);
    out["refund_requested"] = orNull(refundRequested);
    out["refunded"] = orNull(refunded);
    // The key is left out when there is no address, instead of being written as null. The customer
    // and the payments follow the same rule.
    if (deliveryAddress) out["delivery_address"] = deliveryAddress->toJson();
    out["scheduled"] = orNull(scheduled);
    out["restaurant_discount_amount"] = orNull(restaurantDiscountAmount);
    out["restaurant_name"] = orNull(restaurantName);
    out["restaurant_address"] = orNull(restaurantAddress);
    out["restaurant_phone"] = orNull(restaurantPhone);
    out["restaurant_lat"] = orNull(restaurantLat);
    out["restaurant_lng"] = orNull(restaurantLng);
    out["restaurant_logo"] = orNull(restaurantLogo);
    out["food_campaign"] = orNull(foodCampaign);
    out["details_count"] = orNull(detailsCount);
    if (customer) out["customer"] = customer->toJson();
    out["dm_tips"] = orNull(dmTips);
    out["processing_time"] = orNull(processingTime);
    out["subscription_id"] = orNull(subscriptionId);
    out["cutlery"] = orNull(cutlery);
    out["unavailable_item_note"] = orNull(unavailableItemNote);
    out["delivery_instruction"] = orNull(deliveryInstruction);
    // Always a number: an order read without this key is written with 0.
    out["additional_charge"] = additionalCharge;
    out["order_proof"] = orNull(orderProof);
    // An empty list is still written as an empty list; only an absent one drops the key.
    if (payments) out["payments"] = json::list(*payments);
    out["is_guest"] = orNull(isGuest);
    out["extra_packaging_amount"] = orNull(extraPackagingAmount);
    out["ref_bonus_amount"] = orNull(refBonusAmount);
    return out;
}

// An absent order type compares unequal to pos, so it gives false. Only the presence of the table
// number counts, not its value: pos with table 0 is a table order, pos with no table is not.
bool OrderModel::isTableOrder() const {
    return orderType == OrderType::pos && tableNumber.has_value();
}

// Copies the payment fields into a view that no longer depends on this order. Absent parts stay
// absent: without an offline payment or a payments list, the matching view field is left unset.
PaymentOrderView OrderModel::paymentView() const {
    PaymentOrderView view;
    if (offlinePayment) {
        PaymentOfflineView offline;
        offline.methodId = offlinePayment->methodId;
        offline.methodName = offlinePayment->methodName;
        if (offlinePayment->input) {
            QList<PaymentInputField> fields;
            for (const OfflinePaymentField& f : *offlinePayment->input)
                fields.append({f.userInput, f.userData});
            offline.input = fields;
        }
        view.offlinePayment = offline;
    }
    view.paymentMethodLabel = paymentMethodLabel;
    view.paymentMethod = paymentMethod;
    if (payments) {
        QList<std::optional<QString>> methods;
        // A payment without a method keeps its place as an empty entry, so the list is as long as
        // payments. Two payments of which only the first names a method give two entries, the
        // second one empty.
        for (const Payments& p : *payments) methods.append(p.paymentMethod);
        view.payments = methods;
    }
    return view;
}
