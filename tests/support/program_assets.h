#pragma once

#include <QString>

#include "support/test_paths.h"
#include "theme/app_fonts.h"
#include "util/app_assets.h"
#include "util/messages.h"

// What a process of screen tests sets up once, before its first case: the program's pictures and
// fonts from the source tree and, unless told not to, its Portuguese texts.
namespace ProgramAssets {

inline QString sourceDir() {
    return TestPaths::sourceDir();
}

// The program's texts from the checkout's language table, in Portuguese, as the program starts.
inline void installTexts() {
    Messages::install(Messages::loadTable(sourceDir()));
    Messages::setLocale({QStringLiteral("pt-BR"), QStringLiteral("BR")});
}

inline void load(bool withTexts = true) {
    AppAssets::setBaseDir(sourceDir());
    if (withTexts) installTexts();
    AppFonts::load();
}

}  // namespace ProgramAssets
