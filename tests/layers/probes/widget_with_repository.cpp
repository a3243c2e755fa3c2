// as features/probe/widgets/probe_widget.cpp
// A widget that holds a repository instead of asking its controller.
#include "features/probe/controllers/probe_controller.h"
#include "features/probe/domain/repositories/probe_repository_interface.h"
