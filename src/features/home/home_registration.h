#pragma once

// Creates HomeViewPreferenceController at once with the preferences store; the settings and the
// order board read it from start.
void createHomeViewPreferenceController();
