#pragma once

// The table floor: its repository and its controller, made at start and found by the floor's
// screens, the order taking and the dashboard (under TableFloor).
void registerTable();
