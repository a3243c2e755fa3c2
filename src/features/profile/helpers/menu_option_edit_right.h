#pragma once

#include <QString>

class AuthController;
class ProfileController;

// Whether the signed-in account may change the menu on the product, add-on and flavour screens:
// an employee needs the module; the owner needs the current restaurant's food section switched on
// by the platform. An owner whose profile is not loaded yet, or carries no food section value,
// may only look, as does anybody while neither account owner is known.
bool menuOptionEditRight(const QString& employeeModule, const AuthController* auth,
                         const ProfileController* profile);
