/*
 * Reads each version into three numbers and lets the first differing pair decide, so the
 * comparison is numeric and not alphabetical: 2.9.5 is older than 2.10.0.
 */
#include "helper/text/version_helper.h"

#include <QStringList>

#include <array>

namespace {

// A part that is not a whole number ("3+4", "beta") counts as 0, as does a missing one.
qint64 partValue(const QString& part) {
    if (part.isEmpty()) return 0;
    qsizetype start = (part.front() == u'+' || part.front() == u'-') ? 1 : 0;
    if (start == part.size()) return 0;
    for (qsizetype i = start; i < part.size(); ++i) {
        // Stricter than toLongLong, which by itself would accept blanks around the digits.
        if (part[i] < u'0' || part[i] > u'9') return 0;
    }
    bool ok = false;
    const qint64 value = part.toLongLong(&ok);
    // A run of digits too long for qint64 also counts as 0.
    return ok ? value : 0;
}

std::array<qint64, 3> parts(const QString& version) {
    const QStringList split = version.split(u'.');
    // Starting from zeros makes "2.3" equal to "2.3.0".
    std::array<qint64, 3> out{0, 0, 0};
    for (qsizetype i = 0; i < 3 && i < split.size(); ++i)
        out[static_cast<size_t>(i)] = partValue(split[i]);
    return out;
}

}  // namespace

bool VersionHelper::isOlderThan(const QString& current, const std::optional<QString>& other) {
    if (current.isEmpty() || !other || other->isEmpty()) return false;
    const auto a = parts(current);
    const auto b = parts(*other);
    for (size_t i = 0; i < 3; ++i) {
        if (a[i] != b[i]) return a[i] < b[i];
    }
    return false;
}
