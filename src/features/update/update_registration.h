#pragma once

// The update feature: AutoUpdateController for its first lookup, with the container's signature
// check and process start. The expected publisher of the installer is the setting
// "update/publisher_name" (the program's name when absent).
void registerUpdate();
