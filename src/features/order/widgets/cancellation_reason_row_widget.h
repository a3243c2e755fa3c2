#pragma once

#include <QString>
#include <QWidget>

#include <functional>

// One reason of a cancellation dialog: a radio mark and the reason's text, at most three lines.
// A tap chooses it; the dialog decides what is checked.
class CancellationReasonRowWidget final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CancellationReasonRowWidget)

public:
    static constexpr int maxLines = 3;

    CancellationReasonRowWidget(QString text, bool checked, std::function<void()> onTap,
                                QWidget* parent = nullptr);
    ~CancellationReasonRowWidget() override;

    const QString& text() const { return _text; }
    bool isChecked() const { return _checked; }
    void setChecked(bool checked);
    // The lines as drawn at the current width; the last one ends in an ellipsis when cut.
    QStringList shownLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStringList linesFor(int width) const;
    int textWidth(int width) const;

    QString _text;
    bool _checked;
    std::function<void()> _onTap;
};
