#pragma once

// The staff screen's and the employee form's routes. The staff and access-control objects must be
// registered first.
void registerEmployeeRoutes();
