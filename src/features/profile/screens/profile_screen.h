#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "features/profile/screens/profile_screen_deps.h"

class AuthController;
class CustomAppBarWidget;
class ProfileController;
class QVBoxLayout;
class ServerConfig;

// The account hub: who is signed in (the owner's profile with its figures, or the employee's own
// stored data) and the two entries to the company data and the settings.
class ProfileScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProfileScreen)

public:
    static constexpr int maxContentWidth = 1170;

    // The hub's entries open the company data and the settings with the same dependencies.
    explicit ProfileScreen(ProfileScreenDeps deps, QWidget* parent = nullptr);
    ~ProfileScreen() override;

    CustomAppBarWidget* appBar() const { return _appBar; }
    // The full address of the round picture; empty when the person icon stands in.
    QString pictureAddress() const { return _pictureAddress; }
    bool showsProgress() const;

private:
    void rebuild();
    bool isEmployee() const;
    QWidget* buildOwner();
    QWidget* buildEmployee();
    QWidget* hubEntries(QWidget* parent);

    ProfileScreenDeps _deps;
    ProfileController& _profile;
    AuthController* _auth;
    ServerConfig* _config;
    CustomAppBarWidget* _appBar = nullptr;
    QVBoxLayout* _body = nullptr;
    QWidget* _shown = nullptr;
    QString _pictureAddress;
};

// The vendor image base address, "/" and the file name; empty without a base address or a name.
QString vendorImageAddress(const ServerConfig* config, const QString& fileName);
