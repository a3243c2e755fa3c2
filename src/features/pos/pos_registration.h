/*
 * Declares the single call that registers the point-of-sale dependencies.
 */
#pragma once

void registerPos();
