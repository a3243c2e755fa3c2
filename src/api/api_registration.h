#pragma once

// Registers the one ApiClient, created on its first lookup with the base address and the token of
// the container's preferences store and secret store, and the loader of the pictures that records
// name.
void registerApi();
