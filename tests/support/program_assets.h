#pragma once

#include <QString>

#include "theme/app_fonts.h"
#include "util/app_assets.h"
#include "util/messages.h"

// What a process of screen tests sets up once, before its first case: the program's pictures and
// fonts from the source tree and, unless told not to, its Portuguese texts.
namespace ProgramAssets {

inline QString sourceDir() {
    return qEnvironmentVariable("QUELLIX_SOURCE_DIR", QStringLiteral(QT_TESTCASE_SOURCEDIR "/.."));
}

inline void load(bool withTexts = true) {
    const QString source = sourceDir();
    AppAssets::setBaseDir(source);
    if (withTexts) {
        Messages::install(Messages::loadTable(source));
        Messages::setLocale({QStringLiteral("pt-BR"), QStringLiteral("BR")});
    }
    AppFonts::load();
}

}  // namespace ProgramAssets
