/*
 * Converts the restaurant's automatic print switches to and from JSON. One table ties each key to
 * its struct member and, for some, to an older shared key; fromJson and toJson both walk it, so
 * the keys read and written stay the same. Older keys are only read, so a record written again no
 * longer carries them.
 */
#include "features/printer/domain/models/print_automation_settings.h"

#include "features/printer/domain/models/printer_record_reading.h"
#include "util/json.h"
#include "util/json_reader.h"

#include <array>
#include <utility>

namespace {

using Member = bool PrintAutomationSettings::*;

// The pointer to member lets a single loop set or read whichever flag the entry names.
struct Switch {
    const char* key;
    Member member;
    // The older key the switch falls back to when its own is absent; none for the newer switches.
    const char* legacyKey;
};

constexpr const char* orderPlaced = "on_order_placed";
constexpr const char* requestPayment = "on_request_payment";
constexpr const char* finalizePayment = "on_finalize_payment";

// A new switch needs a line here and a higher count: an entry too many does not compile, while one
// too few would leave an entry with a null key.
constexpr std::array<Switch, 17> switches{{
    {"on_comanda_caixa", &PrintAutomationSettings::onComandaCaixa, orderPlaced},
    {"on_comanda_mesa", &PrintAutomationSettings::onComandaMesa, orderPlaced},
    {"on_comanda_delivery", &PrintAutomationSettings::onComandaDelivery, orderPlaced},
    {"on_comanda_retirada", &PrintAutomationSettings::onComandaRetirada, orderPlaced},
    {"on_conferencia_mesa", &PrintAutomationSettings::onConferenciaMesa, requestPayment},
    {"on_comprovante_caixa", &PrintAutomationSettings::onComprovanteCaixa, finalizePayment},
    {"on_comprovante_mesa", &PrintAutomationSettings::onComprovanteMesa, finalizePayment},
    {"on_comprovante_delivery", &PrintAutomationSettings::onComprovanteDelivery, finalizePayment},
    {"on_comprovante_retirada", &PrintAutomationSettings::onComprovanteRetirada, finalizePayment},
    {"on_finalize_fiscal", &PrintAutomationSettings::onFinalizeFiscal, nullptr},
    {"on_fechamento_caixa", &PrintAutomationSettings::onFechamentoCaixa, nullptr},
    {"on_abertura_caixa", &PrintAutomationSettings::onAberturaCaixa, nullptr},
    {"on_movimento_caixa", &PrintAutomationSettings::onMovimentoCaixa, nullptr},
    {"on_cancelamento_caixa", &PrintAutomationSettings::onCancelamentoCaixa, nullptr},
    {"on_cancelamento_mesa", &PrintAutomationSettings::onCancelamentoMesa, nullptr},
    {"on_cancelamento_delivery", &PrintAutomationSettings::onCancelamentoDelivery, nullptr},
    {"on_cancelamento_retirada", &PrintAutomationSettings::onCancelamentoRetirada, nullptr},
}};

}  // namespace

PrintAutomationSettings PrintAutomationSettings::fromJson(const Json& json) {
    json::requireObject(json, "PrintAutomationSettings");
    const JsonReader r(json);
    PrintAutomationSettings settings;
    for (const Switch& s : switches) {
        // A switch's own key wins, then the older one, then true. With only on_order_placed false,
        // the four comanda switches read false; adding on_comanda_mesa true turns that one back
        // on. A switch without an older key goes straight to true.
        settings.*(s.member) = s.legacyKey
                                   ? PrinterRecordReading::flagOrLegacy(r, s.key, s.legacyKey)
                                   : PrinterRecordReading::flagOr(r, s.key, true);
    }
    return settings;
}

Json PrintAutomationSettings::toJson() const {
    Json out = Json::object();
    for (const Switch& s : switches) out[s.key] = this->*(s.member);
    return out;
}
