#include "features/crediario/widgets/crediario_sheet.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "common/widgets/bottom_sheet_panel.h"

CrediarioSheet::CrediarioSheet(const char* objectName, int padding, QWidget* parent, bool tall)
    : QWidget(parent), _tall(tall) {
    setObjectName(QLatin1String(objectName));
    const BottomSheetPanel sheet = setUpBottomSheet(
        this, QString(), {.margins = {0, 8, 0, 0}, .spacing = 0, .atBottom = false});
    QFrame* panel = sheet.panel;
    QVBoxLayout* column = sheet.column;
    auto* scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("sheetScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    _body = new QWidget(scroll);
    _body->setAutoFillBackground(false);
    // The forms stay readable on a wide window: a sheet is a column, not a banner.
    auto* centre = new QHBoxLayout(_body);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget(_body);
    inner->setMaximumWidth(720);
    centre->addWidget(inner);
    _content = new QVBoxLayout(inner);
    _content->setContentsMargins(padding, padding, padding, padding);
    _content->setSpacing(8);
    // The content scrolls when it grows past the sheet; it is never squeezed to fit.
    _content->setSizeConstraint(QLayout::SetMinimumSize);
    scroll->setWidget(_body);
    column->addWidget(scroll, 1);
}

CrediarioSheet::~CrediarioSheet() = default;

QSize CrediarioSheet::sizeHint() const {
    const QSize body = _body->sizeHint();
    // The window caps a sheet's height; a tall sheet asks for more than any window has.
    return {body.width(), _tall ? 100'000 : body.height() + 24};
}
