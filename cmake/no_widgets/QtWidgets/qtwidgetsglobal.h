// Stands first on the include path of the base library and its tests. Every Qt Widgets header
// includes this one, so a widget header reached from below the screens stops the build here.
#error \
    "Qt Widgets is not available in the base library: controllers, services, repositories and models never include a widget header; screens and widgets belong to the GUI library."
