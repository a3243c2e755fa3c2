#pragma once

#include <optional>

#include "features/crediario/domain/models/crediario_model.h"
#include "features/crediario/widgets/crediario_screen_dependencies.h"

// Opens the credit sheets over the current page. Nobody waits for them: their stored changes
// reach the screens below through the controller.
namespace CrediarioSheets {

void openVenda(const CrediarioScreenDependencies& deps, std::optional<CrediarioCliente> cliente);
void openPagamento(const CrediarioScreenDependencies& deps, const CrediarioCliente& cliente);
void openLimite(const CrediarioScreenDependencies& deps, const CrediarioCliente& cliente);
void openEnderecos(const CrediarioScreenDependencies& deps, const CrediarioCliente& cliente);

}  // namespace CrediarioSheets
