#pragma once

// The printer feature: its repository, the controller (made at start, in its step), the
// availability warning, and the controller under the product form's print-point interface.
void registerPrinter();
