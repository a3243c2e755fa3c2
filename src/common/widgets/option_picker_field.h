#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class QLabel;

// A form row that shows what is chosen among a list of options, as up to three chips and a "+N"
// chip, and opens a searchable dialog in which one option or several are picked. It keeps no
// choice of its own: it asks isSelected and reports each tap to onToggle, and its caller rebuilds
// it (refresh) after a change.
class OptionPickerField final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionPickerField)

public:
    struct Options {
        QString title;
        QString hint;
        int itemCount = 0;
        std::function<QString(int)> labelOf;
        std::function<bool(int)> isSelected;
        // The option tapped and the chosen state asked for it.
        std::function<void(int, bool)> onToggle;
        bool multiple = false;
        QString emptyText;
        // A glyph of the Material icon font.
        QString icon;
    };

    explicit OptionPickerField(Options options, QWidget* parent = nullptr);
    ~OptionPickerField() override;

    const Options& options() const { return _options; }
    void setOptions(Options options);
    // Reads the choice again from isSelected.
    void refresh();

    // Opens the dialog; ends when it is closed.
    QCoro::Task<> abrir();

    // The chips shown now ("Pão", "+2"); empty while the hint shows.
    QStringList chipTexts() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Options _options;
    QWidget* _content = nullptr;
    bool _dialogOpen = false;
};
