#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// The small questions of the tables floor, each a dialog on the navigator's stack. Closing one in
// any way other than its button that goes on answers no (or none).
namespace TableFloorDialogs {

// "Pedido avulso": the customer's name as typed (maybe empty) after "Criar".
QCoro::Task<std::optional<QString>> askWalkInName();
// The table's note, trimmed, after `save`.
QCoro::Task<std::optional<QString>> askTableNote(QString current);
// "Excluir item": true for "Excluir".
QCoro::Task<bool> confirmRemoveItem();
// `delete_order`, with the group warning on a group leader: true for `delete`.
QCoro::Task<bool> confirmDeleteOrder(bool groupLeader);
// "Reabrir Mesa N": true for "Reabrir".
QCoro::Task<bool> confirmReopen(qint64 tableNumber);
// `confirm_transfer`: the whole order (no count) or that many lines, from one table to the
// other; true for `confirm`.
QCoro::Task<bool> confirmTransfer(qint64 fromNumber, qint64 toNumber,
                                  std::optional<qsizetype> lineCount);

}  // namespace TableFloorDialogs
