#pragma once

#include "features/fiscal/controllers/fiscal_document_cancellation.h"

// The cancellation of a sales document through the container: the fiscal report's service, the
// sale cancellation the cash register registers and the access check with its supervisor.
FiscalDocumentCancellationDeps fiscalDocumentCancellationDeps();

// The fiscal configuration: its repository and service, the settings controller (made at start,
// following the sign-in and sign-out), and the print guard that reads it.
void registerFiscal();
