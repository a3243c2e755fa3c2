/*
 * Keeps the conversation list, its search and the open conversation, and notifies listeners when
 * they change. Requests go through the chat service; page 1 replaces what is held, and later pages
 * are appended to it. Coroutines hold a QPointer to the controller and leave without writing if it
 * was destroyed while they waited. Who the other side is comes from the notification body, with
 * separate rules for reading and for sending, and the open conversation is turned so that the
 * restaurant stands as sender.
 */
#include "features/chat/controllers/chat_controller.h"

#include <QPointer>

#include "features/chat/domain/services/chat_service_interface.h"
#include "features/profile/controllers/profile_controller.h"
#include "helper/get_di.h"
#include "platform/multi_image_picker.h"
#include "util/app_logger.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace {

// The kind can be known without the id: a body of type "customer" that has no customerId gives an
// empty id.
struct ChatReceiver final {
    std::optional<qint64> id;
    UserType kind;
};

bool bodyTypeIs(const NotificationBodyModel& body, const char* kind) {
    return body.type == QLatin1String(kind);
}

// The details read asks for a customer as "user", also for a body of type "user".
std::optional<ChatReceiver> readingChatReceiver(const NotificationBodyModel& body) {
    // The customer is tested first, so a body that carries both ids is read as a customer's.
    if (body.customerId || bodyTypeIs(body, "customer") || bodyTypeIs(body, "user"))
        return ChatReceiver{body.customerId, UserType::user};
    if (body.deliveryManId || bodyTypeIs(body, "delivery_man"))
        return ChatReceiver{body.deliveryManId, UserType::deliveryMan};
    return std::nullopt;
}

// The send knows a customer by its id or the type "customer" only.
std::optional<ChatReceiver> sendingChatReceiver(const NotificationBodyModel& body) {
    if (body.customerId || bodyTypeIs(body, "customer"))
        return ChatReceiver{body.customerId, UserType::customer};
    if (body.deliveryManId || bodyTypeIs(body, "delivery_man"))
        return ChatReceiver{body.deliveryManId, UserType::deliveryMan};
    return std::nullopt;
}

std::optional<MessageModel> readMessagePage(const Response& response) {
    try {
        // Thrown into the handler below, so that a body of the wrong shape is logged and answered
        // like a field that cannot be read.
        if (!response.body.is_object()) throw JsonReadError({}, "the answer is not an object");
        return MessageModel::fromJson(response.body);
    } catch (const JsonReadError& e) {
        AppLogger::instance().log(LogCategory::system,
                                  QStringLiteral("Formato inesperado nas mensagens"),
                                  QString::fromUtf8(e.what()), LogLevel::error);
        // Callers take an empty answer as no page and keep the messages they hold.
        return std::nullopt;
    }
}

// The restaurant always stands as the sender of the open conversation.
void putRestaurantFirstOf(MessageModel& page) {
    // Swaps only when the restaurant is the receiver, so a conversation already the right way
    // round is left as it is, and so is a page without one.
    if (page.conversation && page.conversation->receiverType == vendorParticipantKind)
        page.conversation = page.conversation->withParticipantsSwapped();
}

}  // namespace

ChatController::ChatController(ChatServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service) {}

ChatController::~ChatController() = default;

QCoro::Task<> ChatController::getConversationList(int page) {
    // Loading the list ends search mode, since a null search model is what stands for not
    // searching.
    _searchConversationModel.reset();
    QPointer<ChatController> self(this);
    std::optional<ConversationsModel> answer = co_await _service.getConversationList(page);
    if (!self) co_return;
    if (answer) {
        // Any page becomes the whole list when none is held yet.
        if (page == 1 || !_conversationModel) {
            _conversationModel = std::move(answer);
        } else {
            // The totals come from the newest answer, so the next page is asked for with current
            // numbers.
            _conversationModel->totalSize = answer->totalSize;
            _conversationModel->offset = answer->offset;
            if (answer->conversation) {
                // The list inside the model is optional and must exist before it can be appended
                // to.
                if (!_conversationModel->conversation) _conversationModel->conversation.emplace();
                _conversationModel->conversation->append(*answer->conversation);
            }
        }
    }
    notify();
}

QCoro::Task<> ChatController::searchConversation(QString name) {
    // An empty model, not null: the controller is in search mode at once and the previous results
    // are gone before the answer arrives. If the request fails, this empty result stays.
    _searchConversationModel = ConversationsModel{};
    notify();
    QPointer<ChatController> self(this);
    std::optional<ConversationsModel> answer = co_await _service.searchConversationList(name);
    if (!self) co_return;
    if (answer) _searchConversationModel = std::move(answer);
    notify();
}

void ChatController::removeSearchMode() {
    _searchConversationModel.reset();
    notify();
}

void ChatController::applyFirstMessagePage(MessageModel page,
                                           const std::optional<User>& participant) {
    // A first contact has no conversation in the answer yet. One is made from the restaurant's
    // profile and the given participant, so the screen has two sides to show.
    if (!page.conversation && participant) {
        Conversation made;
        User restaurant;
        // Without a loaded profile the restaurant's fields are left as a new User has them.
        if (const auto* profile = Get::tryFind<ProfileController>();
            profile && profile->profileModel()) {
            restaurant.id = profile->profileModel()->id;
            restaurant.fName = profile->profileModel()->fName;
            restaurant.lName = profile->profileModel()->lName;
            restaurant.image = profile->profileModel()->image;
        }
        made.sender = restaurant;
        made.receiver = participant;
        page.conversation = made;
    }
    putRestaurantFirstOf(page);
    _messageModel = std::move(page);
}

QCoro::Task<> ChatController::getMessages(int page, NotificationBodyModel body,
                                          std::optional<User> participant,
                                          std::optional<qint64> conversationId, bool firstLoad) {
    // Clears the previous conversation, so that a later answer cannot be mixed with its messages.
    if (firstLoad) _messageModel.reset();
    const std::optional<ChatReceiver> receiver = readingChatReceiver(body);
    QPointer<ChatController> self(this);
    if (receiver) {
        const Response response =
            co_await _service.getMessages(page, receiver->id, receiver->kind, conversationId);
        if (!self) co_return;
        std::optional<MessageModel> answer;
        if (response.hasStatus(200)) answer = readMessagePage(response);
        // Page 1 replaces the open conversation. A later page is added only if there is one to add
        // to and is otherwise dropped.
        if (answer && page == 1) {
            auto* profile = Get::tryFind<ProfileController>();
            // The profile is fetched before the page is applied, because applyFirstMessagePage()
            // may need it to stand in for the restaurant.
            if (profile && !profile->profileModel()) {
                co_await profile->getProfile();
                if (!self) co_return;
            }
            applyFirstMessagePage(std::move(*answer), participant);
        } else if (answer && _messageModel) {
            _messageModel->totalSize = answer->totalSize;
            _messageModel->offset = answer->offset;
            if (answer->messages) {
                if (!_messageModel->messages) _messageModel->messages.emplace();
                _messageModel->messages->append(*answer->messages);
            }
        }
    }
    // Reached also without a receiver or after a failed request, so the loading state does not
    // stay on.
    _isLoading = false;
    notify();
}

QCoro::Task<Response> ChatController::sendMessage(std::optional<qint64> conversationId,
                                                  QString text, NotificationBodyModel body) {
    _isLoading = true;
    notify();
    // Each picked file becomes its own part under the same field name, which is how several images
    // travel in one form.
    QList<MultipartBody> images;
    for (const QString& file : _chatImages)
        images.append(MultipartBody{QStringLiteral("image[]"), file});
    const std::optional<ChatReceiver> receiver = sendingChatReceiver(body);
    if (!receiver) {
        // Nobody to send to: a body from outside that names neither side. Nothing is lost.
        AppLogger::instance().log(LogCategory::system,
                                  QStringLiteral("Mensagem sem destinatário não enviada"),
                                  json::toText(body.toJson()), LogLevel::error);
        _isLoading = false;
        notify();
        co_return Response::reportedFailure();
    }
    QPointer<ChatController> self(this);
    Response response =
        co_await _service.sendMessage(text, images, conversationId, receiver->id, receiver->kind);
    // The caller still gets the response, though there is no controller left to update.
    if (!self) co_return response;
    // The picked images are cleared only after the send was accepted, so a failed one keeps them
    // for another try.
    if (response.isOkOrCreated()) {
        _chatImages.clear();
        _isSendButtonActive = false;
        // An accepted send whose answer cannot be read leaves the shown messages as they were.
        if (std::optional<MessageModel> answer = readMessagePage(response)) {
            putRestaurantFirstOf(*answer);
            _messageModel = std::move(answer);
        }
    }
    _isLoading = false;
    notify();
    co_return response;
}

void ChatController::toggleSendButtonActivity() {
    _isSendButtonActive = !_isSendButtonActive;
    notify();
}

QCoro::Task<> ChatController::pickImage() {
    QStringList picked;
    if (MultiImagePicker* picker = Get::tryFind<MultiImagePicker>()) {
        QPointer<ChatController> self(this);
        picked = co_await picker->pickMultiImage(imageQuality);
        if (!self) co_return;
    }
    // The new pick replaces the earlier one instead of adding to it; with no picker registered the
    // list becomes empty.
    _chatImages = std::move(picked);
    _isSendButtonActive = true;
    notify();
}

// An index out of range is ignored. Removing an image moves the later ones down by one, so callers
// must not reuse old indexes.
void ChatController::removeImage(qsizetype index) {
    if (index < 0 || index >= _chatImages.size()) return;
    _chatImages.removeAt(index);
    notify();
}
