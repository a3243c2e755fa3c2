#pragma once

class AdvancedPrintController;
class AuthController;
class DeviceSessionRegistry;
class HomeViewPreferenceController;
class NavCustomizationController;
class ProfileController;
class ServerConfig;
class ThemeController;

// What the profile feature's screens (the hub, the editor, the company data, the settings) are
// built with: the controllers that own what they show, taken from the container in the feature's
// routes. Every one but the profile may be missing; a row of a missing owner acts on nothing and
// reads its default.
struct ProfileScreenDeps final {
    ProfileController* profile = nullptr;
    AuthController* auth = nullptr;
    ServerConfig* config = nullptr;
    ThemeController* theme = nullptr;
    HomeViewPreferenceController* homeView = nullptr;
    AdvancedPrintController* advancedPrint = nullptr;
    NavCustomizationController* nav = nullptr;
    DeviceSessionRegistry* sessions = nullptr;
};
