#pragma once

#include <QList>
#include <QString>

#include <optional>

// Entries joined by "," with every space taken out, as the server keeps the tag and the
// characteristic lists; an empty entry still takes its place after a comma.
QString joinedWithoutSpaces(const QList<std::optional<QString>>& entries);
