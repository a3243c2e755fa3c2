#pragma once

#include "features/crediario/widgets/crediario_screen_deps.h"

// What the credit screens are given, from the container.
CrediarioScreenDeps crediarioScreenDeps();
// The route "/crediario": the credit accounts screen.
void registerCrediarioRoutes();
