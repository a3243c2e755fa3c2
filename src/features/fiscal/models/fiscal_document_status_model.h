#pragma once

#include "interface/fiscal_document_lookup.h"

// One record serves the fiscal feature and printing: printing reads it through the lookup it is
// declared with, which may not include a feature.
using FiscalDocumentStatusModel = FiscalDocumentStatus;
