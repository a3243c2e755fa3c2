#pragma once

// The coupons: their repository and service under their interfaces and CouponController for its
// first lookup, which joins the busy sources of the shared dialogs. The ApiClient must be
// registered first.
void registerCoupon();
