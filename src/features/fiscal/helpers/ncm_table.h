#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// One code of the NCM table. The derived texts are made the first time a search or a row needs
// them and kept: a keystroke filters the whole table, and most entries are never drawn.
class NcmEntry final {
public:
    NcmEntry(QString code, QString shownText)
        : _code(std::move(code)), _shownText(std::move(shownText)) {}

    // The code as the table stores it: what select mode hands back and what the query is
    // compared with.
    const QString& code() const { return _code; }
    // "caminho" when the table gives one, else "descricao".
    const QString& shownText() const { return _shownText; }
    // The code as NNNN.NN.NN.
    const QString& formatted() const;
    const QString& normalizedCode() const;
    const QString& normalizedText() const;

private:
    QString _code;
    QString _shownText;
    mutable std::optional<QString> _formatted;
    mutable std::optional<QString> _normalizedCode;
    mutable std::optional<QString> _normalizedText;
};

namespace NcmTable {

inline const QString assetName = QStringLiteral("assets/data/ncm_codes.json");

// The table's entries in the file's order; nothing when the text is not a JSON array of entries
// each with a text "codigo" and "descricao" and a "caminho" that is text or null.
std::optional<QList<NcmEntry>> parse(const QByteArray& utf8);
// The shipped table, read from the program's assets.
std::optional<QList<NcmEntry>> loadShipped();

// Lower case, then the Portuguese accented letters to their base letters; nothing trimmed, no
// other letter folded.
QString normalize(const QString& text);

// The positions of the entries a query shows, in table order: all for a blank query, else those
// whose normalised text, or failing that whose normalised code, contains the trimmed and
// normalised query.
QList<qsizetype> search(const QList<NcmEntry>& entries, const QString& query);

}  // namespace NcmTable
