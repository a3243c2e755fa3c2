#pragma once

// The fiscal configuration: its repository and service, the settings controller (made at start,
// following the sign-in and sign-out), and the print guard that reads it.
void registerFiscal();
