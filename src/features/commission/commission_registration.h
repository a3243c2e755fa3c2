#pragma once

// The commission records: the repository and the controller, each made at its first lookup.
void registerCommission();
