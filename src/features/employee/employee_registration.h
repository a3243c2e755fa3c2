#pragma once

// The staff feature: its repository and service under their interfaces and EmployeeController,
// each for its first lookup (the wiring builds the repository and the service at start); the
// controller drops the staff of an account that signs out. Needs the ApiClient registered.
void registerEmployee();
