#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The cash register's titled snackbar; on a background colour of its own, its text is white.
void showCaixaSnackbar(const QString& title, const QString& message,
                       std::optional<QColor> background = std::nullopt);
