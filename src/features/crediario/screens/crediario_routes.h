#pragma once

#include "features/crediario/widgets/crediario_screen_dependencies.h"

// What the credit screens are given, from the container.
CrediarioScreenDependencies crediarioScreenDependencies();
// The route "/crediario": the credit accounts screen.
void registerCrediarioRoutes();
