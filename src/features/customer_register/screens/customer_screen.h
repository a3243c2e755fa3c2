#pragma once

#include <QWidget>

#include "features/crediario/domain/models/crediario_model.h"

class CrediarioController;
class EntityGridView;
class ListGridToggle;
class QAction;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The customer register as a list or a grid of cards, searched as it is typed, with the ways
// into adding, editing and deleting a customer. The register and its first page are the credit
// controller's; a load that a newer one overtook never reaches the list, so fast typing shows
// only the page of the text in the box.
class CustomerScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerScreen)

public:
    explicit CustomerScreen(CrediarioController& crediario, QWidget* parent = nullptr);
    ~CustomerScreen() override;

    bool isGrid() const { return _isGrid; }
    void setGrid(bool isGrid);
    QLineEdit* searchField() const { return _search; }
    QAction* clearAction() const { return _clear; }
    QPushButton* addButton() const { return _add; }
    // The cards shown now; null while the spinner or the empty text stands.
    EntityGridView* cards() const { return _cards; }
    // How many times the body was built, for the tests that count the work a keystroke makes.
    int rebuilds() const { return _rebuilds; }

    static void openForm(const std::optional<CrediarioCliente>& cliente);
    void confirmDelete(qint64 id);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void search(const QString& text);

    CrediarioController& _crediario;
    bool _isGrid = false;
    int _rebuilds = 0;
    ListGridToggle* _toggle = nullptr;
    QLineEdit* _search = nullptr;
    QAction* _clear = nullptr;
    QVBoxLayout* _body = nullptr;
    QWidget* _content = nullptr;
    EntityGridView* _cards = nullptr;
    QPushButton* _add = nullptr;
};
