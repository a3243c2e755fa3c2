/*
 * Reads and writes the boolean flags of printer records, with defaults for missing keys and a
 * fallback to older ones.
 */
#include "features/printer/domain/models/printer_record_reading.h"

#include "util/json.h"
#include "util/json_reader.h"

namespace PrinterRecordReading {

namespace {

// Paired by position with the flag arrays below: caixa, mesa, delivery, retirada.
constexpr std::array<const char*, 4> cancellationKeys{
    "receive_cancelamento_caixa", "receive_cancelamento_mesa", "receive_cancelamento_delivery",
    "receive_cancelamento_retirada"};

}  // namespace

bool flagOr(const JsonReader& r, std::string_view key, bool defaultValue) {
    return r.boolean(key).value_or(defaultValue);
}

bool flagOrLegacy(const JsonReader& r, std::string_view key, std::string_view legacyKey) {
    // The own key wins even when it is false; the older key counts only when the own one is
    // absent.
    if (const std::optional<bool> own = r.boolean(key)) return *own;
    return r.boolean(legacyKey).value_or(true);
}

// A record that holds only receive_cancellations, set to false, gets all four flags false.
void readCancellationFlags(const JsonReader& r, const std::array<bool*, 4>& flags) {
    for (std::size_t i = 0; i < flags.size(); ++i)
        *flags[i] = flagOrLegacy(r, cancellationKeys[i], "receive_cancellations");
}

void writeCancellationFlags(Json& out, const std::array<bool, 4>& flags) {
    for (std::size_t i = 0; i < flags.size(); ++i) out[cancellationKeys[i]] = flags[i];
}

}  // namespace PrinterRecordReading
