/*
 * Selects one switch out of a family of four according to where an order came from. Each public
 * function lists its family's fields and leaves the choice to one shared template, so the rule for
 * unknown origins is the same everywhere.
 */
#include "features/print_job/helpers/print_origin_flags.h"

#include "features/printer/domain/models/print_automation_settings.h"
#include "features/printer/domain/models/print_point_model.h"
#include "features/printer/domain/models/saved_printer.h"

namespace PrintOriginFlags {

namespace PrintOriginFlagsParts {

// The column of one origin; an origin outside the four counts as the counter's.
template <class T>
T pick(const QString& origin, T caixaValue, T mesaValue, T deliveryValue, T retiradaValue) {
    // Matching is exact: "mesa" picks the second value, while "Mesa" or an empty origin falls
    // through to the first.
    if (origin == mesa) return mesaValue;
    if (origin == delivery) return deliveryValue;
    if (origin == retirada) return retiradaValue;
    return caixaValue;
}

}  // namespace PrintOriginFlagsParts

using namespace PrintOriginFlagsParts;

// The four values share a type, so a wrong order would compile and read the wrong switch. Keep
// caixa, mesa, delivery, retirada in each call.
bool printerReceivesCancellation(const SavedPrinter& p, const QString& origin) {
    return pick(origin, p.receiveCancelamentoCaixa, p.receiveCancelamentoMesa,
                p.receiveCancelamentoDelivery, p.receiveCancelamentoRetirada);
}

bool printerAutoPrintsReceipt(const SavedPrinter& p, const QString& origin) {
    return pick(origin, p.autoPrintComprovanteCaixa, p.autoPrintComprovanteMesa,
                p.autoPrintComprovanteDelivery, p.autoPrintComprovanteRetirada);
}

bool pointPrintsComanda(const PrintPointModel& p, const QString& origin) {
    return pick(origin, p.comandaCaixa, p.comandaMesa, p.comandaDelivery, p.comandaRetirada);
}

bool pointReceivesCancellation(const PrintPointModel& p, const QString& origin) {
    return pick(origin, p.receiveCancelamentoCaixa, p.receiveCancelamentoMesa,
                p.receiveCancelamentoDelivery, p.receiveCancelamentoRetirada);
}

// Reads the general settings only; the printer's own receipt switch is a separate question,
// answered by printerAutoPrintsReceipt.
bool automationPrintsReceipt(const PrintAutomationSettings& s, const QString& origin) {
    return pick(origin, s.onComprovanteCaixa, s.onComprovanteMesa, s.onComprovanteDelivery,
                s.onComprovanteRetirada);
}

}  // namespace PrintOriginFlags
