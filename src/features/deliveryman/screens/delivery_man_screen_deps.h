#pragma once

class DeliveryManController;

// What the courier screens are built with, from the container in the feature's routes.
struct DeliveryManScreenDeps final {
    DeliveryManController* controller = nullptr;
};
