#pragma once

#include <QString>
#include <QtGlobal>

// Where the program's and the toolkit's diagnostic messages go. A developer's build keeps them on
// the console. A release build writes nothing there: a cashier never has a console open, and a
// console left full of developer lines hides the one that matters. Its warnings and errors go to
// the application log instead; debug and info lines are dropped.
namespace ConsoleMessages {

enum class Route { console, applicationLog, dropped };

// Whether this is a release build, where the console stays quiet.
constexpr bool quietBuild() {
#ifdef QT_NO_DEBUG
    return true;
#else
    return false;
#endif
}

// A fatal message always reaches the console: the program is about to end and says why.
Route routeFor(QtMsgType type, bool quiet);

// Installs the routing for the whole process; in a developer's build it changes nothing.
void install(bool quiet = quietBuild());

// Whether lines meant for a developer's console are written: in a developer's build only.
bool developerConsole();

// A line meant for a developer's console only (the sale's steps, a print's progress): written in
// a developer's build, nowhere in a release one.
void developerLine(const QString& line);

}  // namespace ConsoleMessages
