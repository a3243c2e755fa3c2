#pragma once

// The staff feature: its repository and service under their interfaces (built at once, as the
// ApiClient is registered) and EmployeeController for its first lookup, which drops the staff of
// an account that signs out.
void registerEmployee();
