#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>

class QFrame;
class QPushButton;
class QGraphicsDropShadowEffect;
class QWidget;

// Code points of the Material icons the order details screen draws.
// A label that keeps its whole text and shows as much of it as fits in at most `maxLines`
// lines, the last one cut with an ellipsis. It takes the width its layout gives it.
class ElidedLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ElidedLabel)

public:
    ElidedLabel(const QString& text, int maxLines, QWidget* parent = nullptr);
    ~ElidedLabel() override;

    const QString& fullText() const { return _fullText; }
    void setFullText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refit();

    QString _fullText;
    int _maxLines;
};

// The frame of one section; its colours and shadow come from the role "sectionCard".
class SectionCardWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SectionCardWidget)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)

public:
    explicit SectionCardWidget(QWidget* parent = nullptr);
    ~SectionCardWidget() override;

    QColor shadowColor() const { return _shadowColor; }
    void setShadowColor(const QColor& color);

private:
    QGraphicsDropShadowEffect* _shadow = nullptr;
    QColor _shadowColor;
};

// The small pieces every block of the order details screen is made of.
namespace OrderDetailsUi {

QLabel* label(const QString& text, QWidget* parent, int pixelSize = 14,
              QFont::Weight weight = QFont::Normal, const char* role = "bodyText");
QLabel* icon(const QString& glyph, QWidget* parent, int pixelSize, const char* role);
QFrame* divider(QWidget* parent);
// A flat button of an icon and a text side by side (the icon font cannot draw the text).
// `role` colours both; a disabled button shows them in the disabled colour.
QPushButton* iconTextButton(const QString& glyph, const QString& text, const char* buttonRole,
                            const char* role, QWidget* parent);
// The card that frames each section: full width, rounded, bordered in the light theme only,
// a soft shadow, and the title in bold above the child when one is given.
QWidget* sectionCard(QWidget* child, const QString& title = {}, QWidget* parent = nullptr);

}  // namespace OrderDetailsUi
