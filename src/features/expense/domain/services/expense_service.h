/*
 * An empty final class, created by registerExpense behind its interface type.
 */
#pragma once

#include "features/expense/domain/services/expense_service_interface.h"

class ExpenseService final : public ExpenseServiceInterface {};
