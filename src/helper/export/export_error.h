#pragma once

#include <QString>

#include <stdexcept>

// A step of a report export that failed: building the document, writing its file or saving it
// where the user chose. The message is the cause as the user reads it after "Não foi possível
// exportar: ".
class ExportError final : public std::runtime_error {
public:
    explicit ExportError(const QString& cause) : std::runtime_error(cause.toStdString()) {}

    QString cause() const { return QString::fromStdString(what()); }
};
