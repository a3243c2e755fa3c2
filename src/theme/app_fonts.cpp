/*
 * Registers the bundled font files with Qt and builds the fonts that draw icon code points, alone
 * or within text.
 */
#include "theme/app_fonts.h"

#include <QFontDatabase>

#include "util/app_assets.h"

namespace AppFonts {

const QStringList& fontFiles() {
    static const QStringList files{
        QStringLiteral("assets/font/Roboto-Regular.ttf"),
        QStringLiteral("assets/font/Roboto-Medium.ttf"),
        QStringLiteral("assets/font/Roboto-Bold.ttf"),
        QStringLiteral("assets/font/Roboto-Black.ttf"),
        QStringLiteral("assets/font/MaterialIcons-Regular.ttf"),
    };
    return files;
}

QStringList load() {
    QStringList failed;
    for (const QString& file : fontFiles()) {
        // A negative id means failure; the loop goes on, so one bad file does not cost the others.
        if (QFontDatabase::addApplicationFont(AppAssets::path(file)) < 0) failed.append(file);
    }
    return failed;
}

QFont iconFont(int pixelSize) {
    QFont f(iconFamily);
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QFont withIconMarks(QFont font) {
    // Order matters: the text's own family comes first, and the icon font fills in the glyphs it
    // lacks.
    font.setFamilies({font.family(), iconFamily});
    return font;
}

}  // namespace AppFonts
