/*
 * Turns a failed answer into what the user sees: an error snackbar, or for repeated 401 answers a
 * sign-out. The 401 count lives in one function-local static shared by checkApi, the getter and
 * the reset, so it spans all calls and accounts until something sets it to zero.
 */
#include "api/api_checker.h"

#include "api/account_session.h"
#include "helper/alerts/snackbar.h"
#include "helper/get_di.h"
#include "helper/navigation/navigation.h"
#include "helper/route_helper.h"
#include "helper/runtime/detached_task.h"
#include "util/app_logger.h"

namespace {

int& count401() {
    static int count = 0;
    return count;
}

QCoro::Task<> signOut(AccountSession* session) {
    co_await session->clearSharedData();
}

}  // namespace

int ApiChecker::unauthorizedCount() {
    return count401();
}

void ApiChecker::resetUnauthorizedCount() {
    count401() = 0;
}

void ApiChecker::checkApi(const Response& response) {
    if (!response.hasStatus(401)) {
        showCustomSnackBar(response.statusText.value_or(QString()));
        return;
    }
    // Only a signed-in owner is signed out this way: an employee's 401 may come from a module the
    // role lacks, and a signed-out user has nothing to lose.
    AccountSession* session = Get::tryFind<AccountSession>();
    // A 401 that stops here is neither counted nor shown to the user.
    if (!session || !session->isSignedInOwner()) return;
    int& count = count401();
    ++count;
    AppLogger::instance().log(
        LogCategory::auth,
        QStringLiteral("401 recebido (%1/%2) — aguardando confirmação antes de deslogar")
            .arg(count)
            .arg(unauthorizedLimit),
        std::nullopt, LogLevel::warning);
    if (count < unauthorizedLimit) return;
    // Cleared before the sign-out starts, so further 401 answers begin again at 1 instead of
    // signing out twice.
    count = 0;
    AppLogger::instance().log(LogCategory::auth,
                              QStringLiteral("401 confirmado — efetuando logout"), std::nullopt,
                              LogLevel::warning);
    // Started without waiting: the sign-in page is requested below whether or not the clearing has
    // ended.
    runDetached(signOut(session), QStringLiteral("logout após 401"));
    Navigation::offAllNamed(RouteHelper::signIn);
}
