// as features/probe/controllers/probe_controller.cpp
// A controller that posts through the REST client instead of its service.
#include "api/api_client.h"
#include "features/probe/domain/services/probe_service_interface.h"
