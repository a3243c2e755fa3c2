/*
 * Turns the back end's status answer into an IfoodStatus and answers the screen's questions about
 * it. fromJson copies the flags, the order count and the two nested objects; the other methods
 * read those copies when called. The helpers above them check the type before taking a value, so a
 * missing or oddly typed field ends as off, empty or none instead of an exception.
 */
#include "features/ifood/domain/models/ifood_status.h"

#include "util/json_reader.h"

namespace {

// is_boolean() comes before get<bool>(), which throws on another type. So true gives true, while
// 1, "true", null and a missing key all give false.
bool exactlyTrue(const std::optional<Json>& object, const char* key) {
    if (!object || !object->is_object()) return false;
    const auto it = object->find(key);
    return it != object->end() && it->is_boolean() && it->get<bool>();
}

// A value as the screen shows it: a text as it is, null or absent as none, anything else as its
// JSON text.
std::optional<QString> shownText(const Json& object, const char* key) {
    // A number 5 comes out as "5" and a true as "true".
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) return json::toQString(*it);
    return QString::fromStdString(it->dump());
}

std::optional<Json> objectAt(const Json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_object()) return std::nullopt;
    return *it;
}

}  // namespace

IfoodStatus IfoodStatus::fromJson(const Json& json) {
    IfoodStatus s;
    // An answer that is no object keeps the defaults, apiOk true among them; an object without
    // "api_ok" turns apiOk off.
    if (!json.is_object()) return s;
    const std::optional<Json> whole = json;
    s.connected = exactlyTrue(whole, "connected");
    s.link = objectAt(json, "link");
    s.loja = objectAt(json, "loja");
    s.apiOk = exactlyTrue(whole, "api_ok");
    const auto count = json.find("orders_count");
    // Only a JSON integer counts: 12 gives 12, while 12.0 and "12" give 0.
    s.ordersCount = count != json.end() && count->is_number_integer() ? count->get<qint64>() : 0;
    return s;
}

QString IfoodStatus::linkName() const {
    return link ? shownText(*link, "name").value_or(QString()) : QString();
}

bool IfoodStatus::autoAccept() const {
    return exactlyTrue(link, "auto_accept");
}

bool IfoodStatus::isTest() const {
    return exactlyTrue(link, "is_test");
}

bool IfoodStatus::syncCatalog() const {
    return exactlyTrue(link, "sync_catalog");
}

bool IfoodStatus::hasLoja() const {
    // An empty object {} counts as no store.
    return loja && !loja->empty();
}

bool IfoodStatus::lojaAberta() const {
    return exactlyTrue(loja, "aberta");
}

std::optional<QString> IfoodStatus::lojaTitulo() const {
    return loja ? shownText(*loja, "titulo") : std::nullopt;
}

QList<IfoodValidation> IfoodStatus::validacoes() const {
    QList<IfoodValidation> out;
    if (!loja) return out;
    const auto list = loja->find("validacoes");
    if (list == loja->end() || !list->is_array()) return out;
    for (const Json& entry : *list) {
        // Entries that are not objects are dropped, so [{"ok":true,"titulo":"A"}, 3] gives one
        // check with an empty texto.
        if (!entry.is_object()) continue;
        const std::optional<Json> check = entry;
        out.append({exactlyTrue(check, "ok"), shownText(entry, "titulo").value_or(QString()),
                    shownText(entry, "texto").value_or(QString())});
    }
    return out;
}
