#pragma once

// The fixture data of the standalone double, one function per feature, each in its own
// fixtures_<feature>.cpp. State is kept in memory (BackendDouble::state()) for the life of the
// program.

class BackendDouble;

// The server configuration ("/api/v1/config").
void installConfigFixtures(BackendDouble& backend);
// The signed-in owner's profile ("/api/v1/vendor/profile").
void installProfileFixtures(BackendDouble& backend);
// The account's store-status commands.
void installAuthFixtures(BackendDouble& backend);
// The staff and their roles.
void installEmployeeFixtures(BackendDouble& backend);
// The supervisor authorisation: the owner's and the employees' settings, the accounts offered per
// action, the password check and the log of authorisations.
void installAccessControlFixtures(BackendDouble& backend);
