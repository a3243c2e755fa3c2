#pragma once

#include <functional>

class QWidget;

// Hands a screen the requests to go back that reach it: Escape, the Back key and the mouse's back
// button, pressed on the screen or on a child that leaves them to it. Each is taken and not passed
// on, so the window does not go back by itself. Lasts as long as the screen.
void onBackRequest(QWidget* screen, std::function<void()> back);
