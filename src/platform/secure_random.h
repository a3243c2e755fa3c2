#pragma once

#include <QByteArray>

// Bytes from the operating system's cryptographically secure random source (the kernel's on Linux,
// the system's preferred generator on Windows), never from a seeded generator of our own.
QByteArray secureRandomBytes(int count);
