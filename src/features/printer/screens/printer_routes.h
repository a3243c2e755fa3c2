#pragma once

// The printer feature's views: the presenter of the controller's notices, under PrintNoticeSink.
void registerPrinterRoutes();
