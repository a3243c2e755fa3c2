/*
 * Loads and deletes notifications through the REST client and keeps the seen count in the
 * preferences store. getNotificationList hands the body of a 200 answer to readFeed, which is
 * static and needs neither of the two. readFeed returns none for a body that is no list, so
 * callers can tell a failed load from an empty feed.
 */
#include "features/notification/domain/repositories/notification_repository.h"

#include "api/api_client.h"
#include "helper/text/date_converter_helper.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/preferences_store.h"

namespace {

// Reads the id straight from the JSON, because no model exists for an item that failed. The
// element can be of any type, so its keys are searched only when it is an object; an item with id
// 7 logs "id=7 err=" and the reason.
void logSkipped(const Json& element, const QString& why) {
    QString detail;
    if (element.is_object()) {
        const auto id = element.find("id");
        if (id != element.end() && (id->is_number() || id->is_string()))
            detail = QStringLiteral("id=") + json::scalarText(*id) + QLatin1Char(' ');
    }
    AppLogger::instance().log(LogCategory::system,
                              QStringLiteral("Notificação ilegível ignorada na lista"),
                              detail + QStringLiteral("err=") + why, LogLevel::error);
}

}  // namespace

NotificationRepository::NotificationRepository(ApiClient& apiClient, PreferencesStore& store)
    : _apiClient(apiClient), _store(store) {}

std::optional<QList<NotificationModel>> NotificationRepository::readFeed(const Json& body) {
    if (!body.is_array()) {
        // Only the first 300 characters are logged, so a long unexpected answer does not fill the
        // log.
        AppLogger::instance().log(LogCategory::system,
                                  QStringLiteral("Formato inesperado em /notifications"),
                                  json::toText(body).left(300), LogLevel::error);
        return std::nullopt;
    }
    QList<NotificationModel> out;
    out.reserve(static_cast<qsizetype>(body.size()));
    for (const Json& element : body) {
        // The try block sits inside the loop so that an exception costs one item, not the list.
        try {
            NotificationModel notification = NotificationModel::fromFeedItem(element);
            // The feed is ordered by this time: an item without one cannot take its place.
            if (!notification.createdAt) throw DateFormatError("created_at missing");
            // Called for its exception alone: a time that cannot be parsed throws DateFormatError
            // before the append, and the item is skipped.
            DateConverter::dateTimeStringToDate(*notification.createdAt);
            out.append(std::move(notification));
        } catch (const JsonReadError& e) {
            logSkipped(element, QString::fromUtf8(e.what()));
        } catch (const DateFormatError& e) {
            logSkipped(element, QString::fromUtf8(e.what()));
        }
    }
    return out;
}

QCoro::Task<std::optional<QList<NotificationModel>>> NotificationRepository::getNotificationList() {
    const Response response = co_await _apiClient.getData(AppConstants::notificationsUri);
    // Any other status gives none without reading the body, also another success status.
    if (!response.hasStatus(200)) co_return std::nullopt;
    co_return readFeed(response.body);
}

QCoro::Task<bool> NotificationRepository::deleteNotification(qint64 id) {
    const Response response =
        co_await _apiClient.deleteData(AppConstants::notificationDeleteUri(id));
    co_return response.isOkOrCreated();
}

std::optional<qint64> NotificationRepository::getSeenNotificationCount() const {
    return _store.getInt(AppConstants::notificationCountKey);
}

void NotificationRepository::saveSeenNotificationCount(qint64 count) {
    _store.setInt(AppConstants::notificationCountKey, count);
}
