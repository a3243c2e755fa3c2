#pragma once

class AuthController;
class ForgotPasswordController;
class ProfileController;

// What the password recovery's screens are built with, from the container in the feature's
// routes.
struct RecoveryScreenDeps final {
    ForgotPasswordController* recovery = nullptr;
    // Signs the owner in with the new password at the end of a recovery.
    AuthController* auth = nullptr;
    // Whose held profile a password change is sent with; none where there is none.
    ProfileController* profile = nullptr;
};
