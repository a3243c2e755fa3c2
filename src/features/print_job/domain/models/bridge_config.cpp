/*
 * Converts one bridge listener to and from the JSON object it is kept as. Reading demands an id, a
 * port and a list of printer names, while writing puts out the same four keys, so fromJson can
 * read back what toJson wrote.
 */
#include "features/print_job/domain/models/bridge_config.h"

#include <cmath>

#include "util/json.h"
#include "util/json_reader.h"

BridgeConfig BridgeConfig::fromJson(const Json& json) {
    json::requireObject(json, "BridgeConfig");
    const JsonReader r(json);
    BridgeConfig config;
    config.id = r.requireText("id");
    // Written by other versions as 9100.0 as well: any number is a port, its fraction dropped.
    const double port = r.requireNumber("port");
    // The range is checked before the fraction is dropped, so 9100.7 becomes 9100 but 65535.5 and
    // -0.5 are refused. Not-a-number fails both comparisons, hence the finite test ahead of the
    // cast. Port 0 passes.
    if (!std::isfinite(port) || port < 0 || port > 65535)
        throw JsonReadError("port", "not a port number");
    config.port = static_cast<int>(std::trunc(port));
    const Json* names = r.value("printerNames");
    if (!names || !names->is_array()) throw JsonReadError("printerNames", "not a list of texts");
    config.printerNames = r.textList("printerNames").value_or(QStringList());
    // A listener stored without the flag counts as switched on.
    config.enabled = r.boolean("enabled").value_or(true);
    return config;
}

Json BridgeConfig::toJson() const {
    Json names = Json::array();
    for (const QString& name : printerNames) names.push_back(json::toStd(name));
    Json out = Json::object();
    out["id"] = json::toStd(id);
    out["port"] = port;
    out["printerNames"] = std::move(names);
    out["enabled"] = enabled;
    return out;
}

BridgeConfig BridgeConfig::copyWith(bool newEnabled) const {
    BridgeConfig copy = *this;
    copy.enabled = newEnabled;
    return copy;
}
