#pragma once

#include <QString>

#include <optional>

#include "features/table/domain/models/table_fee_model.h"

// The rules of the table settings sheet that need no widget: reading the typed range and fee,
// the checks and the texts the sheet shows.
namespace TableSettingsRules {

// At most this many digits in a money amount: R$ 99.999.999.999,99 is more than any fee.
inline constexpr int maxAmountDigits = 13;

struct Range final {
    qint64 first = 0;
    qint64 last = 0;
};
// Both inputs as whole numbers, the first at least 1, the last not below it; none otherwise.
std::optional<Range> readRange(const QString& from, const QString& to);

// The money mask of a value fee's amount: the digits read as cents ("12345" → "123,45").
QString maskedAmount(const QString& text);
// The amount typed: for a value fee its digits as cents, none without digits; for a percent
// fee a decimal number with "," or "." as the point, none when it does not read.
std::optional<double> parseFeeAmount(const QString& text, TableFeeType type);
// The first failed check of "Adicionar Taxa", none when the fee may be added.
std::optional<QString> feeFormError(const QString& name, const QString& amountText,
                                    TableFeeType type);

// "Mesa 7  (1)", "Mesa 1 - 10  (10)".
QString rangeLabel(qint64 first, qint64 last);
// "Mesas configuradas (15 mesas)".
QString rangesHeading(qint64 tableCount);
// The notice after adding a range, and whether it is an error.
struct Notice final {
    QString message;
    bool isError = false;
};
Notice rangeAddedNotice(const Range& range, int added);
QString rangeRemovedNotice(const Range& range);
// The dialogs' messages before switching tables off and before removing a range in use.
QString disableQuestion(int occupied);
QString removeRangeQuestion(int inUse);

}  // namespace TableSettingsRules
