#pragma once

#include <QList>
#include <QStringList>

#include <optional>

#include "features/crediario/domain/models/crediario_model.h"
#include "features/crediario/widgets/crediario_sheet.h"
#include "features/crediario/widgets/save_control.h"

class CrediarioController;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class SwitchButtonWidget;

// A stored customer's addresses, with a menu per address to make it the default, edit it or
// remove it, and "Novo" for another. It shows the controller's one address list, which it loads
// for its own customer when it opens; every change reloads it.
class ManageEnderecosBottomSheet final : public CrediarioSheet {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ManageEnderecosBottomSheet)

public:
    ManageEnderecosBottomSheet(CrediarioController& crediario, CrediarioCliente cliente,
                               QWidget* parent = nullptr);
    ~ManageEnderecosBottomSheet() override;

    // The values of the menu entries an address offers, in order.
    static QStringList menuValues(const CrediarioEndereco& endereco);
    // Runs a menu entry's action for the address.
    void choose(const CrediarioEndereco& endereco, const QString& value);

private:
    void rebuild();
    QWidget* buildTile(const CrediarioEndereco& endereco, QWidget* parent);
    void openForm(std::optional<CrediarioEndereco> endereco);

    CrediarioController& _crediario;
    CrediarioCliente _cliente;
    QVBoxLayout* _list = nullptr;
};

// Adds or edits one address: nickname, the address as one free text, landmarks and the default
// flag. It works on its own copy of the landmarks: nothing changes until the address is stored.
class EnderecoFormSheet final : public CrediarioSheet {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EnderecoFormSheet)

public:
    EnderecoFormSheet(CrediarioController& crediario, CrediarioCliente cliente,
                      std::optional<CrediarioEndereco> endereco, QWidget* parent = nullptr);
    ~EnderecoFormSheet() override;

    const QStringList& pontos() const { return _pontos; }
    bool isPadrao() const { return _isPadrao; }

private:
    void buildNickname(QVBoxLayout* column);
    void buildLandmarks(QVBoxLayout* column);
    void refreshChips();
    void refreshPontos();
    void addPonto();
    void save();

    CrediarioController& _crediario;
    CrediarioCliente _cliente;
    std::optional<CrediarioEndereco> _endereco;
    QLineEdit* _apelidoCtrl = nullptr;
    QLabel* _apelidoErro = nullptr;
    QPlainTextEdit* _enderecoCtrl = nullptr;
    QLabel* _enderecoErro = nullptr;
    QLineEdit* _pontoCtrl = nullptr;
    QStringList _pontos;
    bool _isPadrao = false;
    QList<QPushButton*> _chips;
    QVBoxLayout* _pontosColumn = nullptr;
    SaveControl _save;
};
