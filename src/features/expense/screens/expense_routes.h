#pragma once

// The expense report's screen on its route.
void registerExpenseRoutes();
