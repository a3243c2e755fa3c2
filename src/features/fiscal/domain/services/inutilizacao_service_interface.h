#pragma once

#include "features/fiscal/domain/repositories/inutilizacao_repository_interface.h"

// The voiding screens' way to the back end; it adds nothing to the repository's answers.
class InutilizacaoServiceInterface : public InutilizacaoRepositoryInterface {};
