#include "features/table/domain/models/table_fee_model.h"

#include "util/json.h"
#include "util/json_reader.h"

QString TableFeeTypeText::json(TableFeeType type) {
    return type == TableFeeType::percent ? QStringLiteral("percent") : QStringLiteral("value");
}

QString TableFeeTypeText::name(TableFeeType type) {
    return QStringLiteral("TableFeeType.") + json(type);
}

namespace {

bool feeFlagTrue(const JsonReader& r, std::string_view key) {
    const Json* v = r.value(key);
    return v && v->is_boolean() && v->get<bool>();
}

}  // namespace

TableFee TableFee::fromJson(const Json& json) {
    const JsonReader r(json);
    const Json* type = r.value("type");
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

Json TableFee::toJson() const {
    Json out = Json::object();
    out["id"] = json::toStd(id);
    out["name"] = json::toStd(name);
    out["type"] = json::toStd(TableFeeTypeText::json(type));
    out["amount"] = amount;
    out["required"] = required;
    out["is_default"] = isDefault;
    return out;
}
