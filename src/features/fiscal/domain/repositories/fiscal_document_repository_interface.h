#pragma once

#include "features/fiscal/models/fiscal_document_status_model.h"

// How far the back end has got with one order's fiscal document. It is the lookup printing asks
// before it adds the fiscal block, so one object answers both.
class FiscalDocumentRepositoryInterface : public FiscalDocumentLookup {
public:
    ~FiscalDocumentRepositoryInterface() override = default;
};
