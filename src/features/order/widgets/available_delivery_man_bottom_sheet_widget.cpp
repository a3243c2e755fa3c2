#include "features/order/widgets/available_delivery_man_bottom_sheet_widget.h"

namespace AvailableDeliveryManBottomSheet {

QCoro::Task<> show(OrderScreenDependencies /*dependencies*/, qint64 /*orderId*/,
                   std::optional<qint64> /*currentDeliveryManId*/) {
    co_return;
}

}  // namespace AvailableDeliveryManBottomSheet
