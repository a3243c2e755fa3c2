#pragma once

// The profile feature's screens: the account hub "/profile", the profile editor
// "/update-profile", and the settings as the dashboard's "configuracoes" slot (embedded, without
// a back arrow).
void registerProfileRoutes();
