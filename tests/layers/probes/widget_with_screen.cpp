// as features/probe/widgets/probe_card_widget.cpp
// A card that calls back into the screen that shows it.
#include "features/probe/controllers/probe_controller.h"
#include "features/probe/screens/probe_screen.h"
