#include "features/table/domain/models/table_moment.h"

#include <QRegularExpression>

#include "util/clock.h"

TableMoment TableMoment::now() {
    return TableMoment{Clock::now(), 0};
}

QString TableMoment::toIsoText() const {
    const QDateTime local = isUtc() ? dateTime : dateTime.toLocalTime();
    QString text = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (extraMicros != 0) text += QStringLiteral("%1").arg(extraMicros, 3, 10, QLatin1Char('0'));
    if (isUtc()) text += QLatin1Char('Z');
    return text;
}

std::optional<TableMoment> TableMoment::parse(const QString& text) {
    static const QRegularExpression iso(QStringLiteral(
        R"(^\s*([+-]?\d{4,6})-(\d{2})-(\d{2})(?:[T ](\d{2})(?::?(\d{2})(?::?(\d{2})(?:[.,](\d+))?)?)?)?)"
        R"(\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?\s*$)"));
    const QRegularExpressionMatch m = iso.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) return std::nullopt;
    const int hour = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    const int minute = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
    const int second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    // Six digits at most count, as the other PCs write them; more are cut.
    const QString fraction = m.captured(7).left(6).leftJustified(6, QLatin1Char('0'));
    const int micros = fraction.toInt();
    const QTime time(hour, minute, second, micros / 1000);
    if (!time.isValid()) return std::nullopt;
    TableMoment moment;
    moment.extraMicros = micros % 1000;
    const QString zone = m.captured(8);
    if (zone.isEmpty()) {
        moment.dateTime = QDateTime(date, time);
        if (!moment.dateTime.isValid()) return std::nullopt;
        return moment;
    }
    QDateTime utc(date, time, Qt::UTC);
    if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) != 0) {
        const QString digits = QString(zone).remove(QLatin1Char(':'));
        const int sign = digits.startsWith(QLatin1Char('-')) ? -1 : 1;
        const int hours = digits.mid(1, 2).toInt();
        const int minutes = digits.size() > 3 ? digits.mid(3, 2).toInt() : 0;
        utc = utc.addSecs(-sign * (hours * 3600 + minutes * 60));
    }
    moment.dateTime = utc;
    return moment;
}

bool TableMoment::operator==(const TableMoment& other) const {
    return isUtc() == other.isUtc() && extraMicros == other.extraMicros &&
           dateTime.toMSecsSinceEpoch() == other.dateTime.toMSecsSinceEpoch();
}
