#pragma once

// The print routing behind the print dispatcher and the order screens' printing over it; the
// shared print-job queue with the printing of its claimed jobs; the print bridge.
void registerPrintJob();
