/*
 * Sends the order controller's messages to the application's shared logger under the order
 * category, and turns a failed answer into one line of text that a caller can pass on as the
 * detail.
 */
#pragma once

#include <QString>

#include <optional>

#include "api/response.h"
#include "util/app_logger.h"
#include "util/json_reader.h"

// How the order controller writes into the log.
namespace OrderLog {

inline void log(const QString& message, const std::optional<QString>& detail = std::nullopt,
                LogLevel level = LogLevel::info) {
    AppLogger::instance().log(LogCategory::order, message, detail, level);
}

// A failed answer: its status and its body.
inline QString answerDetail(const Response& response) {
    const QString code =
        response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("null");
    const std::optional<QString> text = response.bodyText();
    // The body text comes first; without it, a JSON string is written as its plain text and any
    // other value as JSON text.
    const QString body = text                        ? *text
                         : response.body.is_string() ? json::toQString(response.body)
                                                     : json::toText(response.body);
    return QStringLiteral("status: ") + code + QStringLiteral(", body: ") + body;
}

}  // namespace OrderLog
