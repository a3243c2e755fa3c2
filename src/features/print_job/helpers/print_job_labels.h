#pragma once

#include <QString>

// How the gateway screen names a shared print job's type and state.
namespace PrintJobLabels {

// "Pedido", "Fechamento de Caixa", "Pedido de Mesa"; any other type as received.
QString jobTypeLabel(const QString& jobType);
// "Aguardando", "Imprimindo…", "Impresso", "Falhou"; any other status as received.
QString statusLabel(const QString& status);
// Only a failed job is shown in red.
bool isFailed(const QString& status);

}  // namespace PrintJobLabels
