#pragma once

// Creates NavCustomizationController at once with the preferences store; the dashboard, the menu
// and the device session read it from start.
void createNavCustomizationController();
