/*
 * Declares the call that registers the chat's classes with the container.
 */
#pragma once

void registerChat();
