#pragma once

#include <QImage>
#include <QWidget>

// A logo drawn on the accent colour in one colour, the text colour that reads on the accent (the
// theme hands it over as inkColor, as the palette's HighlightedText until then): the picture's
// coloured parts take that colour and its white parts are left open, so the accent shows through
// them as it does through a cut-out. The picture's own colours would vanish on an accent of the
// same hue.
class LogoOnAccentWidget final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor inkColor READ inkColor WRITE setInkColor)

public:
    LogoOnAccentWidget(const QImage& picture, int height, QWidget* parent = nullptr);

    QColor inkColor() const;
    void setInkColor(const QColor& color);

    QSize sizeHint() const override;
    // The picture as painted now, for tests and whoever must show the same.
    QImage tinted() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // How much of each pixel is ink (coloured) rather than white or transparent, as alpha.
    static QImage inkCoverage(const QImage& picture);

    QImage _coverage;
    int _height;
    QColor _ink;
};
