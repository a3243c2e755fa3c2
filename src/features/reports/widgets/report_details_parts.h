#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;

// The pieces the campaign and food reports' cards and details sheets are made of, so both
// reports look alike.
namespace ReportDetailsParts {

// The cards' fixed height.
inline constexpr int cardHeight = 112;

// A card of the list: the theme's tile, fixed height, its column for the lines.
QVBoxLayout* setUpCard(QFrame* card, const QString& objectName);
// The card's top line: a small glyph in the report's colour, the title on one line cut with an
// ellipsis, and at the right the "view_details" link, which runs `onDetails`.
QWidget* cardTop(const QString& glyph, const QColor& colour, const QString& title,
                 std::function<void()> onDetails, QWidget* parent);
// A caption over a large bold amount in the report's colour, at the card's right.
QWidget* cardAmount(const QString& caption, const QString& amount, const QColor& colour,
                    QWidget* parent);
// The small blue underlined link "view_details".
QPushButton* detailsLink(std::function<void()> onDetails, QWidget* parent);

// A details sheet: at most 80 % of the window high, scrolling when its content is taller. Its
// header on a pale tint of the theme's accent already holds the grab bar and the title
// "transaction_details"; the header's lines go in `header`, the rows in `rows`.
struct Sheet final {
    QFrame* panel = nullptr;
    QScrollArea* scroll = nullptr;
    QVBoxLayout* header = nullptr;
    QVBoxLayout* rows = nullptr;
};
Sheet setUpSheet(QWidget* view, const QString& objectName);
// A centred line of the header: a caption in faded text followed by its value.
QWidget* headerLine(const QString& caption, const QString& value, const QColor& valueColour,
                    const char* objectName, QWidget* parent);
// The sheet as high as its content, up to 80 % of the window's height; run at every resize.
void fitSheet(QWidget* view, const Sheet& sheet);

}  // namespace ReportDetailsParts
