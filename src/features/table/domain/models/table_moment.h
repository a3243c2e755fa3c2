#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The moment a table order or a line was made, as the floor's JSON carries it. Other PCs write
// microseconds, which QDateTime does not hold: they are kept beside it, so an instant read and
// written again stays the same text, and lines are still told apart by their instant.
struct TableMoment final {
    // Local time, or UTC when the text carried a zone.
    QDateTime dateTime;
    // The microseconds past the millisecond, 0 to 999.
    int extraMicros = 0;
    // Written with the UTC designator. Kept apart from the QDateTime, which on a PC whose zone is
    // UTC tells a local time from a UTC one no more.
    bool utc = false;

    static TableMoment now();
    // A local moment.
    static TableMoment of(const QDateTime& dateTime) { return TableMoment{dateTime, 0, false}; }

    // ISO 8601: a local time without a zone designator ("2024-05-10T09:00:00.000", with three more
    // digits when there are microseconds), a UTC time with "Z" after it.
    QString toIsoText() const;
    // A date, optionally with "T" or a blank and a time with seconds and a fraction, optionally
    // with "Z" or an offset (then the instant in UTC). Nothing when the text is not such a date.
    static std::optional<TableMoment> parse(const QString& text);

    bool isUtc() const { return utc; }
    // The same instant, both local or both UTC.
    bool operator==(const TableMoment& other) const;
};
