/*
 * Guards leaving a form behind a question. closeFormView goes straight to the navigator when
 * nothing is unsaved; otherwise it awaits confirmDiscardChanges, which fills in a TextQuestion and
 * passes on the answer of askTextQuestion.
 */
#include "common/widgets/confirm_discard_changes.h"

#include "common/widgets/text_question_dialog.h"
#include "helper/navigation/navigation.h"

QCoro::Task<bool> confirmDiscardChanges() {
    TextQuestion question;
    question.dialogName = QStringLiteral("discardChangesDialog");
    question.title = QStringLiteral("Sair sem salvar?");
    question.titleSize = 24;
    question.text =
        QStringLiteral("Você tem alterações não salvas. Se sair agora, elas serão perdidas.");
    question.noText = QStringLiteral("Continuar editando");
    question.yesText = QStringLiteral("Sair sem salvar");
    question.titleName = QStringLiteral("discardTitle");
    question.textName = QStringLiteral("discardText");
    question.noName = QStringLiteral("discardKeepEditing");
    question.yesName = QStringLiteral("discardLeave");
    QCoro::Task<bool> asked = askTextQuestion(std::move(question));
    co_return co_await std::move(asked);
}

QCoro::Task<> closeFormView(QPointer<QWidget> form, bool unsavedChanges) {
    if (!unsavedChanges) {
        Navigation::closeView(form);
        co_return;
    }
    const bool leave = co_await confirmDiscardChanges();
    // The form can be destroyed while the question is open; the QPointer then reads null and there
    // is no view left to close.
    if (form && leave) Navigation::closeView(form);
}
