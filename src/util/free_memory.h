#pragma once

// Hands the allocator's free pages back to the system once the event loop has run what is
// queued now (the deletes of a page that closed among it). A closed page or a long list leaves
// many freed blocks that the allocator would otherwise keep for the process; giving them back
// makes a closed screen cost nothing after it. Off the window's thread, as the walk over a large
// heap takes a while; asks made before it has run are one. Does nothing where the allocator has
// no such call.
void returnFreeMemorySoon();
