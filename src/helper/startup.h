#pragma once

// The stages of the start at which objects registered for it come into being, in the start's
// order: each feature's registration names the stage of what it makes at start, and the wiring
// creates them all in one go (Get::createStartObjects), stage by stage and, within a stage, in the
// order the features registered them. A subsystem that arrives takes the stage of its step; the
// stages between these belong to the subsystems not built yet (reports, the cash register, the
// table floor, printing, fiscal documents, payments).
enum class Startup {
    // Every repository of a feature with a repository, a service and a controller.
    repositories,
    // Their services, in the same order.
    services,
    // The access-control repository, then its controller.
    accessControl,
    // The stock levels' controller, then the stock entry's, the manual entries' and the counts'.
    stock,
    // The printer repository, then the printer controller, which reads the stored printers.
    printer,
    // The table floor's repository, then its controller.
    tableFloor,
    // The fiscal settings controller, which reads this PC's copy and then the back end's.
    fiscal,
    // The bottom-bar slots.
    bottomBarSlots,
    // The board's layout choice.
    boardLayout,
    // The print settings of the settings screen.
    printSettings,
    // The device session.
    deviceSession,
};
