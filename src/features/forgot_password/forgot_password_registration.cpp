/*
 * Registers how the repository, service and controller are built, each factory looking up what the
 * next layer down provides. The service is staged after the repository it needs, and both are
 * registered by interface, so replacing an implementation changes only its factory here.
 */
#include "features/forgot_password/forgot_password_registration.h"

#include "api/api_client.h"
#include "api/auth_token_store.h"
#include "features/forgot_password/controllers/forgot_password_controller.h"
#include "features/forgot_password/domain/repositories/forgot_password_repository.h"
#include "features/forgot_password/domain/services/forgot_password_service.h"
#include "helper/get_di.h"

void registerForgotPassword() {
    Get::lazyPut<ForgotPasswordRepositoryInterface>(
        [] {
            return std::make_shared<ForgotPasswordRepository>(Get::find<ApiClient>(),
                                                              Get::find<AuthTokenStore>());
        },
        Startup::repositories);
    Get::lazyPut<ForgotPasswordServiceInterface>(
        [] {
            return std::make_shared<ForgotPasswordService>(
                Get::find<ForgotPasswordRepositoryInterface>());
        },
        Startup::services);
    // No startup stage is given, unlike the two above.
    Get::lazyPut<ForgotPasswordController>([] {
        return std::make_shared<ForgotPasswordController>(
            Get::find<ForgotPasswordServiceInterface>());
    });
}
