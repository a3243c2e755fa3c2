#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/delivery_fee/domain/models/delivery_fee_model.h"
#include "util/json.h"

// The restaurant's table of delivery fees by neighbourhood on the back end.
class DeliveryFeeRepositoryInterface {
public:
    virtual ~DeliveryFeeRepositoryInterface() = default;

    // The fees in the server's order, filtered by the server when a search is given; none for a
    // failed load (the REST client has reported it).
    virtual QCoro::Task<std::optional<QList<DeliveryFeeModel>>> getList(
        std::optional<QString> search) = 0;
    virtual QCoro::Task<DeliveryFeeSaveResult> add(DeliveryFeeModel model) = 0;
    virtual QCoro::Task<DeliveryFeeSaveResult> update(qint64 id, Json body) = 0;
    virtual QCoro::Task<bool> remove(qint64 id) = 0;
};
