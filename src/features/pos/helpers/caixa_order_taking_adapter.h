#pragma once

#include "features/caixa/controllers/caixa_sale_seams.h"
#include "features/pos/domain/models/cart_model.h"

class PosController;
class TableCartPlacement;

// The counter sale's way to order taking: its lines become cart lines, so both send the same
// order-item JSON and the same place-order call.
class CaixaOrderTakingAdapter final : public CaixaOrderTaking {
public:
    CaixaOrderTakingAdapter(PosController& pos, TableCartPlacement& placement)
        : _pos(pos), _placement(placement) {}

    QCoro::Task<PosOrderPlacement> placeOrderForTable(
        Json body, std::function<void(qint64)> onOrderId) override;
    QCoro::Task<PosOrderSearch> findPlacedOrder(PosOrderTrace trace) override;
    Json cartModelToOrderItemJson(const CaixaCartModel& cartModel) const override;
    QCoro::Task<bool> placeLinesOnTable(QList<CaixaCartModel> lines,
                                        RestaurantTableModel table) override;

    static CartModel toCartModel(const CaixaCartModel& line);
    static CaixaCartModel fromCartModel(const CartModel& line);

private:
    PosController& _pos;
    TableCartPlacement& _placement;
};
