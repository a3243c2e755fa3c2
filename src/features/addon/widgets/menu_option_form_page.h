#pragma once

#include <QString>
#include <QWidget>

class QStackedLayout;
class QVBoxLayout;

// The page of a menu option's form (an add-on group, a flavour group, a multi-flavour product):
// a progress indicator while the lists the form chooses from load, then the form's column in a
// scrolling area.
class MenuOptionFormPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuOptionFormPage)

public:
    // progressName: the object name of the progress indicator.
    explicit MenuOptionFormPage(const QString& progressName, QWidget* parent = nullptr);
    ~MenuOptionFormPage() override;

    QVBoxLayout* column() const { return _column; }
    void showForm();

private:
    QStackedLayout* _faces = nullptr;
    QVBoxLayout* _column = nullptr;
};
