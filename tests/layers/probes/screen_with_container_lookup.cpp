// as features/probe/screens/probe_screen.cpp
// A screen that finds its controller in the container instead of being handed it by its routes.
#include "features/probe/controllers/probe_controller.h"
#include "helper/get_di.h"

ProbeController* probeScreenController() {
    return Get::tryFind<ProbeController>();  // Get:: in this comment is not counted
}
