#pragma once

#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "features/fiscal/models/inutilizacao_model.h"

// The voiding requests the back end holds and carries out.
class InutilizacaoRepositoryInterface {
public:
    virtual ~InutilizacaoRepositoryInterface() = default;
    // None for any answer that does not carry the list.
    virtual QCoro::Task<std::optional<QList<InutilizacaoModel>>> getList() = 0;
    // None when the back end took the request, else the text to show.
    virtual QCoro::Task<std::optional<QString>> add(InutilizacaoModel model) = 0;
};
