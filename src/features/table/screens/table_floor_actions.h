#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include <qcoro/qcorotask.h>

#include "features/table/helpers/table_access.h"
#include "features/table/screens/tables_screen_deps.h"

struct RestaurantTableModel;

// What the floor's tiles, its title bar and the summary's buttons start: each a flow of
// questions, sheets and controller calls. `floor` is the floor screen that started the flow:
// when it is gone after a wait, the flow ends without opening anything more. `summary` is the
// table's open summary sheet, closed where the flow says so.
namespace TableFloorActions {

using TablePtr = std::shared_ptr<RestaurantTableModel>;

// The owner and an employee with one of the action's modules pass; anyone else only with a
// supervisor's authorisation, which is not asked once the floor is gone.
QCoro::Task<bool> grant(TablesScreenDeps deps, QPointer<QWidget> floor, TableAction action);

QCoro::Task<> tap(TablesScreenDeps deps, QPointer<QWidget> floor, TablePtr table);
QCoro::Task<> longPress(TablesScreenDeps deps, QPointer<QWidget> floor, TablePtr table);
QCoro::Task<> createWalkIn(TablesScreenDeps deps, QPointer<QWidget> floor);
void openTableOrder(const TablesScreenDeps& deps, const TablePtr& table);

QCoro::Task<> addItems(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                       TablePtr table);
QCoro::Task<> requestPayment(TablesScreenDeps deps, QPointer<QWidget> floor,
                             QPointer<QWidget> summary, TablePtr table);
QCoro::Task<> reopen(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                     TablePtr table);
QCoro::Task<> completePayment(TablesScreenDeps deps, QPointer<QWidget> floor,
                              QPointer<QWidget> summary, TablePtr table);
QCoro::Task<> transfer(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                       TablePtr table);
QCoro::Task<> group(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                    TablePtr table);
QCoro::Task<> ungroup(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                      TablePtr table);
QCoro::Task<> reprint(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                      TablePtr table);
QCoro::Task<> deleteOrder(TablesScreenDeps deps, QPointer<QWidget> floor, QPointer<QWidget> summary,
                          TablePtr table);
QCoro::Task<> clearCancelled(TablesScreenDeps deps, QPointer<QWidget> summary, TablePtr table);
QCoro::Task<> editNote(TablesScreenDeps deps, TablePtr table);
// The line at `position` of the table's current order, as the summary shows it.
QCoro::Task<> removeLine(TablesScreenDeps deps, QPointer<QWidget> floor, TablePtr table,
                         int position);

}  // namespace TableFloorActions
