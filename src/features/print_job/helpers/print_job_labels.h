#pragma once

#include <QRgb>
#include <QString>

// How the gateway screen and the print-job report name a shared print job's type and state.
namespace PrintJobLabels {

// "Pedido", "Fechamento de Caixa", "Pedido de Mesa"; any other type as received.
QString jobTypeLabel(const QString& jobType);
// "Aguardando", "Imprimindo…", "Impresso", "Falhou"; any other status as received.
QString statusLabel(const QString& status);
// Only a failed job is shown in red.
bool isFailed(const QString& status);
// The colour that tells the status: grey waiting (and for any unknown status), orange printing,
// green printed, red failed.
QRgb statusColor(const QString& status);

}  // namespace PrintJobLabels
