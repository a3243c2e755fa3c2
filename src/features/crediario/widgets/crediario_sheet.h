#pragma once

#include <QWidget>

class QVBoxLayout;

// A bottom sheet of the credit screens: the sheet's own widget holds the panel with rounded top
// corners, its grip and a scrolling column, which content() answers. The sheet asks for the
// height of its content.
class CrediarioSheet : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CrediarioSheet)

public:
    // tall: the sheet takes what height the window allows, for content that grows while it is open.
    CrediarioSheet(const char* objectName, int padding, QWidget* parent = nullptr,
                   bool tall = false);
    ~CrediarioSheet() override;

    QSize sizeHint() const override;

protected:
    QVBoxLayout* content() const { return _content; }

private:
    QWidget* _body = nullptr;
    QVBoxLayout* _content = nullptr;
    bool _tall = false;
};
