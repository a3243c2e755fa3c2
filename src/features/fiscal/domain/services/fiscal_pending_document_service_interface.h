#pragma once

#include "features/fiscal/domain/repositories/fiscal_pending_document_repository_interface.h"

// The pending documents' screens reach the back end through this; it adds nothing.
class FiscalPendingDocumentServiceInterface : public FiscalPendingDocumentRepositoryInterface {};
