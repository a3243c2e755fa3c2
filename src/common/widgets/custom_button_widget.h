#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QMargins>
#include <QString>

#include <functional>
#include <optional>

// The standard filled button. Without a press action it is disabled: the disabled colour, the
// ordinary arrow pointer, and presses do nothing. The caption stays on one line and shrinks to fit
// the button. Its theme colours come through the role "customButton"; a caller's own background
// colour (color) stands only while the button is enabled.
class CustomButtonWidget final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomButtonWidget)
    Q_PROPERTY(QColor primaryColor READ primaryColor WRITE setPrimaryColor)
    Q_PROPERTY(QColor disabledColor READ disabledColor WRITE setDisabledColor)
    Q_PROPERTY(QColor captionColor READ captionColor WRITE setCaptionColor)

public:
    struct Options {
        QMargins margin;
        // Minimum size; the default width takes whatever width the parent allows.
        int width = 1170;
        int height = 45;
        int fontSize = 16;
        QFont::Weight fontWeight = QFont::Bold;
        int radius = 5;
        // A glyph of the Material icon font, shown before the caption.
        QString icon;
        std::optional<QColor> color;
        // The caption in blue instead of the card colour.
        bool isViewReply = false;
    };

    static constexpr int iconPixelSize = 24;
    static constexpr int iconGap = 10;
    static inline const QColor viewReplyColor = QColor(0x21, 0x96, 0xF3);

    CustomButtonWidget(const QString& label, std::function<void()> onPressed,
                       QWidget* parent = nullptr);
    CustomButtonWidget(const QString& label, std::function<void()> onPressed, Options options,
                       QWidget* parent = nullptr);
    ~CustomButtonWidget() override;

    QString label() const { return text(); }
    void setLabel(const QString& label);
    // None disables the button.
    void setOnPressed(std::function<void()> onPressed);
    const Options& options() const { return _options; }
    void setOptions(Options options);

    // What the button is painted in now.
    QColor backgroundColor() const;
    QColor foregroundColor() const;
    // The caption's font after shrinking it to the space there is.
    QFont fittedFont() const;

    QColor primaryColor() const { return _primary; }
    void setPrimaryColor(const QColor& color);
    QColor disabledColor() const { return _disabled; }
    void setDisabledColor(const QColor& color);
    QColor captionColor() const { return _caption; }
    void setCaptionColor(const QColor& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QRect buttonRect() const;
    QFont captionFont() const;
    int contentWidth(const QFont& font) const;
    void applyEnabled();
    void syncPalette();

    std::function<void()> _onPressed;
    Options _options;
    QColor _primary;
    QColor _disabled;
    QColor _caption;
};
