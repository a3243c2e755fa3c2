#pragma once

// The print routing behind the print dispatcher, and the order screens' printing over it.
void registerPrintJob();
