/*
 * Supplies the basic widgets of the order details screen: a label that shortens its text to a
 * number of lines, a card with a shadow, and functions for labels, icons, dividers and buttons.
 * Roles travel in the "themeRole" property, while font sizes are set in code. ElidedLabel keeps
 * the full text apart from the fitted text that QLabel shows, and fits it again whenever the text,
 * the size or the font changes.
 */
#include "features/order/widgets/order_details_ui.h"

#include <QEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextLayout>
#include <QVBoxLayout>

#include "theme/app_fonts.h"

ElidedLabel::ElidedLabel(const QString& text, int maxLines, QWidget* parent)
    : QLabel(parent), _fullText(text), _maxLines(qMax(1, maxLines)) {
    setTextFormat(Qt::PlainText);
    setWordWrap(_maxLines > 1);
    // Ignored makes the layout disregard the width hint, so a long text is cut to the space there
    // is and does not widen the column.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setToolTip(text);
    refit();
}

ElidedLabel::~ElidedLabel() = default;

// Change the text through this method: one set directly on QLabel is lost at the next refit, which
// starts from _fullText.
void ElidedLabel::setFullText(const QString& text) {
    _fullText = text;
    setToolTip(text);
    refit();
}

QSize ElidedLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    // The height follows the lines now shown and not the maximum: one line break in the fitted
    // text gives two lines.
    const int lines = qMax(1, qMin(_maxLines, int(text().count(QLatin1Char('\n'))) + 1));
    return {metrics.horizontalAdvance(_fullText) + 2, lines * metrics.lineSpacing() + 2};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, QFontMetrics(font()).lineSpacing()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refit();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) refit();
}

void ElidedLabel::refit() {
    const int width = qMax(1, contentsRect().width());
    const QFontMetrics metrics(font());
    QTextLayout layout(_fullText, font());
    layout.beginLayout();
    QStringList lines;
    int start = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        // The last allowed line takes all the remaining text and elides it. With two lines
        // allowed, the first pass stores what fits and moves start past it, and the second elides
        // everything from start on.
        if (int(lines.size()) == _maxLines - 1) {
            lines.append(metrics.elidedText(_fullText.mid(start), Qt::ElideRight, width));
            start = int(_fullText.size());
            break;
        }
        lines.append(_fullText.mid(line.textStart(), line.textLength()).trimmed());
        start = line.textStart() + line.textLength();
    }
    layout.endLayout();
    const QString shown = lines.join(QLatin1Char('\n'));
    // Without this test refitting could go round in circles: updateGeometry() can lead to a
    // resize, which calls refit() again.
    if (shown != text()) {
        QLabel::setText(shown);
        updateGeometry();
    }
}

SectionCardWidget::SectionCardWidget(QWidget* parent) : QWidget(parent) {
    setProperty("themeRole", QStringLiteral("sectionCard"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    _shadow = new QGraphicsDropShadowEffect(this);
    _shadow->setBlurRadius(12);
    _shadow->setOffset(0, 2);
    _shadow->setColor(Qt::transparent);
    // The card now owns the effect. Setting another one would delete it and leave _shadow
    // dangling.
    setGraphicsEffect(_shadow);
}

SectionCardWidget::~SectionCardWidget() = default;

void SectionCardWidget::setShadowColor(const QColor& color) {
    _shadowColor = color;
    _shadow->setColor(color);
}

namespace OrderDetailsUi {

QLabel* label(const QString& text, QWidget* parent, int pixelSize, QFont::Weight weight,
              const char* role) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    if (role) l->setProperty("themeRole", QString::fromLatin1(role));
    QFont font = l->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    l->setFont(font);
    return l;
}

QLabel* icon(const QString& glyph, QWidget* parent, int pixelSize, const char* role) {
    auto* l = new QLabel(glyph, parent);
    l->setFont(AppFonts::iconFont(pixelSize));
    if (role) l->setProperty("themeRole", QString::fromLatin1(role));
    return l;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setProperty("themeRole", QStringLiteral("divider"));
    return line;
}

QPushButton* iconTextButton(const QString& glyph, const QString& text, const char* buttonRole,
                            const char* role, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setProperty("themeRole", QString::fromLatin1(buttonRole));
    button->setCursor(Qt::PointingHandCursor);
    // The icon and caption are child labels and the button has no text of its own, so screen
    // readers need this name.
    button->setAccessibleName(text);
    button->setMinimumHeight(30);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(10, 2, 10, 2);
    row->setSpacing(6);
    QLabel* mark = icon(glyph, button, 18, role);
    mark->setObjectName(QStringLiteral("buttonIcon"));
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    QLabel* caption = label(text, button, 14, QFont::Medium, role);
    caption->setObjectName(QStringLiteral("buttonText"));
    caption->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(mark);
    row->addWidget(caption);
    const QFontMetrics metrics(caption->font());
    // The size hint of QPushButton does not count the child labels, so the width is worked out
    // here: 18 for the icon, 6 for the spacing and 24 for the margins of 10 and 10 with 4 to
    // spare. A caption of 80 pixels gives 128.
    button->setMinimumWidth(metrics.horizontalAdvance(text) + 18 + 6 + 24);
    return button;
}

QWidget* sectionCard(QWidget* child, const QString& title, QWidget* parent) {
    auto* card = new SectionCardWidget(parent);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    if (!title.isEmpty()) {
        QLabel* heading = label(title, card, 15, QFont::Bold);
        heading->setObjectName(QStringLiteral("sectionTitle"));
        layout->addWidget(heading);
    }
    // The child must not be null; from here on the card owns it and deletes it.
    child->setParent(card);
    layout->addWidget(child);
    return card;
}

}  // namespace OrderDetailsUi
