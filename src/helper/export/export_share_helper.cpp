/*
 * Copies an exported file to a place the user picks. The name is checked first, then the dialog is
 * awaited, and only then are the files opened, so a refused name or a cancelled dialog touches
 * neither. Failures leave as ExportError, and success ends in a snackbar with the path.
 */
#include "helper/export/export_share_helper.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include "helper/alerts/snackbar.h"
#include "helper/export/export_error.h"
#include "helper/get_di.h"
#include "platform/save_file_dialog.h"

namespace ExportShare {

std::optional<QString> extensionOf(const QString& name) {
    // "a.tar.gz" gives "gz", and a name ending in a dot gives an empty string, not nullopt.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return std::nullopt;
    return name.mid(dot + 1);
}

bool isSafeFileName(const QString& name) {
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9._-]+$"));
    if (name == QLatin1String(".") || name == QLatin1String("..")) return false;
    return safe.match(name).hasMatch();
}

}  // namespace ExportShare

// The parameters are taken by value because the coroutine still needs them after the dialog has
// suspended it.
QCoro::Task<> exportFileToDevice(QString file, QString name) {
    if (!ExportShare::isSafeFileName(name))
        throw ExportError(QStringLiteral("nome de arquivo inválido: %1").arg(name));
    SaveFileDialog* dialog = Get::tryFind<SaveFileDialog>();
    if (!dialog) throw ExportError(QStringLiteral("não há onde escolher o destino do arquivo"));

    const std::optional<QString> extension = ExportShare::extensionOf(name);
    const std::optional<QString> path =
        co_await dialog->askSavePath(ExportShare::dialogTitle, name, extension);
    if (!path || path->isEmpty()) co_return;

    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) throw ExportError(source.errorString());
    const QByteArray bytes = source.readAll();
    source.close();

    // Written beside the destination and put in its place only when complete: a failed save
    // never leaves a half file where the user asked for one, nor destroys what was there.
    QSaveFile target(*path);
    if (!target.open(QIODevice::WriteOnly)) throw ExportError(target.errorString());
    // A short write counts as a failure. Throwing before commit makes QSaveFile discard its
    // temporary file.
    if (target.write(bytes) != bytes.size()) throw ExportError(target.errorString());
    if (!target.commit()) throw ExportError(target.errorString());

    showCustomSnackBar(ExportShare::savedMessage + *path, false);
}
