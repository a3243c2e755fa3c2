#pragma once

#include <QFont>

#include <memory>

#include "features/stock/domain/models/supplier_model.h"
#include "features/stock/widgets/stock_card_delegate.h"
#include "features/stock/widgets/stock_rows_model.h"

using SupplierRows = StockRowsModel<SupplierModel>;

// A supplier of the picker, painted: the letter of its name in a round avatar, the name, the
// document in its CPF or CNPJ form, and a chevron. A tap anywhere on it chooses it.
class SupplierCardDelegate final : public StockCardDelegate {
public:
    static constexpr int height = 88;
    static constexpr int maxWidth = 420;
    static constexpr int avatar = 44;

    explicit SupplierCardDelegate(const SupplierRows& rows);
    ~SupplierCardDelegate() override;

    int cardHeight(int width, bool grid, const QModelIndex& index) const override;
    void paint(QPainter& painter, const QRect& card, const QModelIndex& index, bool grid,
               bool hovered) const override;

    // The grid's columns for a width: as few as keep every card at most 420 wide.
    static int columnsFor(int width);

private:
    const SupplierRows& _rows;
    QFont _nameFont;
    QFont _documentFont;
};
