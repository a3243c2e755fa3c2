#pragma once

#include <QString>

#include <optional>

// The result of a command as services hand it to controllers: whether it succeeded and the
// message to show (empty when the REST client has already shown the server's message).
struct ResponseModel final {
    ResponseModel(bool isSuccess, std::optional<QString> message)
        : isSuccess(isSuccess), message(std::move(message)) {}

    bool isSuccess;
    std::optional<QString> message;
};
