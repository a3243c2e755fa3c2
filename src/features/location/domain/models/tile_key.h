#pragma once

#include <cstddef>

// One square of the standard web-map grid: zoom, column and row.
struct TileKey final {
    int zoom = 0;
    int x = 0;
    int y = 0;

    friend bool operator==(const TileKey&, const TileKey&) = default;
};
size_t qHash(const TileKey& key, size_t seed = 0) noexcept;
