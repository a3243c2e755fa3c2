/*
 * Reads the NCM table from its JSON asset and finds the entries that match a typed query. Parsing
 * makes one entry per element, and a search compares the normalised query with texts that each
 * entry derives on first use and keeps. Those texts are filled in by const methods without a lock,
 * so the same entries must not be searched from two threads at once.
 */
#include "features/fiscal/helpers/ncm_table.h"

#include <QFile>

#include "util/app_assets.h"
#include "util/json.h"
#include "util/json_reader.h"
#include "util/ncm_input_formatter.h"

const QString& NcmEntry::formatted() const {
    if (!_formatted) _formatted = NcmInputFormatter::format(_code);
    return *_formatted;
}

const QString& NcmEntry::normalizedCode() const {
    if (!_normalizedCode) _normalizedCode = NcmTable::normalize(_code);
    return *_normalizedCode;
}

const QString& NcmEntry::normalizedText() const {
    if (!_normalizedText) _normalizedText = NcmTable::normalize(_shownText);
    return *_normalizedText;
}

namespace NcmTable {

std::optional<QList<NcmEntry>> parse(const QByteArray& utf8) {
    const std::optional<Json> document =
        json::parse(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    if (!document || !document->is_array()) return std::nullopt;
    QList<NcmEntry> entries;
    entries.reserve(static_cast<qsizetype>(document->size()));
    for (const Json& element : *document) {
        // One malformed entry rejects the whole table instead of quietly giving a shorter list.
        if (!element.is_object()) return std::nullopt;
        const auto code = element.find("codigo");
        const auto description = element.find("descricao");
        if (code == element.end() || !code->is_string() || description == element.end() ||
            !description->is_string())
            return std::nullopt;
        const auto path = element.find("caminho");
        // An absent or null "caminho" falls back to the description, while a number or any other
        // type makes the entry malformed.
        if (path != element.end() && !path->is_null() && !path->is_string()) return std::nullopt;
        const bool hasPath = path != element.end() && path->is_string();
        entries.append(
            NcmEntry(json::toQString(*code), json::toQString(hasPath ? *path : *description)));
    }
    return entries;
}

std::optional<QList<NcmEntry>> loadShipped() {
    QFile file(AppAssets::path(assetName));
    // A file that cannot be opened gives the same empty result as a malformed one.
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return parse(file.readAll());
}

QString normalize(const QString& text) {
    // The two texts are paired by position, so they must keep the same length and order. "AÇÃO" is
    // first lowered to "ação", then becomes "acao".
    static const QString accented =
        QStringLiteral("áàâãäéèêëíìîïóòôõöúùûüçÁÀÂÃÄÉÈÊËÍÌÎÏÓÒÔÕÖÚÙÛÜÇ");
    static const QString plain = QStringLiteral("aaaaaeeeeiiiiooooouuuucAAAAAEEEEIIIIOOOOOUUUUC");
    QString out = text.toLower();
    for (QChar& c : out) {
        // Plain ASCII, most of every text, needs no look-up.
        if (c.unicode() < 0x80) continue;
        const qsizetype at = accented.indexOf(c);
        if (at >= 0) c = plain.at(at);
    }
    return out;
}

QList<qsizetype> search(const QList<NcmEntry>& entries, const QString& query) {
    const QString needle = normalize(query.trimmed());
    QList<qsizetype> shown;
    shown.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const NcmEntry& entry = entries[i];
        // The code is looked at only when the text does not match, so its normalised form is made
        // just for those entries. It is compared as stored, not as formatted() shows it.
        if (needle.isEmpty() || entry.normalizedText().contains(needle) ||
            entry.normalizedCode().contains(needle))
            shown.append(i);
    }
    return shown;
}

}  // namespace NcmTable
