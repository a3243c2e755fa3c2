/*
 * Converts between the template models and their JSON map, and merges received sections back into
 * a model. A legacy map is first brought to the current two-group form, whose "sections" lists
 * have the shape applySections reads. The conversions build new values, while the merge changes
 * the model passed in.
 */
#include "features/print_template/helpers/print_template_map.h"

#include <array>
#include <utility>

#include "util/json.h"
#include "util/json_reader.h"

namespace PrintTemplateMap {

namespace PrintTemplateMapParts {

// The second model is null when the document type has only one.
struct LegacyType {
    const char* type;
    std::array<const char*, 2> models;
};

// One legacy document type stood for every model that prints that document.
constexpr std::array<LegacyType, 6> legacyTypes{{
    {"partial_receipt", {"comanda_caixa", "comanda_delivery"}},
    {"table_partial", {"comanda_mesa", nullptr}},
    {"full_receipt", {"conferencia_caixa", "conferencia_delivery"}},
    {"table_receipt", {"conferencia_mesa", nullptr}},
    {"cancel_receipt", {"conferencia_cancelamento", nullptr}},
    {"caixa_movimento", {"conferencia_movimento", nullptr}},
}};

}  // namespace PrintTemplateMapParts

using namespace PrintTemplateMapParts;

// A legacy value that is not an object gives two empty groups, and a type whose member is missing
// or not an object adds no models.
Json convertLegacy(const Json& legacy) {
    Json comanda = Json::object();
    Json conferencia = Json::object();
    for (const LegacyType& row : legacyTypes) {
        if (!legacy.is_object()) break;
        const auto member = legacy.find(row.type);
        if (member == legacy.end() || !member->is_object()) continue;
        const auto sections = member->find("sections");
        // Each model gets its own copy: the sections of "partial_receipt" go to both
        // "comanda_caixa" and "comanda_delivery".
        for (const char* model : row.models) {
            if (!model) continue;
            Json entry = Json::object();
            // Missing sections become null, which applySections ignores as not being a list, so
            // the model keeps its own.
            entry["sections"] = sections == member->end() ? Json() : *sections;
            // The group follows from the start of the model key; a new table row without
            // "comanda_" lands in "conferencia".
            const std::string key(model);
            (key.starts_with("comanda_") ? comanda : conferencia)[key] = std::move(entry);
        }
    }
    Json out = Json::object();
    out["comanda"] = std::move(comanda);
    out["conferencia"] = std::move(conferencia);
    return out;
}

Json fromModels(const QList<PrintTemplateConfig>& models) {
    Json comanda = Json::object();
    Json conferencia = Json::object();
    for (const PrintTemplateConfig& model : models) {
        Json entry = Json::object();
        entry["sections"] = json::list(model.sections);
        // Must be a reference, or the entry would go into a copy and be lost.
        Json& group = model.group == PrintTemplateGroup::comanda ? comanda : conferencia;
        group[json::toStd(model.key)] = std::move(entry);
    }
    Json out = Json::object();
    out["comanda"] = std::move(comanda);
    out["conferencia"] = std::move(conferencia);
    return out;
}

void applySections(PrintTemplateConfig& model, const Json& entries) {
    if (!entries.is_array()) return;
    // The values are set on the model's own sections as each entry is read, so an entry that
    // cannot be read stops the merge with the earlier ones applied.
    QList<qsizetype> order;
    for (const Json& entry : entries) {
        if (!entry.is_object()) continue;
        const JsonReader r(entry);
        const std::optional<QString> key = r.text("key");
        if (!key) continue;
        qsizetype at = -1;
        for (qsizetype i = 0; i < model.sections.size(); ++i) {
            if (model.sections[i].key == *key) {
                at = i;
                break;
            }
        }
        // The first entry for a key wins; a repeat is dropped, so no section can appear twice in
        // the merged list.
        if (at < 0 || order.contains(at)) continue;
        // Both checks come before either value is set, so a bad entry changes nothing of its own
        // section. The throw also skips the reordering below: earlier entries keep their new
        // values but the sections stay in their old order.
        if (r.has("enabled") && !r.boolean("enabled"))
            throw JsonReadError("enabled", "not a boolean");
        if (r.has("sizeLevel") && !r.integer("sizeLevel"))
            throw JsonReadError("sizeLevel", "not an integer");
        // An absent value sets the default, on and size level 1, and not what the model had
        // before.
        model.sections[at].enabled = r.boolean("enabled").value_or(true);
        model.sections[at].sizeLevel = static_cast<int>(r.integer("sizeLevel").value_or(1));
        order.append(at);
    }
    QList<PrintSectionDef> merged;
    merged.reserve(model.sections.size());
    // With sections A, B, C and entries for C then A, order holds 2, 0 and the result is C, A, B.
    // No section is lost, even when the entries name none.
    for (const qsizetype at : std::as_const(order)) merged.append(model.sections[at]);
    for (qsizetype i = 0; i < model.sections.size(); ++i) {
        if (!order.contains(i)) merged.append(model.sections[i]);
    }
    model.sections = std::move(merged);
}

}  // namespace PrintTemplateMap
