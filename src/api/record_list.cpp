/*
 * Logs an unreadable answer as a warning under the api category, outside the header's templates.
 */
#include "api/record_list.h"

#include "util/app_logger.h"

namespace RecordList {

void logUnreadable(const QString& what, const QString& detail) {
    AppLogger::instance().log(LogCategory::api, QStringLiteral("Resposta ilegível: ") + what,
                              detail, LogLevel::warning);
}

}  // namespace RecordList
