#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The fonts that lie beside the program: Roboto in its four weights and the Material icon font.
namespace AppFonts {

inline const QString iconFamily = QStringLiteral("Material Icons");

// The files, relative to the assets' base folder, in the order they are loaded.
const QStringList& fontFiles();
// Registers every font file with the application; the names of the files that could not be
// loaded (the program then falls back on the system's fonts).
QStringList load();

// The icon font at a pixel size, for labels that show a Material icon code point.
QFont iconFont(int pixelSize);
// The font for a text with a Material mark in it: the marks are taken from the icon font.
QFont withIconMarks(QFont font);

}  // namespace AppFonts
