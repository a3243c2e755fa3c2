#pragma once

#include "features/expense/domain/repositories/expense_repository_interface.h"

class ApiClient;

// Made at start with the REST client, which it does not keep: the unified expense report reads
// through DespesaReportRepository.
class ExpenseRepository final : public ExpenseRepositoryInterface {
public:
    explicit ExpenseRepository(ApiClient& apiClient);
};
