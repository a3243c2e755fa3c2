/*
 * Builds the repository without storing or calling the API client.
 */
#include "features/expense/domain/repositories/expense_repository.h"

ExpenseRepository::ExpenseRepository(ApiClient& apiClient) {
    Q_UNUSED(apiClient)
}
