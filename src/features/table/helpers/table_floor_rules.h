#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "features/table/domain/models/table_status.h"

struct RestaurantTableModel;
struct TableFee;

// The rules of the tables floor's screens that need no widget: the grid's columns, the status
// colours and labels, the elapsed times of the tile and of the summary, the fee rows and the
// checks that stop an action before it starts.
namespace TableFloorRules {

// The status colours of the floor, its chips and its summary (ARGB).
inline constexpr quint32 freeColour = 0xFF4CAF50;
inline constexpr quint32 occupiedColour = 0xFFF44336;
inline constexpr quint32 awaitingColour = 0xFFFF9800;
inline constexpr quint32 reservedColour = 0xFF2196F3;
inline constexpr quint32 cancelledColour = 0xFF757575;
// Walk-in, group and ungroup marks.
inline constexpr quint32 walkInColour = 0xFF00838F;
inline constexpr quint32 groupColour = 0xFF9C27B0;
inline constexpr quint32 ungroupColour = 0xFFFF9800;
inline constexpr quint32 deleteColour = 0xFFEF5350;

// More than 900 wide gives 6 columns, more than 600 gives 4, anything else 3.
int columnsFor(int width);

quint32 statusColour(TableStatus status);
// The translation of the status's key; "CANCELADO" for a cancelled table.
QString statusLabel(TableStatus status);
// The translation of `table`, a blank and the number: the title of a table's sheets.
QString tableTitle(qint64 number);

// An opacity in percent as an alpha, halves going away from zero: 70 % is 179.
int alphaFor(double opacity);

// The tile's time since the order opened: "59m", "1h00m", "2h05m"; the minutes always 0 to 59,
// so an order stamped 30 minutes ahead shows "30m".
QString tileElapsed(const QDateTime& createdAt, const QDateTime& now);
// The summary's duration: "< 1min" under a minute (and for a negative one), "12min", "2h 5min".
QString summaryDuration(qint64 microseconds);

// "Serviço (10%)", "Serviço (12.5%)" for a percent fee; the name alone for a value fee.
QString feeRowLabel(const TableFee& fee);
// subtotal × rate / 100 for a percent fee, the fee's amount for a value fee.
double feeRowAmount(const TableFee& fee, double subtotal);

// " produto" after exactly one line, " produtos" otherwise.
QString productCountText(qsizetype lines);

// Whether the tile shows the amount paid in parts: more than half a cent.
bool showsPaidAmount(double paid);

// Why the table cannot be paid and closed now, or none: an order whose sync with the back end
// failed must be sent again first, so that no line leaves the table without a record there.
std::optional<QString> closingRefusal(const RestaurantTableModel& table);

}  // namespace TableFloorRules
