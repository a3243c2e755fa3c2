#pragma once

#include "features/caixa/helpers/caixa_platform.h"

// The desktop's calendar dialog, shown through the navigator and awaited.
class CaixaCalendarDatePicker final : public CaixaDatePicker {
public:
    QCoro::Task<std::optional<QDate>> pickDate(QDate initial, QDate first, QDate last) override;
};
