#pragma once

#include "interface/repository_interface.h"

// The older expense feature's repository, kept registered for what may still look it up. It
// serves none of the generic operations: each fails as unimplemented.
class ExpenseRepositoryInterface : public RepositoryInterface {};
