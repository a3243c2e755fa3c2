#pragma once

#include <QString>

#include "features/addon_group/domain/models/addon_group.h"

// A group card's second line: "3 complementos · 2 subcategorias", with " · até 4" when it has a
// limit and no minimum, or " · min 2" when it has both (the least a customer must choose).
QString resumoDe(const AddonGroup& group);
