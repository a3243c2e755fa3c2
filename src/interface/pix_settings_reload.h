#pragma once

// The dashboard's reload of the PIX settings of the current restaurant: the stored copy at once,
// the server's copy when it answers. Started, never awaited.
class PixSettingsReload {
public:
    virtual ~PixSettingsReload() = default;
    virtual void loadForCurrentRestaurant() = 0;
};
