/*
 * Checks and words the weekly opening periods. Times arrive as text; minutesOf turns them into
 * minutes since midnight so that refusal can compare them as numbers and hand them to overlaps.
 * The functions keep no state and report trouble through an empty optional or a translation key.
 */
#include "features/restaurant/helpers/opening_periods.h"

#include "helper/text/date_converter_helper.h"

namespace OpeningPeriods {

QString dayKey(qint64 day) {
    switch (day) {
        case 1:
            return QStringLiteral("monday");
        case 2:
            return QStringLiteral("tuesday");
        case 3:
            return QStringLiteral("wednesday");
        case 4:
            return QStringLiteral("thursday");
        case 5:
            return QStringLiteral("friday");
        case 6:
            return QStringLiteral("saturday");
        // Both 0 and 7 land here, so either numbering of Sunday gives the same label.
        default:
            return QStringLiteral("sunday");
    }
}

QString periodText(const Schedules& period) {
    // A time the clock format cannot read is shown as the server sent it.
    const auto shown = [](const QString& time) {
        // Only the first five characters are converted, so "09:30:00" is read as "09:30"; the
        // fallback returns the whole text.
        try {
            return DateConverter::convertStringTimeToTime(time.left(5));
        } catch (const DateFormatError&) {
            return time;
        }
    };
    return shown(period.openingTime) + QStringLiteral(" - ") + shown(period.closingTime);
}

std::optional<int> minutesOf(const QString& time) {
    // The length test comes first because at(2) needs a third character. "9:30" is refused here
    // for want of the leading digit.
    if (time.size() < 5 || time.at(2) != u':') return std::nullopt;
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = time.left(2).toInt(&hoursOk);
    const int minutes = time.mid(3, 2).toInt(&minutesOk);
    if (!hoursOk || !minutesOk || hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return std::nullopt;
    // "09:30:00" gives 9 * 60 + 30 = 570; the largest result is 1439, as "24:00" fails the range
    // check.
    return hours * 60 + minutes;
}

bool overlaps(int opening, int closing, int otherOpening, int otherClosing) {
    // Strict on both ends, so 540-720 and 720-900 only touch and do not overlap.
    const auto within = [](int t, int from, int to) { return t > from && t < to; };
    // Equal periods have no end strictly inside the other, so the tests below would miss them.
    if (opening == otherOpening && closing == otherClosing) return true;
    // Both directions are needed: 540-720 around 600-660 is found only by looking for the inner
    // period's ends in the outer one.
    return within(otherOpening, opening, closing) || within(otherClosing, opening, closing) ||
           within(opening, otherOpening, otherClosing) ||
           within(closing, otherOpening, otherClosing);
}

std::optional<QString> refusal(const QList<Schedules>& periods, qint64 day,
                               const std::optional<QString>& opening,
                               const std::optional<QString>& closing) {
    // A time that cannot be read counts as not picked and gets the same key.
    const std::optional<int> open = opening ? minutesOf(*opening) : std::nullopt;
    if (!open) return QStringLiteral("pick_start_time");
    const std::optional<int> close = closing ? minutesOf(*closing) : std::nullopt;
    if (!close) return QStringLiteral("pick_end_time");
    // 22:00 to 02:00 becomes 1320 and 120 and stops here, so overlaps receives an opening before
    // its closing.
    if (*close <= *open) return QStringLiteral("closing_time_must_be_after_the_opening_time");
    for (const Schedules& period : periods) {
        if (period.day != day) continue;
        const std::optional<int> otherOpen = minutesOf(period.openingTime);
        const std::optional<int> otherClose = minutesOf(period.closingTime);
        if (!otherOpen || !otherClose) continue;
        if (overlaps(*open, *close, *otherOpen, *otherClose))
            return QStringLiteral("this_schedule_is_overlapped");
    }
    return std::nullopt;
}

}  // namespace OpeningPeriods
