#pragma once

#include <optional>

#include "features/crediario/domain/models/crediario_model.h"
#include "features/crediario/widgets/crediario_screen_deps.h"

// Opens the credit sheets over the current page. Nobody waits for them: their stored changes
// reach the screens below through the controller.
namespace CrediarioSheets {

void openVenda(const CrediarioScreenDeps& deps, std::optional<CrediarioCliente> cliente);
void openPagamento(const CrediarioScreenDeps& deps, const CrediarioCliente& cliente);
void openLimite(const CrediarioScreenDeps& deps, const CrediarioCliente& cliente);
void openEnderecos(const CrediarioScreenDeps& deps, const CrediarioCliente& cliente);

}  // namespace CrediarioSheets
