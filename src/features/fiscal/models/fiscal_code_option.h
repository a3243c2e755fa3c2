#pragma once

#include <QList>
#include <QString>

// One tax code a user may pick, with its description from the official tables.
struct FiscalCodeOption final {
    QString code;
    QString description;
    bool operator==(const FiscalCodeOption&) const = default;
};

// The only codes the program offers, in their display order.
const QList<FiscalCodeOption>& csosnOptions();
const QList<FiscalCodeOption>& cfopOptions();
const QList<FiscalCodeOption>& cstPisCofinsOptions();

namespace FiscalCodes {
// "code - description" of the first option with that code; the code alone when none has it.
QString codeLabel(const QList<FiscalCodeOption>& options, const QString& code);
// The options whose description or code the query matches (accents and case aside), in list
// order; every option for a blank query.
QList<FiscalCodeOption> filter(const QList<FiscalCodeOption>& options, const QString& query);
}  // namespace FiscalCodes
