#pragma once

#include <QString>

// Code points of the Material icons the order board draws.
