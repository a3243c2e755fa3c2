#pragma once

// Gives back the pages of the program's relocation table once the loader has read it: about a
// megabyte and a quarter of a Release build that the loader reads once, before main, and never
// again (later libraries bring tables of their own). Only whole pages inside the table and inside a
// read-only part of the file are given back; the kernel reads them from the file again should
// anything look. Nothing where the platform has no such table.
namespace LoaderTables {

// The bytes given back (0 when there was nothing to give).
long releaseRelocationPages();

}  // namespace LoaderTables
