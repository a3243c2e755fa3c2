// as features/probe/screens/probe_screen.cpp
// A screen that talks to the REST client itself instead of asking its controller.
#include "api/api_client.h"
#include "features/probe/controllers/probe_controller.h"
