#pragma once

// The print templates' repository and service under their interfaces and the controller, created
// at start.
void registerPrintTemplate();
