/*
 * Builds the payment models from JSON replies through a small set of lenient readers. The readers
 * look a key up through valueOf or JsonReader and fall back to an absent, zero or empty value, so
 * one bad field leaves the rest of the model readable. The fromJson methods combine them, and
 * nested lists go through PosReading::list, which calls the element type's own fromJson. A summary
 * therefore reads its payments, and each payment its splits.
 */
#include "features/pos/domain/models/partial_payment_model.h"

#include "features/pos/domain/models/waiter_payment_note_model.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace PosReading {

namespace {

// Folds three cases into nullptr: the value is not an object, the key is missing, or it holds
// null. The pointer refers into the given object, so it must not outlive it.
const Json* valueOf(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

}  // namespace

// Takes a JSON integer directly and otherwise parses the value's text. toLongLong needs the whole
// text to be a number, so the text 12 gives 12, while 12.5 gives nullopt rather than a cut-off 12.
std::optional<qint64> optionalInteger(const Json& object, const char* key) {
    const Json* v = valueOf(object, key);
    if (!v) return std::nullopt;
    if (v->is_number_integer()) return v->get<qint64>();
    bool ok = false;
    const qint64 parsed = json::scalarText(*v).toLongLong(&ok);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

// Merges absent and unreadable into 0; use optionalInteger where a missing number must stay apart
// from a real 0.
qint64 integer(const Json& object, const char* key) {
    return optionalInteger(object, key).value_or(0);
}

double decimal(const Json& object, const char* key) {
    return JsonReader(object).numberOrText(key).value_or(0);
}

// An empty string is still a value here; only a missing key or null is sure to give nullopt.
std::optional<QString> text(const Json& object, const char* key) {
    const Json* v = valueOf(object, key);
    if (!v) return std::nullopt;
    return v->is_string() ? json::toQString(*v) : json::toText(*v);
}

// Reads ISO 8601 text and converts it to the machine's zone: 12:00 with a Z suffix becomes 09:00
// at UTC-3. Text without an offset is already taken as local time by Qt. Unparsable text gives
// nullopt, not an invalid QDateTime.
std::optional<QDateTime> date(const Json& object, const char* key) {
    const std::optional<QString> raw = text(object, key);
    if (!raw) return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(*raw, Qt::ISODateWithMs);
    if (!parsed.isValid()) return std::nullopt;
    return parsed.toLocalTime();
}

// Elements that are not objects are skipped, so the result can be shorter than the JSON array; the
// order of the others is kept.
template <class T>
QList<T> list(const Json& object, const char* key) {
    QList<T> out;
    const Json* v = valueOf(object, key);
    if (!v || !v->is_array()) return out;
    for (const Json& element : *v)
        if (element.is_object()) out.append(T::fromJson(element));
    return out;
}

// The template's body is in this source file and the header only declares it, so other sources can
// link only against the types instantiated here. A new element type needs its own line.
template QList<PartialPaymentSplit> list<PartialPaymentSplit>(const Json&, const char*);
template QList<PartialPayment> list<PartialPayment>(const Json&, const char*);

}  // namespace PosReading

PartialPaymentSplit PartialPaymentSplit::fromJson(const Json& json) {
    PartialPaymentSplit out;
    out.method = PosReading::text(json, "method").value_or(QString());
    out.amount = PosReading::decimal(json, "amount");
    out.note = PosReading::text(json, "note");
    return out;
}

Json PartialPaymentSplit::toJson() const {
    Json out = Json::object();
    out["method"] = json::toStd(method);
    out["amount"] = amount;
    // An empty note is dropped like an absent one, so a split read with an empty note doesn't send
    // it back.
    if (note && !note->isEmpty()) out["note"] = json::toStd(*note);
    return out;
}

PartialPayment PartialPayment::fromJson(const Json& json) {
    PartialPayment out;
    // The id stays optional, while a missing order_id below becomes 0.
    out.id = PosReading::optionalInteger(json, "id");
    out.order_id = PosReading::integer(json, "order_id");
    out.amount = PosReading::decimal(json, "amount");
    out.payment_method = PosReading::text(json, "payment_method").value_or(QString());
    out.note = PosReading::text(json, "note");
    out.active = JsonReader(json).flag("active");
    out.created_at = PosReading::date(json, "created_at");
    out.reversed_at = PosReading::date(json, "reversed_at");
    out.split = PosReading::list<PartialPaymentSplit>(json, "split");
    return out;
}

// The totals are taken as sent and not recomputed from the payments, so the two can differ if the
// reply does.
PartialPaymentSummary PartialPaymentSummary::fromJson(const Json& json) {
    PartialPaymentSummary out;
    out.order_id = PosReading::integer(json, "order_id");
    out.order_total = PosReading::decimal(json, "order_total");
    out.total_paid = PosReading::decimal(json, "total_paid");
    out.remaining = PosReading::decimal(json, "remaining");
    out.payments = PosReading::list<PartialPayment>(json, "payments");
    return out;
}

WaiterPaymentNoteModel WaiterPaymentNoteModel::fromJson(const Json& json) {
    WaiterPaymentNoteModel out;
    out.id = PosReading::integer(json, "id");
    out.order_id = PosReading::integer(json, "order_id");
    out.table_number = PosReading::text(json, "table_number");
    out.employee_name = PosReading::text(json, "employee_name");
    // The default covers a missing or null status only; other text is kept as received.
    out.status = PosReading::text(json, "status").value_or(QStringLiteral("requested"));
    out.total_amount = JsonReader(json).numberOrText("total_amount");
    // Tests for presence without parsing the time, so even text that is no valid date counts as
    // confirmed.
    out.confirmed_at = PosReading::text(json, "confirmed_at").has_value();
    out.split = PosReading::list<PartialPaymentSplit>(json, "split");
    return out;
}
