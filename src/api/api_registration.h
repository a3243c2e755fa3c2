#pragma once

class PreferencesStore;

// Registers the one ApiClient, created on its first lookup with the store's base address.
void registerApi(PreferencesStore& store);
