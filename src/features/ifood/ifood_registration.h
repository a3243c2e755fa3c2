#pragma once

// The iFood link's repository and controller.
void registerIfood();
