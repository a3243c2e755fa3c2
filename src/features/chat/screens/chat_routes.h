/*
 * Declares the call that gives both chat routes their page builders.
 */
#pragma once

void registerChatRoutes();
