#pragma once

// The expense report's repository and controller, and the older expense feature's classes that
// stay registered.
void registerExpense();
