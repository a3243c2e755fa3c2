#include "features/order/widgets/order_details_action_area.h"

OrderDetailsActionArea::OrderDetailsActionArea(OrderScreenDependencies dependencies,
                                               QWidget* parent)
    : QWidget(parent), _deps(dependencies) {}

OrderDetailsActionArea::~OrderDetailsActionArea() = default;

void OrderDetailsActionArea::rebuild() {}
