#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include "util/json_fwd.h"

// What an operation of the generic repository interface throws when its repository does not
// serve it.
class UnimplementedError final : public std::logic_error {
public:
    explicit UnimplementedError(const std::string& operation)
        : std::logic_error(operation + " is not implemented") {}
};

// The generic operations every feature repository offers. A repository overrides the ones it
// serves; the others fail with UnimplementedError.
class RepositoryInterface {
public:
    virtual ~RepositoryInterface() = default;

    virtual QCoro::Task<Json> add(const Json& value);
    // "delete" in the back end's vocabulary.
    virtual QCoro::Task<Json> deleteItem(qint64 id);
    virtual QCoro::Task<Json> get(const QString& id);
    virtual QCoro::Task<Json> getList(std::optional<int> offset = std::nullopt);
    virtual QCoro::Task<Json> update(const Json& body, std::optional<qint64> id = std::nullopt);
};
