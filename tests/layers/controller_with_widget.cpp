// A controller that reaches for a widget: the build of this file must stop at the guard that
// stands before Qt Widgets on the base library's include path.
#include <QtWidgets/QLabel>

#include "common/controller.h"

class ControllerWithWidget final : public Controller {
public:
    QLabel* label = nullptr;
};
