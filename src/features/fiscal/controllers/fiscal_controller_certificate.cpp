// The certificate upload and the connection test: both keep a flag that the fiscal screen follows
// to lock its controls while they run.

#include <QFileInfo>

#include "features/fiscal/controllers/fiscal_controller.h"
#include "features/fiscal/domain/services/fiscal_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "platform/file_picker.h"

namespace FiscalCertificate {

// Clears a running flag when the operation ends, also when a failure is passed on.
class FlagGuard final {
public:
    // The flag is held by reference and the callback captures the controller, so the controller
    // has to stay alive until the guarded coroutine ends.
    FlagGuard(bool& flag, std::function<void()> changed)
        : _flag(flag), _changed(std::move(changed)) {
        // Set before the callback, so that listeners already read the operation as running.
        _flag = true;
        _changed();
    }
    ~FlagGuard() {
        _flag = false;
        _changed();
    }
    // A copy would clear the flag when destroyed, while the first guard's operation was still
    // running.
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& _flag;
    std::function<void()> _changed;
};

void showTitled(const QString& title, const QString& message) {
    AppSnackbarRequest request;
    request.title = title;
    request.message = message;
    request.snackPosition = SnackPosition::bottom;
    showAppSnackbar(request);
}

}  // namespace FiscalCertificate

QCoro::Task<> FiscalController::pickCertificateFile() {
    // Both an empty callback and a null picker end the pick quietly.
    FilePicker* picker = _deps.filePicker ? _deps.filePicker() : nullptr;
    if (!picker) co_return;
    const std::optional<QString> path = co_await picker->pickFile(QStringLiteral("pfx"));
    // Without a path, an earlier pick stays as it was.
    if (!path) co_return;
    // For "/docs/loja.pfx" the name becomes "loja.pfx"; the upload uses the full path.
    _pickedCertificateFile = PickedCertificateFile{*path, QFileInfo(*path).fileName()};
    notify();
}

void FiscalController::cancelCertificateSelection() {
    _pickedCertificateFile.reset();
    notify();
}

// The password is taken by value because the coroutine may go on after the caller's string is
// gone.
QCoro::Task<bool> FiscalController::uploadCertificate(QString password) {
    if (!_pickedCertificateFile) co_return false;
    // The guard needs a name: an unnamed temporary would be destroyed at once and clear the flag
    // before the upload began.
    const FiscalCertificate::FlagGuard running(_isUploadingCertificate, [this] { notify(); });
    // Noted before the wait, since onSignedOut() and a change of restaurant raise _account.
    const quint64 account = _account;
    const FiscalCertificateUploadResult result =
        co_await _service.uploadCertificate(_pickedCertificateFile->path, std::move(password));
    // Signed out meanwhile: the answer belongs to the account that left.
    if (account != _account) co_return false;
    // A refused upload leaves the picked file in place, so another password can be tried without
    // picking again.
    if (!result.success) {
        FiscalCertificate::showTitled(
            QStringLiteral("Erro"),
            result.message.value_or(QStringLiteral("Não foi possível enviar o certificado.")));
        co_return false;
    }
    // Going through _mutate() marks the record dirty, which keeps a load from the back end from
    // replacing the new certificate data before save() runs.
    _mutate([&result](FiscalSettingsModel& s) {
        s.certificateSubject = result.certificateSubject;
        s.certificateValidUntil = result.certificateValidUntil;
    });
    // This saves the whole record, so other edits not yet saved go with it.
    co_await save();
    _pickedCertificateFile.reset();
    notify();
    FiscalCertificate::showTitled(QStringLiteral("Certificado"),
                                  QStringLiteral("Certificado enviado e validado com sucesso."));
    co_return true;
}

QCoro::Task<> FiscalController::testarConexao() {
    // The guard lives until the coroutine ends, so the flag drops only after the result has been
    // shown, or when a failure is passed on.
    const FiscalCertificate::FlagGuard running(_isTestingConnection, [this] { notify(); });
    const FiscalConnectionTestResult result = co_await _service.testarConexao();
    AppSnackbarRequest request;
    request.title = result.ok ? QStringLiteral("Conexão OK") : QStringLiteral("Falha na conexão");
    request.message = result.message;
    request.backgroundColor = result.ok ? connectionOkColor : connectionFailedColor;
    request.colorText = QColor(Qt::white);
    request.durationMs = connectionSnackbarMs;
    request.snackPosition = SnackPosition::bottom;
    showAppSnackbar(request);
}
