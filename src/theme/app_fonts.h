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

}  // namespace AppFonts

// Code points of the Material icons the program draws.
namespace MaterialIcons {
inline const QString errorOutline = QString(QChar(0xE001));
inline const QString checkCircleOutline = QString(QChar(0xE92D));
inline const QString checkCircle = QString(QChar(0xE86C));
inline const QString close = QString(QChar(0xE5CD));
inline const QString arrowBack = QString(QChar(0xE5C4));
// arrow_back_ios: the back arrow of the shared app bar.
inline const QString arrowBackIos = QString(QChar(0xE5E0));
// The shared controls' glyphs.
inline const QString star = QString(QChar(0xE838));
inline const QString visibility = QString(QChar(0xE8F4));
inline const QString visibilityOff = QString(QChar(0xE8F5));
inline const QString expandMore = QString(QChar(0xE5CF));
inline const QString chevronRight = QString(QChar(0xE5CC));
inline const QString search = QString(QChar(0xE8B6));
inline const QString checkBox = QString(QChar(0xE834));
inline const QString checkBoxOutlineBlank = QString(QChar(0xE835));
inline const QString radioButtonChecked = QString(QChar(0xE837));
inline const QString radioButtonUnchecked = QString(QChar(0xE836));
inline const QString accessTimeFilled = QString(QChar(0xEFD6));
inline const QString moreVert = QString(QChar(0xE5D4));
inline const QString list = QString(QChar(0xE896));
inline const QString gridView = QString(QChar(0xE9B0));
inline const QString add = QString(QChar(0xE145));
inline const QString favoriteBorder = QString(QChar(0xE87E));
inline const QString checklist = QString(QChar(0xE6B1));
inline const QString listAlt = QString(QChar(0xE0EE));
// grid_on and picture_as_pdf: the two formats of the export picker.
inline const QString gridOn = QString(QChar(0xE3EC));
inline const QString pictureAsPdf = QString(QChar(0xE415));
// mail, lock and logout: the sign-in form.
inline const QString mail = QString(QChar(0xE158));
inline const QString lock = QString(QChar(0xE897));
inline const QString logout = QString(QChar(0xE9BA));
inline const QString searchOff = QString(QChar(0xEA76));
inline const QString storefront = QString(QChar(0xEA12));
inline const QString swapVert = QString(QChar(0xE8D5));
inline const QString check = QString(QChar(0xE5CA));
inline const QString category = QString(QChar(0xE574));
inline const QString dragIndicator = QString(QChar(0xE945));
// The device list: the platforms, the rows of a device and its removal.
inline const QString devices = QString(QChar(0xE1B1));
inline const QString android = QString(QChar(0xE859));
inline const QString phoneIphone = QString(QChar(0xE325));
inline const QString desktopWindows = QString(QChar(0xE30C));
inline const QString laptop = QString(QChar(0xE31E));
inline const QString computer = QString(QChar(0xE30A));
inline const QString globe = QString(QChar(0xE80B));
inline const QString person = QString(QChar(0xE7FD));
inline const QString email = QString(QChar(0xE0BE));
inline const QString smartphone = QString(QChar(0xE32C));
inline const QString login = QString(QChar(0xEA77));
inline const QString accessTime = QString(QChar(0xE192));
inline const QString deleteOutline = QString(QChar(0xE92E));
// The staff screens and the supervisor authorisation.
inline const QString lockPerson = QString(QChar(0xF8F3));
inline const QString badge = QString(QChar(0xEA67));
inline const QString personAdd = QString(QChar(0xE7FE));
inline const QString doneAll = QString(QChar(0xE877));
inline const QString cameraAlt = QString(QChar(0xE3B0));
inline const QString save = QString(QChar(0xE161));
}  // namespace MaterialIcons
