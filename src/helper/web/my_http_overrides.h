#pragma once

#include <QObject>

#include <functional>

class QNetworkAccessManager;

// Makes every HTTP client of the process. Clients verify server certificates as the platform does:
// a connection whose certificate fails verification fails. They follow a redirect only within the
// origin of the request (scheme, host and port); one to anywhere else fails the request.
class MyHttpOverrides final {
public:
    using Factory = std::function<QNetworkAccessManager*(QObject* parent)>;

    // Start-up installs the platform's default factory; tests may install their own.
    static void install(Factory factory = {});
    static bool isInstalled();
    static QNetworkAccessManager* createHttpClient(QObject* parent = nullptr);
};
