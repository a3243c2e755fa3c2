/*
 * Supplies the small building blocks of the cash-register screens: labels, glyph icons, buttons,
 * amount rows, snackbars and page opening. The widget makers set a themeRole property for the
 * theme to match and leave ownership to the Qt parent passed in. Apart from the icon drawn into a
 * button, colours are not fixed here. The functions share no state, so they can be called in any
 * order.
 */
#include "features/caixa/widgets/caixa_ui.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include "helper/alerts/snackbar.h"
#include "helper/navigation/navigation.h"
#include "helper/runtime/detached_task.h"
#include "theme/app_fonts.h"

namespace CaixaUi {

namespace {

// A font glyph as a button icon, white on the filled buttons of colour, else in the text colour.
QIcon glyphIcon(const QString& glyph, const QPushButton* b) {
    // The role is read back from the button, so button() must set it before asking for the icon.
    // Any role that begins with "caixa" gives white. The colour is painted into the pixmap, so a
    // later change of palette does not reach an icon already made.
    const QString role = b->property("themeRole").toString();
    const QColor colour = role.startsWith(QLatin1String("caixa"))
                              ? QColor(Qt::white)
                              : b->palette().color(QPalette::ButtonText);
    QPixmap pix(40, 40);
    pix.fill(Qt::transparent);
    QPainter painter(&pix);
    painter.setFont(AppFonts::iconFont(36));
    painter.setPen(colour);
    painter.drawText(pix.rect(), Qt::AlignCenter, glyph);
    painter.end();
    return QIcon(pix);
}

}  // namespace

// The weight is on Qt's font scale, where 400 is normal and 700 is bold. Wrapping is on by
// default; a caller that needs one line turns it off, as amountRow() does.
QLabel* label(const QString& text, const char* role, int pixelSize, int weight, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setProperty("themeRole", QLatin1String(role));
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    l->setFont(f);
    l->setWordWrap(true);
    return l;
}

QLabel* icon(const QString& glyph, const char* role, int pixelSize, QWidget* parent) {
    auto* l = new QLabel(glyph, parent);
    l->setProperty("themeRole", QLatin1String(role));
    l->setFont(AppFonts::iconFont(pixelSize));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("themeRole", QStringLiteral("divider"));
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    return line;
}

QWidget* amountRow(const QString& text, const QString& amount, bool bold, const char* amountRole,
                   QWidget* parent, const QString& objectName) {
    auto* row = new QWidget(parent);
    // The row's own name is what tells rows apart, since the two labels inside have the same names
    // in each row.
    if (!objectName.isEmpty()) row->setObjectName(objectName);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    const int weight = bold ? 700 : 400;
    QLabel* left = label(text, "bodyText", 14, weight, row);
    left->setObjectName(QStringLiteral("rowLabel"));
    QLabel* right = label(amount, amountRole, 14, weight, row);
    right->setObjectName(QStringLiteral("rowAmount"));
    // The amount must stay in one piece, so only the text on the left, which gets the stretch,
    // wraps when space is short.
    right->setWordWrap(false);
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(left, 1);
    layout->addWidget(right);
    return row;
}

QPushButton* button(const QString& text, const char* role, const QString& glyph, QWidget* parent,
                    const char* objectName) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(objectName));
    b->setProperty("themeRole", QLatin1String(role));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(44);
    if (!glyph.isEmpty()) b->setIcon(glyphIcon(glyph, b));
    return b;
}

QToolButton* iconButton(const QString& glyph, const char* role, const QString& tooltip,
                        QWidget* parent, const char* objectName) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(objectName));
    b->setProperty("themeRole", QLatin1String(role));
    b->setFont(AppFonts::iconFont(22));
    // The glyph is the button's text in the icon font, not a painted picture as in button(), so it
    // follows the theme's text colour.
    b->setText(glyph);
    b->setToolTip(tooltip);
    // The text is only a glyph code, so assistive tools need the tooltip's words as the name.
    b->setAccessibleName(tooltip);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoRaise(true);
    return b;
}

// Draws at double density: a size of 22 gives a 44 by 44 pixmap with ratio 2. The ratio is set
// before the painter opens, so the font and rectangle below are in logical units of 22. The second
// argument, a colour, tells this overload from the one that takes a button.
QIcon glyphIcon(const QString& glyph, const QColor& colour, int pixelSize) {
    QPixmap picture(pixelSize * 2, pixelSize * 2);
    picture.setDevicePixelRatio(2);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(colour);
    p.setFont(AppFonts::iconFont(pixelSize));
    p.drawText(QRect(0, 0, pixelSize, pixelSize), Qt::AlignCenter, glyph);
    return QIcon(picture);
}

void snackbar(const QString& title, const QString& message, std::optional<QColor> background) {
    AppSnackbarRequest request;
    request.title = title;
    request.message = message;
    // White text is set only together with a background, so it never lands on the default one.
    if (background) {
        request.backgroundColor = background;
        request.colorText = QColor(Qt::white);
    }
    showAppSnackbar(request);
}

// takeAt(0) hands over the first item and returns null once the layout is empty, which ends the
// loop. A layout item does not own its widget, so both are disposed of separately; deleteLater()
// lets a widget's own signal handler clear the layout it sits in.
void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
}

void openPage(std::function<QWidget*()> make, const QString& what) {
    // The factory is a parameter of the lambda, not a capture: parameters are moved into the
    // coroutine's frame, while captures would be lost with the temporary lambda at the first wait.
    runDetached(
        [](std::function<QWidget*()> m) -> QCoro::Task<> {
            QCoro::Task<QVariant> showing = Navigation::showView(ViewKind::page, std::move(m));
            co_await std::move(showing);
        }(std::move(make)),
        what);
}

void scaffold(QWidget* page) {
    page->setProperty("themeRole", QStringLiteral("scaffold"));
    // Needed for a plain QWidget page to paint the background that the style sheet gives its role.
    page->setAttribute(Qt::WA_StyledBackground);
}

}  // namespace CaixaUi
