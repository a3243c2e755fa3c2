/*
 * Finishes the language choice: checks the controller's selection against the offered list,
 * applies that entry, then leaves by one of two ways.
 */
#include "features/language/controllers/language_selection.h"

#include "features/language/controllers/localization_controller.h"
#include "features/splash/controllers/splash_controller.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "util/messages.h"

void saveSelectedLanguage(LocalizationController& controller, bool fromMenu) {
    const auto& languages = controller.languages();
    const int index = controller.selectedIndex();
    // An index equal to the list's size is refused too: with 3 languages only 0 to 2 pass.
    if (languages.isEmpty() || index < 0 || index >= languages.size()) {
        showCustomSnackBar(Messages::text(QStringLiteral("select_a_language")));
        return;
    }
    const auto& chosen = languages[index];
    controller.setLanguage({chosen.languageCode, chosen.countryCode});
    if (fromMenu) {
        Navigation::back();
        return;
    }
    // The splash controller is optional here; the sign-in opens without it.
    if (auto* splash = Get::tryFind<SplashController>()) splash->setIntro();
    Navigation::offNamed(RouteHelper::signIn);
}
