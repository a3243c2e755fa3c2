#pragma once

// A point on the map in degrees, as the map view reports and takes it.
struct MapPosition final {
    double latitude = 0;
    double longitude = 0;

    friend bool operator==(const MapPosition&, const MapPosition&) = default;
};
