#pragma once

#include <QString>

// Code points of the Material icons the order actions and hand-over sheets draw.
