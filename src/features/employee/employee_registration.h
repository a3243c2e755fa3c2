#pragma once

// The staff feature: its repository and service under their interfaces (built at the start's
// first two stages) and EmployeeController for its first lookup; the controller drops the staff
// of an account that signs out. Needs the ApiClient registered.
void registerEmployee();
