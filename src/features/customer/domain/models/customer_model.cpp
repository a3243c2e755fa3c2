/*
 * Converts customers between JSON and two structs. Both readers first require an object and then
 * take each field through JsonReader. Customer maps its keys one to one, while CustomerModel also
 * accepts a single "nome" and splits it. Writing gives only "f_name" and "l_name", so a model read
 * from "nome" does not return to its first form.
 */
#include "features/customer/domain/models/customer_model.h"

#include <QStringList>

#include "util/json.h"
#include "util/json_reader.h"

Customer Customer::fromJson(const Json& json) {
    json::requireObject(json, "customer");
    const JsonReader r(json);
    Customer c;
    c.id = r.integer("id");
    c.fName = r.text("f_name");
    c.lName = r.text("l_name");
    c.phone = r.text("phone");
    c.email = r.text("email");
    c.image = r.text("image");
    c.createdAt = r.text("created_at");
    c.updatedAt = r.text("updated_at");
    return c;
}

Json Customer::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["f_name"] = orNull(fName);
    out["l_name"] = orNull(lName);
    out["phone"] = orNull(phone);
    out["email"] = orNull(email);
    out["image"] = orNull(image);
    out["created_at"] = orNull(createdAt);
    out["updated_at"] = orNull(updatedAt);
    return out;
}

CustomerModel CustomerModel::fromJson(const Json& json) {
    json::requireObject(json, "customer");
    const JsonReader r(json);
    CustomerModel c;
    c.id = r.integer("id");
    // A value of the wrong type counts as given too, so it reaches the reader instead of being
    // passed over.
    const auto given = [&json](const char* key) {
        const auto it = json.find(key);
        return it != json.end() && !it->is_null();
    };
    // One of the two keys is enough to make "nome" ignored: with only "l_name" set, the first name
    // stays absent.
    if (given("f_name") || given("l_name")) {
        c.fName = r.text("f_name");
        c.lName = r.text("l_name");
    } else if (given("nome")) {
        // Split at every single blank: blanks in a row leave empty pieces, kept in the join.
        const QStringList pieces =
            r.text("nome").value_or(QString()).trimmed().split(QLatin1Char(' '));
        // Splitting an empty text still gives one empty piece, so first() always has something to
        // return. A blank "nome" thus makes an empty first name, not an absent one.
        c.fName = pieces.first();
        // "Ana Maria Lima" gives "Ana" and "Maria Lima". "Ana" alone leaves the last name absent.
        if (pieces.size() > 1) c.lName = pieces.mid(1).join(QLatin1Char(' '));
    }
    c.phone = r.text("phone");
    c.email = r.text("email");
    c.image = r.text("image");
    return c;
}

Json CustomerModel::toJson() const {
    using json::orNull;
    Json out = Json::object();
    out["id"] = orNull(id);
    out["f_name"] = orNull(fName);
    out["l_name"] = orNull(lName);
    out["phone"] = orNull(phone);
    out["email"] = orNull(email);
    out["image"] = orNull(image);
    return out;
}
