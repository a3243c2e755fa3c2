#pragma once

// The home feature: HomeViewPreferenceController with the preferences store, made at the start's
// board-layout stage; the settings and the order board read it from start.
void registerHome();
