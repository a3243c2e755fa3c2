#include "fixtures.h"

#include "features/coupon/coupon_backend_double.h"

void installCouponFixtures(BackendDouble& backend) {
    std::shared_ptr<CouponBackendDouble::State> state = CouponBackendDouble::install(backend);
    // More than two pages of 50, so that the list shows whether every page is read; every fifth
    // one switched off.
    for (int i = 0; i < 120; ++i) {
        const qint64 id = state->nextId++;
        const QString code = QStringLiteral("PROMO%1").arg(id, 3, 10, QLatin1Char('0'));
        if (i % 3 == 0)
            state->coupons.push_back(
                CouponBackendDouble::coupon(id, code, "default", "percent", 5 + i % 20, i % 5));
        else if (i % 3 == 1)
            state->coupons.push_back(
                CouponBackendDouble::coupon(id, code, "default", "amount", 10 + i % 15, i % 5));
        else
            state->coupons.push_back(
                CouponBackendDouble::coupon(id, code, "free_delivery", "amount", 0, i % 5));
    }
}
