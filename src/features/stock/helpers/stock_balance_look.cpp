/*
 * Builds the texts, colour roles and icons that show stock counts. Numbers pass through
 * quantity(), so a stock level, a counted value and a difference are written alike, and the status
 * header starts from the status chip. The functions keep no state; the two choice lists are built
 * once and shared. Missing dates, names and groups each have their own fallback.
 */
#include "features/stock/helpers/stock_balance_look.h"

#include <QLocale>

#include <cmath>

#include "features/restaurant/domain/models/product.h"
#include "features/stock/domain/models/stock_balance_models.h"
#include "theme/material_icons.h"

namespace {

const QString detailSeparator = QStringLiteral("  •  ");

}  // namespace

QString StockBalanceLook::dateTime(const std::optional<QDateTime>& moment) {
    // A missing moment and one that did not read both show as "-".
    if (!moment || !moment->isValid()) return QStringLiteral("-");
    // The C locale keeps the digits and the pattern the same on every machine. The time is
    // converted to the local zone first: 15:00 UTC shows as 12:00 where the zone is three hours
    // behind.
    return QLocale::c().toString(moment->toLocalTime(), QStringLiteral("dd/MM/yyyy HH:mm"));
}

const QList<StockChoice>& StockBalanceLook::periodChoices() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<StockChoice> all{{QStringLiteral("hoje"), QStringLiteral("Hoje")},
                                        {QStringLiteral("7d"), QStringLiteral("7D")},
                                        {QStringLiteral("1m"), QStringLiteral("1M")},
                                        {QStringLiteral("3m"), QStringLiteral("3M")},
                                        {QStringLiteral("6m"), QStringLiteral("6M")},
                                        {QStringLiteral("1a"), QStringLiteral("1A")}};
    return all;
}

const QList<StockChoice>& StockBalanceLook::statusChoices() {
    static const QList<StockChoice> all{
        {StockBalanceStatus::pending, QStringLiteral("Pendente")},
        {StockBalanceStatus::finalized, QStringLiteral("Finalizado")}};
    return all;
}

QString StockBalanceLook::quantity(double value) {
    // Infinity and NaN are written as they are, because the cast below is undefined for them.
    if (!std::isfinite(value)) return QString::number(value);
    // A whole value loses its decimals: 3.0 gives "3". Under this limit a double holds whole
    // numbers exactly and the cast fits.
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return QString::number(static_cast<qint64>(value));
    // The fewest decimals that read back as the same number: 2.5 gives "2.5", with no zeros added
    // and no exponent.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

double StockBalanceLook::readQuantity(const QString& text) {
    QString number = text.trimmed();
    // Every comma becomes a point, so "2,5" reads as 2.5, while "1.234,5" ends up with two points
    // and gives 0.
    number.replace(u',', u'.');
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString StockBalanceLook::difference(double value) {
    const QString written = quantity(value);
    // Only a surplus needs a sign added: 3 gives "+3", -2 already carries its minus, and 0 stays
    // "0".
    return value > 0 ? u'+' + written : written;
}

QString StockBalanceLook::differenceRole(double value) {
    if (value > 0) return QStringLiteral("stockBlueText");
    if (value < 0) return QStringLiteral("error");
    // Reached when the count matches the system, so no difference is highlighted.
    return QStringLiteral("hint");
}

QString StockBalanceLook::systemAndCounted(const StockBalanceItemResult& line) {
    return QStringLiteral("Sistema ") + quantity(line.stockBefore) + QStringLiteral(" → contado ") +
           quantity(line.stockCounted);
}

QString StockBalanceLook::plainStockBefore(const StockBalanceItemResult& line) {
    const QString written = quantity(line.stockBefore);
    // A stock level that came as a fraction keeps that look: 12 gives "12.0", while 2.5 already
    // has its point and is left alone.
    if (line.stockBeforeIsFraction && !written.contains(u'.'))
        return written + QStringLiteral(".0");
    return written;
}

StockLook StockBalanceLook::statusChip(const QString& status) {
    if (status == StockBalanceStatus::finalized)
        return {QStringLiteral("stockGreenText"), QStringLiteral("Finalizado"),
                MaterialIcons::checkCircle};
    // Any status other than finalized is shown as pending, an unknown one included.
    return {QStringLiteral("stockOrangeText"), QStringLiteral("Pendente"), MaterialIcons::schedule};
}

StockLook StockBalanceLook::statusHeader(const StockBalanceDetail& detail) {
    // Takes the chip's colour and icon and replaces only the text, so the header and the chip
    // cannot disagree.
    StockLook look = statusChip(detail.status);
    if (detail.status == StockBalanceStatus::finalized)
        look.text = QStringLiteral("Finalizado em ") + dateTime(detail.createdAt) +
                    QStringLiteral(" — o estoque já foi ajustado.");
    else
        look.text = QStringLiteral("Pendente desde ") + dateTime(detail.createdAt) +
                    QStringLiteral(" — o estoque ainda não foi ajustado.");
    return look;
}

QString StockBalanceLook::suggestionDetail(const Product& product,
                                           const StockGroupNames& groupNames) {
    QStringList parts;
    if (product.categoryId) {
        // A product whose group is not found, or has an empty name, gets no group part, so the
        // line does not begin with a separator.
        const auto it = groupNames.find(*product.categoryId);
        if (it != groupNames.end() && !it->second.isEmpty()) parts.append(it->second);
    }
    // Tested before the stock number, so an unlimited product never shows one; a limited product
    // without a number shows 0.
    if (product.stockType == QLatin1String("unlimited"))
        parts.append(QStringLiteral("Estoque: ilimitado"));
    else
        parts.append(QStringLiteral("Estoque atual: ") +
                     QString::number(product.itemStock.value_or(0)));
    return parts.join(detailSeparator);
}

QString StockBalanceLook::uncountedName(const StockBalanceItemResult& line,
                                        const StockProductsById& products) {
    // Trimmed only for the test: a name of spaces counts as missing, but a real name is returned
    // as it stands.
    if (!line.name.trimmed().isEmpty()) return line.name;
    const Product* product = products.find(line.itemId);
    // The result is empty when the product is not in the list or has no name itself.
    return product ? product->name.value_or(QString()) : QString();
}

QString StockBalanceLook::leaveQuestion(bool editing, qsizetype products) {
    // While editing, the text speaks of the saved count that stays as it was, and the number of
    // products is not used.
    if (editing)
        return QStringLiteral(
            "As alterações nesta contagem ainda não foram gravadas. Descartar "
            "mantém o balanço pendente exatamente como ele estava antes.");
    return QStringLiteral("Esta contagem tem ") + QString::number(products) +
           QStringLiteral(
               " produto(s) e ainda não foi salva. Você pode guardá-la como pendente e "
               "retomá-la depois.");
}

QString StockBalanceLook::savedPending(bool editing) {
    // An edit confirms that the count is still pending; a new one tells the user where to find it
    // again.
    return editing ? QStringLiteral("Alterações gravadas. O balanço segue pendente.")
                   : QStringLiteral("Balanço salvo. Você pode retomá-lo depois, pela lista.");
}

// The number given is how many products would be recorded as 0, so it should be the uncounted
// ones, not the whole count.
QString StockBalanceLook::zeroAllQuestion(qsizetype products) {
    return QStringLiteral("A contagem de ") + QString::number(products) +
           QStringLiteral(
               " produto(s) será registrada como 0. Você ainda pode remover algum item "
               "na tela anterior antes de salvar o balanço.");
}
