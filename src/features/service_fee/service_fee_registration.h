#pragma once

// The service-fee records: the repository and the controller, each made at its first lookup.
void registerServiceFee();
