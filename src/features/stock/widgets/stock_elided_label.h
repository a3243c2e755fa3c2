#pragma once

#include <QLabel>
#include <QString>

// A name on at most a few lines at the label's width, the last cut with an ellipsis; the whole
// name is the tip.
class StockElidedLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StockElidedLabel)

public:
    StockElidedLabel(const QString& text, int maxLines, QWidget* parent = nullptr);
    ~StockElidedLabel() override;

    const QString& fullText() const { return _full; }
    void setFullText(const QString& text);
    // The lines shown at a width.
    QStringList linesAt(int width) const;

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fit();

    QString _full;
    int _maxLines;
};
