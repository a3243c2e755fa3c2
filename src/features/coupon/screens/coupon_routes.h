/*
 * Declares the function that registers the coupon list page's route.
 */
#pragma once

void registerCouponRoutes();
