#pragma once

#include "util/json_fwd.h"

// The restaurant's switches for the prints that happen by themselves; all on by default. An
// automatic print needs both the switch here and the printer's (or the point's) own flag. The
// record is replaced as a whole.
struct PrintAutomationSettings final {
    bool onComandaCaixa = true;
    bool onComandaMesa = true;
    bool onComandaDelivery = true;
    bool onComandaRetirada = true;
    bool onConferenciaMesa = true;
    bool onComprovanteCaixa = true;
    bool onComprovanteMesa = true;
    bool onComprovanteDelivery = true;
    bool onComprovanteRetirada = true;
    bool onFinalizeFiscal = true;
    bool onFechamentoCaixa = true;
    bool onAberturaCaixa = true;
    bool onMovimentoCaixa = true;
    // Stored, edited and synchronised; no print consults them (the cancellation flags of the
    // printer and the points decide).
    bool onCancelamentoCaixa = true;
    bool onCancelamentoMesa = true;
    bool onCancelamentoDelivery = true;
    bool onCancelamentoRetirada = true;

    // A present switch must be a JSON bool (JsonReadError otherwise); the older on_order_placed,
    // on_request_payment and on_finalize_payment fill the switches they once stood for.
    static PrintAutomationSettings fromJson(const Json& json);
    // The seventeen keys in writing order; never the older keys.
    Json toJson() const;

    bool operator==(const PrintAutomationSettings&) const = default;
};
