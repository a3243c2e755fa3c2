#include "api/api_checker.h"

#include <QDebug>

#include "features/auth/controllers/auth_controller.h"
#include "helper/detached_task.h"
#include "helper/get_di.h"
#include "helper/navigation.h"
#include "helper/snackbar.h"

namespace {

int& count401() {
    static int count = 0;
    return count;
}

QCoro::Task<> signOut(AuthController* auth) {
    co_await auth->clearSharedData();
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
    AuthController* auth = Get::tryFind<AuthController>();
    if (!auth || !auth->isLoggedIn() || auth->isEmployee()) return;
    int& count = count401();
    ++count;
    qDebug().noquote()
        << QStringLiteral(
               "[ApiChecker] 401 recebido (%1/%2) — aguardando confirmação antes de deslogar")
               .arg(count)
               .arg(unauthorizedLimit);
    if (count < unauthorizedLimit) return;
    count = 0;
    qDebug().noquote() << QStringLiteral("[ApiChecker] 401 confirmado — efetuando logout");
    runDetached(signOut(auth), QStringLiteral("logout após 401"));
    if (auto* navigator = Navigation::navigator())
        navigator->offAllNamed(QStringLiteral("/sign-in"));
}
