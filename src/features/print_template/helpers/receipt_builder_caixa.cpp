/*
 * Builds the cash drawer documents as plain text lines. The movement receipt hands _framed the
 * caller's sections and a callback that turns a section key into lines, while the opening and
 * closing receipts have a fixed layout collected in a string list and joined with newlines. In
 * these two, optional times and totals add a row only when they are present.
 */
#include <cmath>

#include "features/print_template/helpers/receipt_builder.h"

QString ReceiptBuilder::buildCaixaMovimentoReceipt(
    const QString& dateText, const QString& description,
    const std::optional<QString>& paymentMethod, const QString& restaurantName,
    const Sections& sections, const QString& movementLabel, double amount, int width) {
    // Captures the arguments by reference, so it may only be called while this method is running.
    // A key it does not know gives an empty list.
    const auto linesOf = [&](const QString& key, int w) -> QStringList {
        if (key == QLatin1String("restaurantName"))
            return {_center(restaurantName.toUpper(), w), _sepDouble(w)};
        if (key == QLatin1String("movType"))
            return {_center(movementLabel.toUpper(), w), _sepDouble(w)};
        if (key == QLatin1String("datetime")) return {_lr(QStringLiteral("Data:"), dateText, w)};
        // The 11 columns set aside are the 10 of "Descricao:" and one space: at width 32 the
        // description keeps at most 21 characters.
        if (key == QLatin1String("description"))
            return {_lr(QStringLiteral("Descricao:"), _truncate(description, qMax(0, w - 11)), w)};
        // A missing or empty method falls through to the empty list at the end, so no bare label
        // is printed.
        if (key == QLatin1String("payment") && paymentMethod && !paymentMethod->isEmpty())
            return {_lr(QStringLiteral("Pagamento:"), *paymentMethod, w)};
        if (key == QLatin1String("amount"))
            return {_sep(w), _lr(QStringLiteral("VALOR"), _fmtPrice(amount), w), _sepDouble(w)};
        return {};
    };
    return _framed({}, sections, QStringLiteral("caixa_movimento"), width, linesOf);
}

QString ReceiptBuilder::buildCaixaAberturaReceipt(const std::optional<QString>& openedAt,
                                                  const QString& operatorName,
                                                  const QString& restaurantName, int width,
                                                  std::optional<double> openingFloat) {
    // The empty first entry becomes a leading newline once the lines are joined.
    QStringList lines{QString(), _center(restaurantName, width),
                      _bigCenter(QStringLiteral("ABERTURA DE CAIXA"), width), _sepDouble(width),
                      _lr(QStringLiteral("Operador:"), operatorName, width)};
    if (openedAt) lines.append(_lr(QStringLiteral("Abertura:"), *openedAt, width));
    // The two empty strings leave the text ending in two newlines after the last rule.
    lines << _sep(width) << _lr(QStringLiteral("Fundo inicial"), _fmtPrice(openingFloat), width)
          << _sepDouble(width) << QString() << QString();
    return lines.join(QLatin1Char('\n'));
}

QString ReceiptBuilder::buildCaixaFechamentoReceipt(
    const std::optional<QString>& closedAt, const std::optional<QString>& openedAt,
    const QString& operatorName, const QString& restaurantName, std::optional<double> expectedCash,
    const std::optional<TotalsByMethod>& totalsByMethod, std::optional<double> openingFloat,
    std::optional<double> withdrawals, std::optional<double> topUps, std::optional<double> sales,
    int width) {
    QStringList lines{QString(), _center(restaurantName, width),
                      _bigCenter(QStringLiteral("FECHAMENTO DE CAIXA"), width), _sepDouble(width),
                      _lr(QStringLiteral("Operador:"), operatorName, width)};
    if (openedAt) lines.append(_lr(QStringLiteral("Abertura:"), *openedAt, width));
    if (closedAt) lines.append(_lr(QStringLiteral("Fechamento:"), *closedAt, width));
    lines << _sep(width) << _lr(QStringLiteral("Fundo inicial"), _fmtPrice(openingFloat), width)
          << _lr(QStringLiteral("Total vendas"), _fmtPrice(sales), width)
          << _lr(QStringLiteral("Suprimentos"), _fmtPrice(topUps), width)
          // Withdrawals leave the drawer: they print with a minus sign however the session
          // reports them (a zero total prints without one).
          << _lr(QStringLiteral("Sangrias"), _fmtPrice(-std::fabs(withdrawals.value_or(0))), width);
    // The check on emptiness keeps the heading from standing alone when there are no methods to
    // list.
    if (totalsByMethod && !totalsByMethod->isEmpty()) {
        lines << _sep(width) << QStringLiteral("Por forma de pagamento:");
        for (const auto& [method, amount] : *totalsByMethod)
            lines.append(_lr(QStringLiteral("  ") + method, _fmtPrice(amount), width));
    }
    // Absent and zero differ here: an expected balance of 0 still prints its row, and only a
    // missing one drops it together with its rule.
    if (expectedCash)
        lines << _sepDouble(width)
              << _lr(QStringLiteral("Saldo em dinheiro"), _fmtPrice(expectedCash), width);
    lines << _sepDouble(width) << QString() << QString();
    return lines.join(QLatin1Char('\n'));
}
