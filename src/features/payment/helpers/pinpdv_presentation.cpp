/*
 * Turns the card terminal's JSON records into texts, colours and the actions a sale allows. The
 * functions keep no state, and the current time or day is passed in where it matters, so the same
 * input gives the same label. The line builders join smaller pieces: presaleStatusLine() takes its
 * label from presaleVisual() and its age from presaleAge(), and expressSaleLine() puts a time
 * after brandAndNsu(). Missing fields mostly shorten the text instead of failing.
 */
#include "features/payment/helpers/pinpdv_presentation.h"

#include <QStringList>

#include "helper/text/price_converter.h"
#include "theme/material_icons.h"
#include "util/json.h"
#include "util/json_reader.h"

namespace PinpdvPresentation {

PresaleVisual presaleVisual(const QString& status) {
    if (status == QStringLiteral("aprovada"))
        return {QColor(0x43, 0xA0, 0x47), MaterialIcons::checkCircle, QStringLiteral("Aprovada")};
    if (status == QStringLiteral("negada"))
        return {QColor(0xE5, 0x39, 0x35), MaterialIcons::cancel, QStringLiteral("Negada")};
    if (status == QStringLiteral("cancelada"))
        return {QColor(0x75, 0x75, 0x75), MaterialIcons::block, QStringLiteral("Cancelada")};
    if (status == QStringLiteral("erro"))
        return {QColor(0xE5, 0x39, 0x35), MaterialIcons::error, QStringLiteral("Erro")};
    if (status == QStringLiteral("processando"))
        return {QColor(0xFF, 0x98, 0x00), MaterialIcons::sync, QStringLiteral("Na maquininha…")};
    // Any status not named above ends here, as does the empty text that stands for a missing one.
    return {QColor(0xFF, 0x98, 0x00), MaterialIcons::schedule, QStringLiteral("Na fila")};
}

std::optional<QString> presaleAge(const QString& createdAt, const QDateTime& now) {
    const QDateTime created = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
    if (!created.isValid()) return std::nullopt;
    // Whole minutes, rounded down; a creation time ahead of now counts as 0 instead of giving a
    // negative age.
    const qint64 minutes = std::max<qint64>(created.secsTo(now) / 60, 0);
    if (minutes < 60) return QStringLiteral("%1min").arg(minutes);
    // The minutes are padded to two digits: 3900 seconds are 65 minutes and give "1h05m". Hours
    // are not turned into days, so 1500 minutes give "25h00m".
    return QStringLiteral("%1h%2m").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString brandAndNsu(const Json& entry) {
    const JsonReader reader(entry);
    QStringList parts;
    const QString brand = reader.asText("bandeira").value_or(QString());
    const QString nsu = reader.asText("nsu").value_or(QString());
    if (!brand.isEmpty()) parts.append(brand);
    if (!nsu.isEmpty()) parts.append(QStringLiteral("NSU ") + nsu);
    // Joining a list puts the dot between two parts, so a brand or an NSU alone carries no stray
    // separator.
    return parts.join(QStringLiteral(" · "));
}

QString presaleStatusLine(const Json& presale, const QDateTime& now) {
    const JsonReader reader(presale);
    const QString label = presaleVisual(reader.asText("status").value_or(QString())).label;
    const std::optional<QString> age =
        presaleAge(reader.asText("created_at").value_or(QString()), now);
    // An unreadable creation time leaves the label on its own.
    return age ? label + QStringLiteral(" · ") + *age : label;
}

QString expressQuery(const QDate& start, const QDate& end) {
    return QStringLiteral("?data_inicial=") + start.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral("&data_final=") + end.toString(QStringLiteral("yyyy-MM-dd"));
}

QString periodLabel(const QDate& start, const QDate& end, const QDate& today) {
    // Both ends must be today; another single day is written as a range with the same date twice.
    if (start == today && end == today) return QStringLiteral("Hoje");
    return start.toString(QStringLiteral("dd/MM")) + QStringLiteral(" – ") +
           end.toString(QStringLiteral("dd/MM"));
}

QString pendingChip(qint64 count) {
    if (count <= 0) return QString();
    // The second argument is the plural ending: 1 gives "1 não lançada", 3 gives "3 não lançadas".
    return QStringLiteral("%1 não lançada%2").arg(count).arg(count >= 2 ? "s" : "");
}

// Takes a plain value or an object holding "valor" and perhaps "qtd"; an object without "valor" is
// priced as 0. The type is tested before each get, which throws on a mismatch, and what is left,
// such as a boolean or an array, shows as its JSON text.
QString fmtValor(const Json& value) {
    if (value.is_object()) {
        const JsonReader reader(value);
        QString text = PriceConverter::convertPrice(reader.numberOrText("valor").value_or(0));
        if (const std::optional<QString> qtd = reader.asText("qtd"))
            text += QStringLiteral("  (") + *qtd + QStringLiteral(")");
        return text;
    }
    if (value.is_number()) return PriceConverter::convertPrice(value.get<double>());
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

QString expressSaleLine(const Json& sale) {
    QStringList parts;
    const QString brandNsu = brandAndNsu(sale);
    if (!brandNsu.isEmpty()) parts.append(brandNsu);
    const QDateTime at = QDateTime::fromString(
        JsonReader(sale).asText("pinpdv_em").value_or(QString()), Qt::ISODateWithMs);
    // Shown in the machine's local time; a missing or unreadable time is left out.
    if (at.isValid()) parts.append(at.toLocalTime().toString(QStringLiteral("HH:mm")));
    return parts.join(QStringLiteral(" · "));
}

}  // namespace PinpdvPresentation

ExpressSaleActions ExpressSaleActions::of(const Json& sale) {
    const JsonReader reader(sale);
    const Json* order = reader.value("order_id");
    ExpressSaleActions a;
    a.conciliado = reader.optionalFlag("conciliado").value_or(false);
    // A key that is present but null does not count as a link.
    a.linked = order && !order->is_null();
    const bool approved = reader.asText("status") == QStringLiteral("aprovada");
    const bool inCaixa = reader.optionalFlag("no_caixa").value_or(false);
    // Flags that are absent count as false, so an approved sale without them can be included.
    a.canIncludeInCaixa = approved && !a.linked && !inCaixa;
    // An existing link does not stop this one: an approved sale with an order_id and not in the
    // caixa cannot be included but can still be linked. conciliado is passed on and decides
    // neither action.
    a.canLinkTable = approved && !inCaixa;
    return a;
}
