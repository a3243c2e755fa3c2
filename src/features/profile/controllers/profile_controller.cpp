/*
 * Holds the signed-in account's profile in memory and runs the account requests around it as
 * coroutines. The loads and the colour update copy the sign-out counter before they wait and apply
 * their result only if it is unchanged, so clearProfile outdates them without having to cancel
 * them. Loaded colours pass through one helper to the theme controller, and listeners learn of new
 * state through notify.
 */
#include "features/profile/controllers/profile_controller.h"

#include "common/controllers/theme_controller.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/profile/domain/services/profile_service_interface.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "platform/image_picker.h"
#include "util/messages.h"

ProfileController::ProfileController(ProfileServiceInterface& service, QObject* parent)
    : Controller(parent), _service(service), _notification(service.isNotificationActive()) {}

ProfileController::~ProfileController() = default;

std::optional<Restaurant> ProfileController::currentRestaurant() const {
    if (!_profile) return std::nullopt;
    return _profile->currentRestaurant();
}

std::optional<ProfileRestaurantLink> ProfileController::firstRestaurantLink() const {
    const std::optional<Restaurant> first = currentRestaurant();
    // A restaurant without an id gives no link at all, while one without a name still gives a link
    // with an empty name.
    if (!first || !first->id) return std::nullopt;
    return ProfileRestaurantLink{*first->id, first->name.value_or(QString())};
}

void ProfileController::applyColor(const std::optional<QString>& hex) {
    if (!hex) return;
    const std::optional<QColor> color = colorFromHex(*hex);
    // Text that does not parse as a colour leaves the current accent in place, as does a missing
    // theme controller.
    if (!color) return;
    if (ThemeController* theme = Get::tryFind<ThemeController>()) theme->setAccentColor(*color);
}

QCoro::Task<> ProfileController::getProfile() {
    // Read before the wait, because clearProfile may run during it. If this copy is 0 and a
    // sign-out moves the counter to 1, the answer no longer matches and is dropped.
    const quint64 generation = _generation;
    std::optional<ProfileModel> loaded = co_await _service.getProfileInfo();
    if (loaded && generation == _generation) {
        _profile = std::move(loaded);
        applyColor(_profile->themeColor);
    }
    // Runs after a failed or dropped load too, so a listener must not take it as proof of a new
    // profile.
    notify();
}

QCoro::Task<> ProfileController::loadMyThemeColor() {
    const quint64 generation = _generation;
    const std::optional<QString> hex = co_await _service.getMyThemeColor();
    if (generation == _generation) applyColor(hex);
}

// The text is taken by value because it is read again after the wait, when a caller's string could
// be gone.
QCoro::Task<> ProfileController::updateThemeColor(QString hex) {
    const quint64 generation = _generation;
    co_await _service.updateThemeColor(hex);
    // The colour is this PC's choice whatever the server said.
    if (_profile && generation == _generation) _profile->themeColor = hex;
}

QCoro::Task<bool> ProfileController::updateUserInfo(ProfileModel edited) {
    _isLoading = true;
    notify();
    const bool ok = co_await _service.updateProfile(std::move(edited), _pickedFile);
    _isLoading = false;
    if (ok) {
        Navigation::back();
        showCustomSnackBar(Messages::text(QStringLiteral("profile_updated_successfully")), false);
    }
    notify();
    co_return ok;
}

QCoro::Task<> ProfileController::pickImage() {
    std::optional<QString> picked;
    if (ImagePicker* picker = Get::tryFind<ImagePicker>()) {
        picked = co_await picker->pickImage(ImageSource::gallery);
    }
    // The result replaces the earlier choice even when it is empty, so a missing picker or a pick
    // that returns nothing clears the photo.
    _pickedFile = std::move(picked);
    notify();
}

void ProfileController::initData() {
    _pickedFile.reset();
}

QCoro::Task<> ProfileController::deleteVendor() {
    _isLoading = true;
    notify();
    const ResponseModel result = co_await _service.deleteVendor();
    _isLoading = false;
    if (result.isSuccess) {
        showCustomSnackBar(Messages::text(QStringLiteral("your_account_remove_successfully")),
                           false);
        // The stored session data is cleared before the profile is dropped and the sign-in route
        // replaces the others.
        if (AuthController* auth = Get::tryFind<AuthController>()) co_await auth->clearSharedData();
        clearProfile();
        Navigation::offAllNamed(RouteHelper::signIn);
    } else {
        Navigation::back();
        showCustomSnackBar(result.message.value_or(QString()));
    }
    notify();
}

bool ProfileController::setNotificationActive(bool active) {
    _notification = active;
    _service.setNotificationActive(active);
    notify();
    // Gives back the argument itself, not an answer from the service.
    return active;
}

QString ProfileController::getUserToken() const {
    return _service.getUserToken();
}

void ProfileController::clearProfile() {
    ++_generation;
    _profile.reset();
    _pickedFile.reset();
    notify();
}
