#pragma once

#include <functional>

// Hands the allocator's free pages back to the system once the event loop has run what is
// queued now (the deletes of a page that closed among it). A closed page or a long list leaves
// many freed blocks that the allocator would otherwise keep for the process; giving them back
// makes a closed screen cost nothing after it. Off the window's thread, as the walk over a large
// heap takes a while; asks made before it has run are one. Does nothing where the allocator has
// no such call.
void returnFreeMemorySoon();

// The same after a page has closed, with every step added by whenPagesClose run first, on the
// window's thread, after the page's deletes: the pictures that only the closed page showed are
// let go by what keeps them for the pages that are open.
void returnClosedPageMemorySoon();

// A step that lets go of what no open page uses any more (a picture read for one, a drawn card
// base); run on the window's thread after every page that closes. Kept for the process.
void whenPagesClose(std::function<void()> step);

// The allocator merges each freed small block with its free neighbours as it is freed, instead of
// keeping small blocks aside and merging all of them at once later. A large answer's tree is
// hundreds of thousands of small blocks: letting it go left them aside, and the next large free
// or request merged them all in one pass on the window's thread, a fifth of the time the answer's
// reading took. The blocks freed most often still come back at once from each thread's own small
// cache in front of it. Called once, first thing in the program; does nothing where the allocator
// has no such setting.
void mergeFreedBlocksAtOnce();
