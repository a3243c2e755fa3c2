#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "util/app_logger.h"
#include "util/json_reader.h"

// An answer of another shape than its record counts as no answer. It is logged, since the server
// answered 200 and the user saw no message.
template <class T>
QCoro::Task<std::optional<T>> readOrNothing(QCoro::Task<std::optional<T>> request, QString what) {
    try {
        co_return co_await std::move(request);
    } catch (const JsonReadError& e) {
        AppLogger::instance().log(LogCategory::api, QStringLiteral("Resposta ilegível: ") + what,
                                  QString::fromStdString(e.what()), LogLevel::warning);
        co_return std::nullopt;
    }
}
