#pragma once

// Defines QUELLIX_SANITIZED_BUILD in a build under AddressSanitizer, where every memory access is
// checked and a screen's timing budget means little: GCC says so with a macro of its own, Clang
// through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define QUELLIX_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUELLIX_SANITIZED_BUILD 1
#endif
#endif
