#pragma once

#include <QLabel>
#include <QString>

// A name or title as long as the room it is given, cut with an ellipsis: a label that is told
// its text once and elides it at every width. Taps go through it to what holds it.
class ReportElidedLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportElidedLabel)

public:
    ReportElidedLabel(QString text, QWidget* parent = nullptr);
    ~ReportElidedLabel() override;

    const QString& fullText() const { return _full; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString _full;
};
