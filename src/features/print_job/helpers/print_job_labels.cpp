/*
 * Maps the raw type and status strings of a print job to display labels and colours. The
 * comparisons are exact, so "Done" is not "done" and is treated as an unknown status.
 */
#include "features/print_job/helpers/print_job_labels.h"

namespace PrintJobLabels {

QString jobTypeLabel(const QString& jobType) {
    if (jobType == QLatin1String("order")) return QStringLiteral("Pedido");
    if (jobType == QLatin1String("caixa_fechamento")) return QStringLiteral("Fechamento de Caixa");
    if (jobType == QLatin1String("table_order")) return QStringLiteral("Pedido de Mesa");
    // Returning the raw text keeps a new job type visible instead of blank.
    return jobType;
}

QString statusLabel(const QString& status) {
    if (status == QLatin1String("pending")) return QStringLiteral("Aguardando");
    if (status == QLatin1String("claimed")) return QStringLiteral("Imprimindo…");
    if (status == QLatin1String("done")) return QStringLiteral("Impresso");
    if (status == QLatin1String("failed")) return QStringLiteral("Falhou");
    return status;
}

bool isFailed(const QString& status) {
    return status == QLatin1String("failed");
}

QRgb statusColor(const QString& status) {
    // Colours are 0xAARRGGBB; the leading FF makes them opaque.
    if (status == QLatin1String("claimed")) return 0xFFFF9800;
    if (status == QLatin1String("done")) return 0xFF43A047;
    if (status == QLatin1String("failed")) return 0xFFE53935;
    // "pending" has no branch of its own and gets its grey here.
    return 0xFF9E9E9E;
}

}  // namespace PrintJobLabels
