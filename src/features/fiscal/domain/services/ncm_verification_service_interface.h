#pragma once

#include "features/fiscal/domain/repositories/ncm_verification_repository_interface.h"

// The controllers' and dialogs' way to the products' fiscal codes; it adds nothing to the
// repository's answers.
class NcmVerificationServiceInterface : public NcmVerificationRepositoryInterface {};
