#pragma once

// The courier list, the add and edit form and the details page on their routes.
void registerDeliveryManRoutes();
