#pragma once

#include <QString>

#include "features/caixa/widgets/caixa_pdv_deps.h"
#include "features/caixa/widgets/caixa_screen_deps.h"
#include "helper/route_helper.h"

namespace CaixaRoutes {
inline const QString abertura = QStringLiteral("/caixa-abertura");
inline const QString fechamento = QStringLiteral("/caixa-fechamento");
inline const QString movimentos = RouteHelper::caixaMovimentos;
inline const QString historico = QStringLiteral("/caixa-historico");
}  // namespace CaixaRoutes

// What the cash-register screens work with, as the container holds it now.
CaixaScreenDeps caixaScreenDeps();
// What the counter sale and its payment page work with, as the container holds it now.
CaixaPdvDeps caixaPdvDeps();

// The counter sale ("/caixa" and the dashboard's "caixa" slot), the opening, closing, movements
// and history pages, and the desktop's dialogs they ask through: the deletion's questions, the
// date picker and the share of a receipt.
void registerCaixaRoutes();
