#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;

// A titled card that groups the fields of one topic of a form: an icon on a tinted tile, the title
// and an optional subtitle, an optional control at the right, and the body under them. The accent
// is the theme's unless the caller gives one.
class FormSectionWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormSectionWidget)
    Q_PROPERTY(QColor primaryColor READ primaryColor WRITE setPrimaryColor)
    Q_PROPERTY(QColor shadowColor READ shadowColor WRITE setShadowColor)

public:
    // icon: a glyph of the Material icon font. The section takes child and trailing over.
    FormSectionWidget(const QString& icon, const QString& title, QWidget* child,
                      const std::optional<QString>& subtitle = std::nullopt,
                      std::optional<QColor> accentColor = std::nullopt, QWidget* trailing = nullptr,
                      QWidget* parent = nullptr);
    ~FormSectionWidget() override;

    QColor accentColor() const;
    // A section whose state shows in its accent (on in the theme's, off in a muted one); none
    // goes back to the theme's.
    void setAccentColor(std::optional<QColor> color);
    QLabel* iconLabel() const { return _icon; }
    QLabel* subtitleLabel() const { return _subtitle; }
    QWidget* card() const { return _card; }

    QColor primaryColor() const { return _primary; }
    void setPrimaryColor(const QColor& color);
    QColor shadowColor() const { return _shadowColor; }
    void setShadowColor(const QColor& color);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> _accent;
    QWidget* _card = nullptr;
    QWidget* _tile = nullptr;
    QLabel* _icon = nullptr;
    QLabel* _subtitle = nullptr;
    QColor _primary;
    QColor _shadowColor;
};
