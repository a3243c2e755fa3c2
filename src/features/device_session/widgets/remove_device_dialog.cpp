/*
 * Turns a session into one text question and offers it in two ways: as a bare dialog widget, or as
 * a task that gives the user's answer. Both take the question from the same helper, so words and
 * object names are the same either way.
 */
#include "features/device_session/widgets/remove_device_dialog.h"

#include "common/widgets/text_question_dialog.h"
#include "features/device_session/device_session_model.h"
#include "features/device_session/device_session_texts.h"

namespace {

TextQuestion removalQuestion(const DeviceSessionModel& session) {
    TextQuestion question;
    question.dialogName = QStringLiteral("removeDeviceDialog");
    question.title = QStringLiteral("Remover dispositivo");
    question.text = DeviceSessionTexts::removalQuestion(session);
    question.noText = QStringLiteral("Cancelar");
    question.yesText = QStringLiteral("Remover");
    question.titleName = QStringLiteral("removeDeviceTitle");
    question.textName = QStringLiteral("removeDeviceText");
    question.noName = QStringLiteral("removeDeviceCancel");
    question.yesName = QStringLiteral("removeDeviceConfirm");
    return question;
}

}  // namespace

QWidget* createRemoveDeviceDialog(const DeviceSessionModel& session) {
    return createTextQuestionDialog(removalQuestion(session));
}

// The session is taken by value, so the coroutine's frame owns it whatever the caller does while
// the answer is awaited.
QCoro::Task<bool> confirmDeviceRemoval(DeviceSessionModel session) {
    QCoro::Task<bool> asked = askTextQuestion(removalQuestion(session));
    co_return co_await std::move(asked);
}
