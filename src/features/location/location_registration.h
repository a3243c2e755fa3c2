#pragma once

// The registration's zones and map lookups: the repository, the service and LocationController.
void registerLocation();
