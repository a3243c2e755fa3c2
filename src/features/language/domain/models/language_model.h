#pragma once

#include "util/app_constants.h"

// One language the program offers: flag picture, name shown, language code, country code. The
// offered list is AppConstants::languages().
using LanguageModel = LanguageEntry;
