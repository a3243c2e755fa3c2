/*
 * Holds the editor's state in three parts: controllers it borrows, input widgets that last as long
 * as the screen, and the replaceable page around them. A change in the controller leads to
 * rebuild(), which calls fillOnce(); update() goes the other way, from the fields to the
 * controller.
 */
#pragma once

#include <QWidget>

#include "features/profile/screens/profile_screen_deps.h"

class AuthController;
class CircularProgressWidget;
class CustomButtonWidget;
class CustomTextFormFieldWidget;
class ProfileBgWidget;
class ProfileController;
class QVBoxLayout;
class ServerConfig;

// The profile editor: first and last name, phone and photo (the e-mail is shown, not edited).
// The update checks the fields in a fixed order and reports the first problem.
class UpdateProfileScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateProfileScreen)

public:
    static constexpr int maxContentWidth = 1170;

    // deps.profile must not be null, since it is dereferenced at once, and it must outlive the
    // screen, which keeps a reference.
    explicit UpdateProfileScreen(ProfileScreenDeps deps, QWidget* parent = nullptr);
    ~UpdateProfileScreen() override;

    CustomTextFormFieldWidget* firstNameField() const { return _firstName; }
    CustomTextFormFieldWidget* lastNameField() const { return _lastName; }
    CustomTextFormFieldWidget* phoneField() const { return _phone; }
    CustomTextFormFieldWidget* emailField() const { return _email; }
    CustomButtonWidget* updateButton() const { return _update; }
    bool showsPageProgress() const;
    bool showsButtonProgress() const;

    void update();

private:
    void rebuild();
    void fillOnce();
    bool isEmployee() const;

    ProfileController& _profile;
    AuthController* _auth;
    ServerConfig* _config;
    QVBoxLayout* _page = nullptr;
    // The waiting widget or the full page, replaced at every rebuild.
    QWidget* _shown = nullptr;
    CustomTextFormFieldWidget* _firstName = nullptr;
    CustomTextFormFieldWidget* _lastName = nullptr;
    CustomTextFormFieldWidget* _phone = nullptr;
    CustomTextFormFieldWidget* _email = nullptr;
    CustomButtonWidget* _update = nullptr;
    CircularProgressWidget* _updating = nullptr;
};
