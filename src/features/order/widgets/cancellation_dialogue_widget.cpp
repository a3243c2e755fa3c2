#include "features/order/widgets/cancellation_dialogue_widget.h"

namespace CancellationDialogueWidget {

QCoro::Task<bool> canOpen(OrderScreenDependencies /*dependencies*/) {
    co_return false;
}

QCoro::Task<> open(OrderScreenDependencies /*dependencies*/, std::optional<qint64> /*orderId*/,
                   std::optional<QString> /*createdVia*/) {
    co_return;
}

}  // namespace CancellationDialogueWidget
