#pragma once

#include "features/table/controllers/table_reprint_prompt.h"

// The tables floor's reprint question, asked with the printers' destination sheet.
class DestinationSheetReprintPrompt final : public TableReprintPrompt {
public:
    QCoro::Task<std::optional<ReprintTarget>> askReprintTarget() override;
};
