#pragma once

#include "features/fiscal/domain/repositories/fiscal_report_repository_interface.h"

// The report, the document detail, the pending documents and the cash register reach the fiscal
// documents through this; it adds nothing to the repository's answers.
class FiscalReportServiceInterface : public FiscalReportRepositoryInterface {};
