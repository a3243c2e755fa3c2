#pragma once

#include <array>

// How much of each of the five stars of a rating is filled, in tenths from the left: the stars
// below the whole part are full, the star at it shows the rounded-up tenths of the rest, and the
// stars after it are empty. A rating of 5 or more fills all five.
std::array<int, 5> ratingStarTenths(double rating);
