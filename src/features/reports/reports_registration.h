#pragma once

// The sales reports: the hub's card order and its fiscal check.
void registerReports();
