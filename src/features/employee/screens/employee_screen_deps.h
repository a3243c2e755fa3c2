#pragma once

class AccessControlController;
class EmployeeController;

// What the staff feature's forms are built with, from the container in the feature's routes.
struct EmployeeScreenDeps final {
    EmployeeController* employees = nullptr;
    // Where an employee's access-control settings load and save; none shows no such section.
    AccessControlController* accessControl = nullptr;
};
