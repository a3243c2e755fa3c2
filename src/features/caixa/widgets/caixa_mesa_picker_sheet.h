#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "features/caixa/widgets/caixa_pdv_deps.h"
#include "features/table/domain/models/restaurant_table_model.h"

// The bottom sheet in which the cashier picks the table that takes the counter cart: every table
// of the floor but those grouped into another, with its number and status. Closes with the table's
// position in the list, or with nothing.
class CaixaMesaPickerSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CaixaMesaPickerSheet)

public:
    explicit CaixaMesaPickerSheet(QList<RestaurantTableModel> tables, QWidget* parent = nullptr);
    ~CaixaMesaPickerSheet() override;

    // The tables offered: those not grouped into another table, in floor order.
    static QList<RestaurantTableModel> mesasOferecidas(const QList<RestaurantTableModel>& floor);

private:
    QList<RestaurantTableModel> _tables;
};

// Sends the counter cart to a table: the sheet, the confirmation, the placement; the cart is
// emptied only when the table's order took the lines. `screen` is the counter-sale screen, which
// may close meanwhile.
QCoro::Task<> caixaVincularMesa(CaixaPdvDeps deps, QPointer<QWidget> screen);
