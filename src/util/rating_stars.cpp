/*
 * Splits a rating into five fill amounts from its whole part and remainder, counting a negative or
 * non-finite rating as zero.
 */
#include "util/rating_stars.h"

#include <cmath>

std::array<int, 5> ratingStarTenths(double rating) {
    if (!std::isfinite(rating) || rating < 0) rating = 0;
    const double whole = std::floor(rating);
    // 3.25 leaves 2.5 tenths, rounded up to 3: 10, 10, 10, 3, 0.
    const int tenths = static_cast<int>(std::ceil((rating - whole) * 10));
    std::array<int, 5> stars{};
    for (int i = 0; i < 5; ++i) {
        if (i < whole) {
            stars[static_cast<std::size_t>(i)] = 10;
        } else if (i == whole) {
            stars[static_cast<std::size_t>(i)] = tenths;
        }
    }
    return stars;
}
