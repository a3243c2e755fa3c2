#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include "features/reports/helpers/staff_earning_texts.h"

class StaffEarningReport;
struct StaffEarningLook;

// The marking paid of a fee report and of its detail: the question with "Cancelar" and a green
// "Confirmar"; on yes the employee's pending records of the report's period are marked paid and
// the summary reloaded, then "Pago!" or "Erro". True when the back end took it. The look and the
// report stand for the process.
QCoro::Task<bool> confirmStaffEarningPaid(const StaffEarningLook* look, StaffEarningReport* report,
                                          StaffEarningTexts::Question question, qint64 employeeId,
                                          QString employeeName);
