/*
 * Builds the chat requests and hands them to the REST client. The list and the name search share
 * readConversationPage, which turns an answer into a page or into none. Reading and sending
 * messages return the raw response instead, so their caller judges the status and parses the body.
 * In those two a conversation id takes precedence over the receiver's id.
 */
#include "features/chat/domain/repositories/chat_repository.h"

#include <QUrl>

#include "api/api_client.h"
#include "util/app_constants.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// A missing id becomes the word "null" in the request, so the parameter is sent even then.
QString chatIdText(std::optional<qint64> id) {
    return id ? QString::number(*id) : QStringLiteral("null");
}

// Any status but 200 gives none without a log entry here. A 200 whose body has the wrong shape is
// logged with the address and also gives none, so the read error doesn't reach the awaiting
// caller.
std::optional<ConversationsModel> readConversationPage(const Response& response,
                                                       const QString& uri) {
    if (!response.hasStatus(200)) return std::nullopt;
    try {
        if (!response.body.is_object()) throw JsonReadError({}, "the answer is not an object");
        return ConversationsModel::fromJson(response.body);
    } catch (const JsonReadError& e) {
        AppLogger::instance().log(LogCategory::system,
                                  QStringLiteral("Formato inesperado em ") + uri,
                                  QString::fromUtf8(e.what()), LogLevel::error);
        return std::nullopt;
    }
}

}  // namespace

ChatRepository::ChatRepository(ApiClient& apiClient) : _apiClient(apiClient) {}

QCoro::Task<std::optional<ConversationsModel>> ChatRepository::getConversationList(int page) {
    // The offset is a page number, not a row count: page 2 asks for offset=2 with limit=10.
    const Response response =
        co_await _apiClient.getData(AppConstants::messageListUri + QStringLiteral("?offset=") +
                                    QString::number(page) + QStringLiteral("&limit=10"));
    co_return readConversationPage(response, AppConstants::messageListUri);
}

QCoro::Task<std::optional<ConversationsModel>> ChatRepository::searchConversationList(
    QString name) {
    // Encoding keeps the name within its own parameter: "Ana & Bia" becomes Ana%20%26%20Bia, where
    // a bare & would start another one. The encoded bytes are plain ASCII, so fromLatin1 loses
    // nothing. The search asks for its first page of 20 only.
    const Response response = co_await _apiClient.getData(
        AppConstants::messageSearchListUri + QStringLiteral("?name=") +
        QString::fromLatin1(QUrl::toPercentEncoding(name)) + QStringLiteral("&limit=20&offset=1"));
    co_return readConversationPage(response, AppConstants::messageSearchListUri);
}

QCoro::Task<Response> ChatRepository::getMessages(int page, std::optional<qint64> receiverId,
                                                  UserType kind,
                                                  std::optional<qint64> conversationId) {
    QString pair;
    // The kind matters only without a conversation id; customer and user then both lead to
    // user_id.
    if (conversationId)
        pair = QStringLiteral("conversation_id=") + chatIdText(conversationId);
    else if (kind == UserType::deliveryMan)
        pair = QStringLiteral("delivery_man_id=") + chatIdText(receiverId);
    else
        pair = QStringLiteral("user_id=") + chatIdText(receiverId);
    co_return co_await _apiClient.getData(AppConstants::messageDetailsUri +
                                          QStringLiteral("?offset=") + QString::number(page) +
                                          QStringLiteral("&limit=10&") + pair);
}

QCoro::Task<Response> ChatRepository::sendMessage(QString text, QList<MultipartBody> images,
                                                  std::optional<qint64> conversationId,
                                                  std::optional<qint64> receiverId, UserType kind) {
    FormFields fields;
    fields.insert({QStringLiteral("message"), text});
    // Sent even with a conversation id, unlike the receiver's id below.
    fields.insert({QStringLiteral("receiver_type"), userTypeName(kind)});
    if (conversationId)
        fields.insert({QStringLiteral("conversation_id"), chatIdText(conversationId)});
    else
        fields.insert({QStringLiteral("receiver_id"), chatIdText(receiverId)});
    // The same page size as in getMessages, so the answer to a send can stand in for the first
    // page.
    fields.insert({QStringLiteral("offset"), QStringLiteral("1")});
    fields.insert({QStringLiteral("limit"), QStringLiteral("10")});
    co_return co_await _apiClient.postMultipartData(AppConstants::sendMessageUri, fields, images);
}
