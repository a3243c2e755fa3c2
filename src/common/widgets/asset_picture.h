#pragma once

#include <QString>

class QLabel;
class QWidget;

// A picture of the program's assets drawn at `size` × `size`; when the asset cannot be had, the
// glyph of the icon font that stands for it, in the colour role given. The label keeps the asset's
// name in its property "asset".
QLabel* assetPicture(const QString& asset, const QString& glyph, const char* role, int size,
                     QWidget* parent);
