#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One row of the dialling-code list: the country's own name in its main language, its ISO 3166-1
// alpha-2 and alpha-3 codes and its international calling code ("+" and the E.164 code; some
// territories of the North American plan carry their area code, as "+1684").
struct CountryCode final {
    QString name;
    QString code;
    QString iso3Code;
    QString dialCode;

    friend bool operator==(const CountryCode&, const CountryCode&) = default;
};

// The 246 rows in their fixed order and the rules that pick rows from them. Several rows share a
// dialling code; every rule takes the first one in list order, so "+1" is Canada.
namespace CountryCodeList {

const QList<CountryCode>& rows();

// A text names a row by its two-letter code (any case), its exact dialling code or its name (any
// case).
bool matches(const CountryCode& country, const QString& text);

// The row a text selects: the first that matches, else the first row (also for no text).
int selectedIndex(const QList<CountryCode>& countries, const std::optional<QString>& text);
// Every row, in list order, that at least one of the texts names.
QList<int> favoriteIndices(const QList<CountryCode>& countries, const QStringList& texts);
// The rows a search shows, in list order: the typed text upper-cased and without accents found in
// the two-letter code, the dialling code or the name (upper-cased, without accents). An empty
// search shows every row.
QList<int> searchIndices(const QList<CountryCode>& countries, const QString& typed);
// Upper case with the accents taken off ("Åland" → "ALAND").
QString searchForm(const QString& text);

// The flag picture of a two-letter code, under the assets' base folder.
QString flagAsset(const QString& code);

}  // namespace CountryCodeList
