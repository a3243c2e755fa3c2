/*
 * Turns the withdraw methods the platform sends into typed values and back into JSON.
 * WidthDrawMethodModel::fromJson reads the plain keys through a JsonReader and hands the raw
 * "method_fields" value to readMethodFields, which takes either shape and builds MethodFields from
 * it. The shape is not remembered: MethodFields::toJson writes an object with five keys even for a
 * field read from a pair of texts.
 */
#include "features/payment/domain/models/widthdrow_method_model.h"

#include "util/json.h"
#include "util/json_reader.h"

MethodFields MethodFields::fromJson(const Json& json) {
    json::requireObject(json, "method_fields");
    const JsonReader r(json);
    MethodFields f;
    f.inputType = r.text("input_type");
    f.inputName = r.text("input_name");
    f.placeholder = r.text("placeholder");
    f.isRequired = r.integer("is_required");
    f.value = r.text("value");
    return f;
}

Json MethodFields::toJson() const {
    Json out = Json::object();
    out["input_type"] = json::orNull(inputType);
    out["input_name"] = json::orNull(inputName);
    out["placeholder"] = json::orNull(placeholder);
    out["is_required"] = json::orNull(isRequired);
    out["value"] = json::orNull(value);
    return out;
}

std::optional<QList<MethodFields>> WidthDrawMethodModel::readMethodFields(const Json* value) {
    // None is kept apart from an empty list because toJson leaves "method_fields" out for the
    // first and writes it for the second.
    if (!value || value->is_null()) return std::nullopt;
    QList<MethodFields> fields;
    if (!value->is_array() || value->empty()) return fields;
    // The first element alone decides the shape: a list that starts with a text is read in pairs
    // to its end, whatever follows.
    if (value->front().is_string()) {
        // The bound keeps the second index of a pair in range: with five texts k takes 0 and 1,
        // elements 0 to 3 are read and element 4 is left.
        for (std::size_t k = 0; 2 * k + 1 < value->size(); ++k) {
            const Json& type = (*value)[2 * k];
            const Json& hint = (*value)[2 * k + 1];
            MethodFields field;
            // A half that is not a text leaves its member unset, yet the pair still gives a field.
            // Name and required flag are never set here, so required() is false.
            if (type.is_string()) field.inputType = json::toQString(type);
            if (hint.is_string()) field.placeholder = json::toQString(hint);
            fields.append(field);
        }
        return fields;
    }
    // Only elements that are not objects are skipped; an object with a key of the wrong type
    // throws, and the whole method is then not read.
    for (const Json& element : *value)
        if (element.is_object()) fields.append(MethodFields::fromJson(element));
    return fields;
}

WidthDrawMethodModel WidthDrawMethodModel::fromJson(const Json& json) {
    json::requireObject(json, "withdraw_method");
    const JsonReader r(json);
    WidthDrawMethodModel m;
    m.id = r.integer("id");
    m.methodName = r.text("method_name");
    m.methodFields = readMethodFields(r.value("method_fields"));
    m.isDefault = r.integer("is_default");
    m.isActive = r.integer("is_active");
    m.createdAt = r.text("created_at");
    m.updatedAt = r.text("updated_at");
    return m;
}

Json WidthDrawMethodModel::toJson() const {
    Json out = Json::object();
    out["id"] = json::orNull(id);
    out["method_name"] = json::orNull(methodName);
    if (methodFields) out["method_fields"] = json::list(*methodFields);
    out["is_default"] = json::orNull(isDefault);
    out["is_active"] = json::orNull(isActive);
    out["created_at"] = json::orNull(createdAt);
    out["updated_at"] = json::orNull(updatedAt);
    return out;
}
