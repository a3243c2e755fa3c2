// as common/widgets/probe_tile_widget.cpp
// A shared control that knows one feature's records.
#include "common/widgets/custom_image_widget.h"
#include "features/probe/domain/models/probe_model.h"
