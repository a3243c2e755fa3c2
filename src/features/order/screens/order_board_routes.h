#pragma once

// Puts the order board in the dashboard's "home" slot.
void registerOrderBoardScreens();
