/*
 * Dresses a line edit made by the caller as a search box with an icon button at its end. The box
 * keeps no search state: the text stays in the edit, and icon taps and the Return key are passed
 * to the two callbacks. The owner can swap the icon through setIcon at any time after
 * construction.
 */
#include "features/chat/widgets/search_field_widget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

#include "theme/app_fonts.h"
#include "theme/app_theme.h"

SearchFieldWidget::SearchFieldWidget(QLineEdit* edit, const QString& hint, const QString& icon,
                                     std::function<void()> onIconTap,
                                     std::function<void(QString)> onSubmit, bool framed,
                                     QWidget* parent)
    : QWidget(parent), _edit(edit) {
    setObjectName(QStringLiteral("searchFieldWidget"));
    setProperty("themeRole",
                framed ? QStringLiteral("searchBoxFramed") : QStringLiteral("searchBox"));
    setAttribute(Qt::WA_StyledBackground, true);
    // The framed look's round ends are half of this height in the style sheet.
    setFixedHeight(44);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(framed ? 16 : 12, 0, 4, 0);
    row->setSpacing(4);
    // The edit must not be null. From here on it belongs to this widget and is destroyed with it,
    // so the caller must not use its pointer after that.
    _edit->setParent(this);
    _edit->setProperty("themeRole", QStringLiteral("bareField"));
    _edit->setPlaceholderText(hint);
    _edit->setFont(robotoRegular(14));
    _edit->setFrame(false);
    _edit->setInputMethodHints(Qt::ImhNoPredictiveText);
    row->addWidget(_edit, 1);
    _icon = new QToolButton(this);
    _icon->setObjectName(QStringLiteral("searchFieldIcon"));
    _icon->setProperty("themeRole", QStringLiteral("iconButton"));
    _icon->setFont(AppFonts::iconFont(22));
    _icon->setCursor(Qt::PointingHandCursor);
    _icon->setFixedSize(36, 36);
    // Needs the button created above.
    setIcon(icon);
    row->addWidget(_icon);
    connect(_icon, &QToolButton::clicked, this, [tap = std::move(onIconTap)] {
        if (tap) tap();
    });
    // Passes the text as it stands at that moment, untrimmed and possibly empty; what an empty
    // search means is up to the callback.
    connect(_edit, &QLineEdit::returnPressed, this, [this, submit = std::move(onSubmit)] {
        if (submit) submit(_edit->text());
    });
}

SearchFieldWidget::~SearchFieldWidget() = default;

// The icon is a character drawn in the button's icon font, so it is set as text, not as a QIcon.
void SearchFieldWidget::setIcon(const QString& icon) {
    _icon->setText(icon);
}
