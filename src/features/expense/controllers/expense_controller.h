#pragma once

#include "common/controller.h"

// The older expense feature's controller: registered for a first lookup that no screen makes;
// the expense screen follows DespesaReportController.
class ExpenseController final : public Controller {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExpenseController)

public:
    explicit ExpenseController(QObject* parent = nullptr) : Controller(parent) {}
    ~ExpenseController() override = default;
};
