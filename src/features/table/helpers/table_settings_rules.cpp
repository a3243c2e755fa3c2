/*
 * Reads what is typed into the settings sheet and words the outcome. readRange and parseFeeAmount
 * report unusable input as an empty optional, which keeps it apart from a real zero. feeFormError
 * judges the amount through parseFeeAmount, so the check and the reading of a fee follow the same
 * rules, and maskedAmount shares its digit filter and length cap. The message functions only build
 * text from the counts and ranges they are given.
 */
#include "features/table/helpers/table_settings_rules.h"

#include "util/decimal_input_formatter.h"
#include "util/messages.h"
#include "util/money_input_formatter.h"

namespace {

// Separators, signs and currency marks all drop out: "R$ 12,34" becomes "1234", and "-5" becomes
// "5".
QString digitsOf(const QString& text) {
    QString digits;
    for (const QChar c : text)
        if (c.isDigit()) digits.append(c);
    return digits;
}

QString tablesWord() {
    return Messages::text(QStringLiteral("tables")).toLower();
}

// A single table still shows both ends here, "7 - 7", where rangeLabel shows the number once.
QString rangeSpan(const TableSettingsRules::Range& range) {
    return QString::number(range.first) + QStringLiteral(" - ") + QString::number(range.last);
}

}  // namespace

std::optional<TableSettingsRules::Range> TableSettingsRules::readRange(const QString& from,
                                                                       const QString& to) {
    bool firstOk = false;
    bool lastOk = false;
    const qint64 first = from.trimmed().toLongLong(&firstOk);
    const qint64 last = to.trimmed().toLongLong(&lastOk);
    // The flags are needed besides the values: text that is empty, not a number or too large for
    // 64 bits fails to convert. "7" and "7" is a valid range of one table, "10" and "5" is none.
    if (!firstOk || !lastOk || first < 1 || last < first) return std::nullopt;
    return Range{first, last};
}

QString TableSettingsRules::maskedAmount(const QString& text) {
    // The digits are a number of cents: leading zeros say nothing, and an amount of none is an
    // empty input, so deleting every digit empties it.
    QString digits = digitsOf(text);
    while (digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    // The zeros go before the cut so that they do not use up the 13 places: "0,051" holds the
    // digits 0051, which become 51. Digits past the cap fall off the end.
    return MoneyInputFormatter::mask(digits.left(maxAmountDigits));
}

// The same text reads differently by type: "12,5" is 12.5 for a percent fee, but 125 cents, or
// 1.25, for a value fee. Thirteen digits fit exactly in a double, so only the division by 100 can
// round.
std::optional<double> TableSettingsRules::parseFeeAmount(const QString& text, TableFeeType type) {
    if (type == TableFeeType::value) {
        const QString digits = digitsOf(text).left(maxAmountDigits);
        if (digits.isEmpty()) return std::nullopt;
        return digits.toDouble() / 100.0;
    }
    return DecimalInputFormatter::parse(text);
}

std::optional<QString> TableSettingsRules::feeFormError(const QString& name,
                                                        const QString& amountText,
                                                        TableFeeType type) {
    if (name.trimmed().isEmpty()) return QStringLiteral("Informe um nome para a taxa.");
    const std::optional<double> amount = parseFeeAmount(amountText, type);
    // A typed "0" parses and is refused here for being zero, with the same message as text that
    // does not parse.
    if (!amount || *amount <= 0) return QStringLiteral("Informe um valor válido.");
    // Exactly 100 passes. A value fee has no limit here beyond the digit cap.
    if (type == TableFeeType::percent && *amount > 100)
        return QStringLiteral("Percentual não pode ser maior que 100%.");
    return std::nullopt;
}

// Both ends count, hence the + 1: 1 to 10 is 10 tables, and 7 to 7 is 1.
QString TableSettingsRules::rangeLabel(qint64 first, qint64 last) {
    QString label =
        Messages::text(QStringLiteral("table")) + QLatin1Char(' ') + QString::number(first);
    if (last != first) label += QStringLiteral(" - ") + QString::number(last);
    return label + QStringLiteral("  (") + QString::number(last - first + 1) + QLatin1Char(')');
}

QString TableSettingsRules::rangesHeading(qint64 tableCount) {
    return Messages::text(QStringLiteral("configured_ranges")) + QStringLiteral(" (") +
           QString::number(tableCount) + QLatin1Char(' ') + tablesWord() + QLatin1Char(')');
}

// `added` is the number of tables really created. For the range 1 - 10 with 4 already there it is
// 6, and since 6 < 10 the note on existing tables is appended; only 0 makes the notice an error.
TableSettingsRules::Notice TableSettingsRules::rangeAddedNotice(const Range& range, int added) {
    if (added == 0) return {Messages::text(QStringLiteral("all_tables_already_exist")), true};
    QString message = Messages::text(QStringLiteral("tables_added")) + QStringLiteral(": ") +
                      rangeSpan(range) + QStringLiteral(" (") + QString::number(added) +
                      QLatin1Char(' ') + tablesWord() + QLatin1Char(')');
    if (added < range.last - range.first + 1)
        message +=
            QStringLiteral(" - ") + Messages::text(QStringLiteral("some_tables_already_existed"));
    return {message, false};
}

QString TableSettingsRules::rangeRemovedNotice(const Range& range) {
    return Messages::text(QStringLiteral("tables_removed")) + QStringLiteral(": ") +
           rangeSpan(range);
}

// The count is not checked, so 0 would still give the question; whether to ask is the caller's
// decision.
QString TableSettingsRules::disableQuestion(int occupied) {
    return QStringLiteral("Existem ") + QString::number(occupied) +
           QStringLiteral(
               " mesa(s) com pedidos em aberto.\n\nDesativar o módulo de mesas não "
               "cancela esses pedidos, mas eles ficarão inacessíveis até "
               "reativar.\n\nDeseja continuar?");
}

QString TableSettingsRules::removeRangeQuestion(int inUse) {
    return QString::number(inUse) +
           QStringLiteral(
               " mesa(s) neste intervalo possuem pedidos em aberto.\n\nExcluir o "
               "intervalo não cancela os pedidos, mas as mesas ficarão "
               "inacessíveis.\n\nDeseja excluir assim mesmo?");
}
