/*
 * Converts a table fee to and from JSON and gives the texts of its type. Reading falls back to
 * defaults for most odd input, and writing uses one field list for both the tree and the direct
 * text.
 */
#include "features/table/domain/models/table_fee_model.h"

#include "features/table/domain/models/table_json_writer.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/json_text_writer.h"

QString TableFeeTypeText::json(TableFeeType type) {
    return type == TableFeeType::percent ? QStringLiteral("percent") : QStringLiteral("value");
}

// Puts the JSON text after the prefix, giving "TableFeeType.percent" for a percent fee; changing
// the JSON words would change these names too.
QString TableFeeTypeText::name(TableFeeType type) {
    return QStringLiteral("TableFeeType.") + json(type);
}

namespace {

// A missing key, the number 1 and the text "true" all read as false.
bool feeFlagTrue(const JsonReader& r, std::string_view key) {
    const Json* v = r.value(key);
    return v && v->is_boolean() && v->get<bool>();
}

}  // namespace

TableFee TableFee::fromJson(const Json& json) {
    const JsonReader r(json);
    const Json* type = r.value("type");
    // The kind is checked before the text is taken, so a type that is a number or null becomes a
    // value fee instead of throwing.
    return TableFee{
        .id = anyText(r, "id").value_or(QString()),
        .name = anyText(r, "name").value_or(QString()),
        .type = type && type->is_string() && type->get<std::string>() == "percent"
                    ? TableFeeType::percent
                    : TableFeeType::value,
        .amount = r.number("amount").value_or(0),
        .required = feeFlagTrue(r, "required"),
        .isDefault = feeFlagTrue(r, "is_default"),
    };
}

namespace {

// The fee's keys in their order, for its tree and its text alike.
template <class Out>
void writeFeeFields(const TableFee& fee, Out& out) {
    // The type goes out as the same word that reading compares against, so a percent fee survives
    // a round trip.
    out.field("id", fee.id)
        .field("name", fee.name)
        .field("type", TableFeeTypeText::json(fee.type))
        .field("amount", fee.amount)
        .field("required", fee.required)
        .field("is_default", fee.isDefault);
}

}  // namespace

Json TableFee::toJson() const {
    TableJsonWriter out(6);
    writeFeeFields(*this, out);
    return out.take();
}

void TableFee::writeJson(JsonTextWriter& out) const {
    out.beginObject();
    writeFeeFields(*this, out);
    out.endObject();
}
