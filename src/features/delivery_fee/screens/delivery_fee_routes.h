/*
 * Declares the call that registers the delivery fee page's route.
 */
#pragma once

void registerDeliveryFeeRoutes();
