/*
 * Declares the call that registers the review routes; it takes no arguments and reports nothing
 * back.
 */
#pragma once

void registerReviewRoutes();
