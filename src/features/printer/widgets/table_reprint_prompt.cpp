/*
 * Asks through the destination sheet and translates its answer: printerOnly becomes conferencia,
 * pointsOnly becomes comanda and both stays both, while a sheet left without a choice gives
 * nullopt.
 */
#include "features/printer/widgets/table_reprint_prompt.h"

#include "features/printer/widgets/print_destination_sheet.h"

QCoro::Task<std::optional<ReprintTarget>> DestinationSheetReprintPrompt::askReprintTarget() {
    const std::optional<PrintDestination> chosen = co_await askPrintDestination();
    if (!chosen) co_return std::nullopt;
    switch (*chosen) {
        case PrintDestination::printerOnly:
            co_return ReprintTarget::conferencia;
        case PrintDestination::pointsOnly:
            co_return ReprintTarget::comanda;
        case PrintDestination::both:
            co_return ReprintTarget::both;
    }
    co_return std::nullopt;
}
