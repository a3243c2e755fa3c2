#pragma once

#include <QMap>
#include <QString>

// The objects and timers a program holds, read from the toolkit itself rather than guessed from
// the memory figure: the toolkit tells a watcher every object made and destroyed (the hook that
// debugging tools use), and the event dispatcher which timers each object runs.
namespace LiveObjects {

// Starts watching: objects made from now on are counted. False when the toolkit offers no hooks
// (another watcher holds them, or a layout this code does not know).
bool watch();
bool watching();

struct Count {
    int objects = 0;
    int timers = 0;
    // Running timers by the class of the object that runs them: what a growth is made of.
    QMap<QString, int> timersByClass;
    QMap<QString, int> objectsByClass;
};

// The watched objects of the calling thread that are alive now, and the timers they run.
Count count();

// "QTimer +3, QSingleShotTimer +1": the classes whose timers grew from `before` to `after`.
QString timerGrowth(const Count& before, const Count& after);
// The same for the objects.
QString objectGrowth(const Count& before, const Count& after);

}  // namespace LiveObjects
