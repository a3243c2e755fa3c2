#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "features/profile/screens/profile_screen_deps.h"

class ControllerFollower;
class CustomAppBarWidget;
class QVBoxLayout;

// The company, store, device and account rows of the signed-in user. It edits nothing itself:
// each row switches a setting through its owner or opens the screen that edits it.
class DadosEmpresaScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DadosEmpresaScreen)

public:
    static constexpr int maxContentWidth = 1170;

    explicit DadosEmpresaScreen(ProfileScreenDeps owners, QWidget* parent = nullptr);
    ~DadosEmpresaScreen() override;

    // "Meus dados" for an employee, "Dados da empresa" otherwise.
    static QString tituloPara(const AuthController* auth);

    CustomAppBarWidget* appBar() const { return _appBar; }
    QStringList sectionTitles() const { return _sectionTitles; }
    QStringList rowTitles() const { return _rowTitles; }

private:
    void rebuild();
    void runAction(int action, bool switchOn);

    ProfileScreenDeps _owners;
    ControllerFollower* _follower = nullptr;
    CustomAppBarWidget* _appBar = nullptr;
    QWidget* _content = nullptr;
    QVBoxLayout* _contentLayout = nullptr;
    QStringList _sectionTitles;
    QStringList _rowTitles;
};
