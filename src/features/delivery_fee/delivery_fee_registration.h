/*
 * Declares the call that registers the delivery fee repository and controller.
 */
#pragma once

void registerDeliveryFee();
