#pragma once

#include <QString>

// The program's one navigator, as logic code sees it. The window installs the real one (a stack of
// views); tests install a recording fake. Routes are RouteHelper strings (path + query).
class NavigatorInterface {
public:
    virtual ~NavigatorInterface() = default;
    virtual QString currentRoute() const = 0;
    // Push a route on top; the same route as the current one does nothing.
    virtual void toNamed(const QString& route) = 0;
    // Replace the topmost view.
    virtual void offNamed(const QString& route) = 0;
    // Replace the whole stack.
    virtual void offAllNamed(const QString& route) = 0;
    // Close the topmost view.
    virtual void back() = 0;
};

namespace Navigation {
// The process-wide navigator; null until the window (or a test) installs one.
void install(NavigatorInterface* navigator);
NavigatorInterface* navigator();
}  // namespace Navigation
