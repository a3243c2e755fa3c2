#pragma once

#include "features/print_template/screens/print_template_screen.h"

PrintTemplateScreenDeps printTemplateScreenDeps();
// The template editor under "/print-template".
void registerPrintTemplateRoutes();
