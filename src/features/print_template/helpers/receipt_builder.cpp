/*
 * Supplies the pieces receipts are put together from: fixed-width line primitives, the frame of a
 * template-driven document, and labels taken from orders. In the frame, the template's enabled
 * sections are picked first, a callback then produces the lines of each at the width its size
 * leaves, and the size commands are added last. That order matters, because the commands are
 * characters too and would be counted in any padding or cut made after them. Nothing is kept
 * between calls.
 */
#include "features/print_template/helpers/receipt_builder.h"

#include <QDateTime>
#include <QRegularExpression>

#include "features/order/domain/models/order_model.h"
#include "features/order/helpers/order_board_rules.h"
#include "features/print_template/domain/models/print_size_helper.h"
#include "util/money_text.h"

// A negative width gives an empty line.
QString ReceiptBuilder::_sep(int width) {
    return QString(qMax(0, width), QLatin1Char('-'));
}

QString ReceiptBuilder::_sepDouble(int width) {
    return QString(qMax(0, width), QLatin1Char('='));
}

QString ReceiptBuilder::_truncate(const QString& text, int width) {
    return text.size() > width ? text.left(qMax(0, width)) : text;
}

// Text too long is cut first. Only the left side is padded, and an odd space falls to the right:
// "OBRIGADO!" at width 32 leaves 23 columns, so 11 spaces go before it.
QString ReceiptBuilder::_center(const QString& text, int width) {
    const QString cut = _truncate(text, width);
    return QString(qMax(0, int((width - cut.size()) / 2)), QLatin1Char(' ')) + cut;
}

// Puts a space between letters and centres the result: "CANCELADO" grows from 9 to 17 characters
// and gets 7 spaces before it at width 32. The cut to the width applies to the spaced text.
QString ReceiptBuilder::_bigCenter(const QString& text, int width) {
    QString spaced;
    spaced.reserve(text.size() * 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i > 0) spaced.append(QLatin1Char(' '));
        spaced.append(text.at(i));
    }
    return _center(spaced, width);
}

// Pads between the two texts so the right one ends at the width: 20 and 10 characters at width 32
// get 2 spaces. When they don't fit, nothing is cut: 25 and 10 give a line of 36 with a single
// space.
QString ReceiptBuilder::_lr(const QString& left, const QString& right, int width) {
    const qsizetype room = width - (left.size() + right.size());
    return left + QString(room > 0 ? room : 1, QLatin1Char(' ')) + right;
}

QString ReceiptBuilder::_fmtPrice(std::optional<double> amount) {
    return printedMoney(amount.value_or(0));
}

// Each line carries its own prefix and reset, so a size never runs on into the next line. A level
// with an empty prefix returns the lines without any commands.
QStringList ReceiptBuilder::_sized(const QStringList& lines, int sizeLevel) {
    const QString prefix = PrintSizeHelper::prefix(sizeLevel);
    if (lines.isEmpty() || prefix.isEmpty()) return lines;
    const QString reset = PrintSizeHelper::reset();
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines) out.append(prefix + line + reset);
    return out;
}

QStringList ReceiptBuilder::_footerLines(int width) {
    return {_sepDouble(width), _center(QStringLiteral("OBRIGADO!"), width),
            _center(QStringLiteral("por realizar seu pedido."), width), _sepDouble(width)};
}

// Takes the first default model of this type; an unknown type gives no sections.
QList<PrintSectionDef> ReceiptBuilder::_defaultSections(const QString& kind) {
    for (const PrintTemplateConfig& model : PrintTemplateConfig::defaults())
        if (model.type == kind) return model.sections;
    return {};
}

// Only absent sections fall back to the defaults. A list that is present but empty stays empty,
// and the document prints no sections.
QList<PrintSectionDef> ReceiptBuilder::_resolveSections(const Sections& sections,
                                                        const QString& kind) {
    const QList<PrintSectionDef> all = sections ? *sections : _defaultSections(kind);
    QList<PrintSectionDef> out;
    for (const PrintSectionDef& section : all)
        if (section.enabled) out.append(section);
    return out;
}

QString ReceiptBuilder::_framed(const QStringList& banners, const Sections& sections,
                                const QString& kind, int width, const SectionLines& linesOf,
                                const QStringList& trailer) {
    QStringList lines{QString()};
    lines.append(banners);
    for (const PrintSectionDef& section : _resolveSections(sections, kind)) {
        // The callback must lay out its lines at the width it is given, not the paper's, since a
        // larger size may leave fewer columns.
        const QStringList produced =
            linesOf(section.key, PrintSizeHelper::effectiveWidth(section.sizeLevel, width));
        // A section with nothing to print leaves no blank line behind.
        if (produced.isEmpty()) continue;
        lines.append(_sized(produced, section.sizeLevel));
    }
    lines.append(trailer);
    lines.append(QString());
    lines.append(QString());
    return lines.join(QLatin1Char('\n'));
}

QStringList ReceiptBuilder::_cancelledBanner(int width) {
    return {_sepDouble(width), _bigCenter(QStringLiteral("CANCELADO"), width), _sepDouble(width)};
}

// An invalid moment prints as empty text.
QString ReceiptBuilder::_localDateTime(const QDateTime& moment) {
    if (!moment.isValid()) return {};
    return moment.toLocalTime().toString(QStringLiteral("dd/MM/yyyy  HH:mm"));
}

// Prints a server time in this PC's zone; a text that names no zone is taken as local already.
// Absent or empty text gives an empty string.
QString ReceiptBuilder::_dateTime(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return {};
    QString iso = text->trimmed();
    // A space between date and time reads as the "T" of the standard form.
    if (iso.size() > 10 && iso.at(10) == QLatin1Char(' ')) iso[10] = QLatin1Char('T');
    // The form with milliseconds is tried first, then the plain one.
    QDateTime moment = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!moment.isValid()) moment = QDateTime::fromString(iso, Qt::ISODate);
    // Ten characters hold just a date, which would otherwise print with a midnight nobody sent.
    // That and text that cannot be read print as received.
    if (!moment.isValid() || iso.size() <= 10) return *text;
    return _localDateTime(moment);
}

QString ReceiptBuilder::_customerName(const OrderModel& order) {
    // The board names the customer by the same rule.
    return OrderBoardRules::customerName(order);
}

// The customer's own number comes before the contact of the delivery address; an empty number
// counts as absent.
std::optional<QString> ReceiptBuilder::_customerPhone(const OrderModel& order) {
    if (order.customer && order.customer->phone && !order.customer->phone->isEmpty())
        return order.customer->phone;
    if (order.deliveryAddress && order.deliveryAddress->contactPersonNumber &&
        !order.deliveryAddress->contactPersonNumber->isEmpty())
        return order.deliveryAddress->contactPersonNumber;
    return std::nullopt;
}

// Each filled part starts on a new line and is cut at the width without regard to words: 70
// characters at width 32 give lines of 32, 32 and 6.
QStringList ReceiptBuilder::_addressLines(const DeliveryAddress& address, int width) {
    QStringList parts;
    if (address.address && !address.address->isEmpty()) parts.append(*address.address);
    const auto prefixed = [&parts](const char* prefix, const std::optional<QString>& value) {
        if (value && !value->isEmpty()) parts.append(QLatin1String(prefix) + *value);
    };
    prefixed("R: ", address.road);
    prefixed("N: ", address.house);
    prefixed("Ap: ", address.floor);
    QStringList out;
    // At least 1, because a step of 0 would never end the loop below.
    const int piece = qMax(1, width);
    for (const QString& part : parts)
        for (qsizetype at = 0; at < part.size(); at += piece) out.append(part.mid(at, piece));
    return out;
}

// The type is compared without regard to case. One not known here prints its own text, and a table
// order without a number prints "Mesa ---".
QString ReceiptBuilder::_orderTypeLabel(const OrderModel& order) {
    if (!order.orderType) return QStringLiteral("Pedido");
    const QString type = order.orderType->text();
    const QString lower = type.toLower();
    if (lower == QLatin1String("dine_in"))
        return QStringLiteral("Mesa ") +
               (order.tableNumber ? QString::number(*order.tableNumber) : QStringLiteral("---"));
    if (lower == QLatin1String("take_away")) return QStringLiteral("Retirada");
    if (lower == QLatin1String("delivery")) return QStringLiteral("Entrega");
    return type;
}

// The addition is only for "take_away", and only when eatIn is set: unset is not the same as
// false, which prints "Para levar".
QString ReceiptBuilder::_orderTypeLabelWithEatIn(const OrderModel& order) {
    QString label = _orderTypeLabel(order);
    if (order.orderType && order.orderType->text().toLower() == QLatin1String("take_away") &&
        order.eatIn)
        label +=
            *order.eatIn ? QStringLiteral(" - Comer no local") : QStringLiteral(" - Para levar");
    return label;
}

// Drops a table tag from the start of the note, so "[MESA 12] sem gelo" keeps "sem gelo". A note
// holding only the tag gives none.
std::optional<QString> ReceiptBuilder::_formatOrderNote(const TableReceiptOrder& tableOrder) {
    static const QRegularExpression tableTag(QStringLiteral("^\\[MESA [0-9]+\\]\\s*"));
    QString note = tableOrder.orderNote;
    note.remove(tableTag);
    note = note.trimmed();
    if (note.isEmpty()) return std::nullopt;
    // Without a header label the note is announced as the table's; with one, the neutral "Obs: "
    // is used.
    return (tableOrder.headerLabel.isEmpty() ? QStringLiteral("Observação da Mesa: ")
                                             : QStringLiteral("Obs: ")) +
           note;
}

// Spaces around the name are ignored, but case and accents must match: "meio a meio" is not
// generic.
bool ReceiptBuilder::_isGenericFlavorName(const QString& name) {
    static const QStringList generic{QStringLiteral("Meio a Meio"), QStringLiteral("Três Sabores"),
                                     QStringLiteral("Quatro Sabores")};
    return generic.contains(name.trimmed());
}
