#pragma once

#include "api/response.h"

// Reports a failed answer to the user: the error snackbar with the answer's message, and for a
// signed-in owner a sign-out at the third 401 since the last successful answer of any call.
class ApiChecker final {
public:
    ApiChecker() = delete;

    static constexpr int unauthorizedLimit = 3;

    static void checkApi(const Response& response);

    // The count of 401 answers that checkApi took into account since the last 2xx answer.
    static int unauthorizedCount();
    // Every answer from 200 to 299 starts the count again.
    static void resetUnauthorizedCount();
};
