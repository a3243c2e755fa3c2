#pragma once

// The neighbourhood delivery-fee report's repository and controller, made when first asked for.
void registerNeighborhoodReport();
