#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "util/json_fwd.h"

// One input that a withdraw method asks for.
struct MethodFields final {
    // "phone", "number", "email" or "date"; any other value is a plain text input.
    std::optional<QString> inputType;
    // The key the value is sent under; with "_" shown as blanks, also the input's title.
    std::optional<QString> inputName;
    std::optional<QString> placeholder;
    // 1 means required; anything else, or nothing, optional.
    std::optional<qint64> isRequired;
    std::optional<QString> value;

    bool required() const { return isRequired == 1; }

    // Throws JsonReadError when the value is not an object or a key has another type.
    static MethodFields fromJson(const Json& json);
    Json toJson() const;

    bool operator==(const MethodFields&) const = default;
};

// One withdraw method the platform offers, with the inputs it asks for in order.
struct WidthDrawMethodModel final {
    std::optional<qint64> id;
    std::optional<QString> methodName;
    // None when "method_fields" is absent or null (see readMethodFields).
    std::optional<QList<MethodFields>> methodFields;
    std::optional<qint64> isDefault;
    std::optional<qint64> isActive;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static WidthDrawMethodModel fromJson(const Json& json);
    // method_fields only when the list is set.
    Json toJson() const;

    // The platform sends the fields in two shapes: a list of objects, or a flat list of texts in
    // pairs (input type, placeholder). Absent or null gives none; any other value that is not a
    // list an empty list; a flat list's unpaired last text is dropped; in a list of objects
    // whatever is not an object is skipped.
    static std::optional<QList<MethodFields>> readMethodFields(const Json* value);

    bool operator==(const WidthDrawMethodModel&) const = default;
};
