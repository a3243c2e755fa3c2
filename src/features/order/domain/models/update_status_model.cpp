/*
 * Flattens a status update into form fields, all as text.
 */
#include "features/order/domain/models/update_status_model.h"

FormFields UpdateStatusModel::toFormFields() const {
    FormFields fields;
    fields.insert({QStringLiteral("token"), token.value_or(QString())});
    // Order 42 becomes "42". An absent value here, as in the fields around it, is sent as an empty
    // text, so the key is still there.
    fields.insert({QStringLiteral("order_id"), orderId ? QString::number(*orderId) : QString()});
    fields.insert({QStringLiteral("status"), status.value_or(QString())});
    fields.insert({QStringLiteral("otp"), otp.value_or(QString())});
    fields.insert({QStringLiteral("processing_time"), processingTime.value_or(QString())});
    fields.insert({QStringLiteral("_method"), method});
    // Unlike the fields above, an empty reason is left out entirely.
    if (reason && !reason->isEmpty()) fields.insert({QStringLiteral("reason"), *reason});
    if (caixaSplit && !caixaSplit->isEmpty())
        fields.insert({QStringLiteral("caixa_split"), *caixaSplit});
    if (itens && !itens->isEmpty()) fields.insert({QStringLiteral("itens"), *itens});
    return fields;
}
