#pragma once

// The dashboard feature: NavCustomizationController with the preferences store, made at the
// start's bottom-bar stage; the dashboard, the menu and the device session read it from start.
void registerDashboard();
