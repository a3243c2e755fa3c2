#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// The save step of every export: asks where to save with the save dialog "Salvar arquivo",
// suggesting `name` and offering only files of its extension, copies `file` there (replacing what
// is there, flushed to disk) and shows "Arquivo salvo em:\n" + the path. A cancelled dialog ends
// it silently. Throws ExportError with the cause when the file cannot be read or written, or when
// `name` is not a safe file name.
QCoro::Task<> exportFileToDevice(QString file, QString name);

namespace ExportShare {

inline const QString dialogTitle = QStringLiteral("Salvar arquivo");
inline const QString savedMessage = QStringLiteral("Arquivo salvo em:\n");

// The part of `name` after its last ".", when it has one.
std::optional<QString> extensionOf(const QString& name);
// A file name made of letters, digits, ".", "-" and "_" only, and not "." or "..": nothing built
// from it can reach outside its folder.
bool isSafeFileName(const QString& name);

}  // namespace ExportShare
