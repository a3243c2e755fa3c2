#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "util/json_fwd.h"

// A product the back end lists as lacking a code that a fiscal document needs. Only the three
// codes change after it is read: the screens write back what an update applied.
struct NcmInvalidProductModel final {
    qint64 id = 0;
    QString name;
    std::optional<qint64> categoryId;
    std::optional<qint64> subCategoryId;
    std::optional<QString> ncm;
    std::optional<QString> cfop;
    std::optional<QString> csosnCst;

    // Throws JsonReadError when the element has no integer "id".
    static NcmInvalidProductModel fromJson(const Json& json);

    // "NCM", "CFOP" and "CSOSN", in that order, for each code that is absent or empty.
    QStringList camposFaltando() const;
    bool isPending() const { return !camposFaltando().isEmpty(); }

    bool operator==(const NcmInvalidProductModel&) const = default;
};

// A fiscal code counts as missing when it is absent or empty.
inline bool fiscalCodeMissing(const std::optional<QString>& code) {
    return !code || code->isEmpty();
}
