#pragma once

#include "features/fiscal/domain/repositories/fiscal_repository_interface.h"

// The controller's way to the fiscal settings calls and their storage; it adds nothing to the
// repository's answers.
class FiscalServiceInterface : public FiscalRepositoryInterface {};
