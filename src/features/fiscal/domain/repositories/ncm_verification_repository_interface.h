#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/fiscal/models/ncm_invalid_product_model.h"

// The back end's list of products lacking fiscal codes, and the write of those codes.
class NcmVerificationRepositoryInterface {
public:
    virtual ~NcmVerificationRepositoryInterface() = default;

    // None for any answer that does not carry the list.
    virtual QCoro::Task<std::optional<QList<NcmInvalidProductModel>>> getInvalidProducts() = 0;
    // Writes the given, non-empty codes to every listed product; the NCM goes as digits only.
    virtual QCoro::Task<bool> bulkUpdateCodes(QList<qint64> productIds, std::optional<QString> ncm,
                                              std::optional<QString> cfop,
                                              std::optional<QString> csosn) = 0;
};
