#pragma once

#include <memory>

#include "support/api_fixture.h"
#include "support/fake_audio_player.h"
#include "support/fake_code_signature.h"
#include "support/fake_connectivity.h"
#include "support/fake_device_info.h"
#include "support/fake_external_browser.h"
#include "support/fake_image_picker.h"
#include "support/fake_in_app_browser.h"
#include "support/fake_navigator.h"
#include "support/fake_process_launcher.h"
#include "support/fake_save_file_dialog.h"
#include "support/fake_date_picker.h"
#include "support/fake_time_picker.h"
#include "support/recording_snackbar_sink.h"
#include "support/test_waits.h"

// "The real wiring against the double": an empty container holding what the program's start
// holds before the features register (the settings store, the secret store with its one token
// store, the ApiClient against the double) with fakes in place of every platform layer and UI
// sink. A case then calls the real registration functions of the features it needs, in the
// program's order, and looks the objects up by type; Get::createStartObjects() makes what they
// mark for the start, as the program's wiring does. The container is reset at construction and
// at destruction.
class WiringFixture final {
public:
    explicit WiringFixture(ApiClientOptions options = ApiFixture::fastOptions());
    ~WiringFixture();
    WiringFixture(const WiringFixture&) = delete;
    WiringFixture& operator=(const WiringFixture&) = delete;

    bool ready() const { return _api->ready(); }
    // Nothing running nor queued in the client: a case waits for this before the wiring goes, so
    // no request's coroutine outlives the objects it resumes into.
    bool idle() { return client().requestsRunning() == 0 && client().requestsWaiting() == 0; }
    // For a case's end: releases the answers the double holds and waits until nothing is answered
    // by the double nor running or queued in the client, and no detached task runs. False when
    // that takes past the timeout.
    bool settle(int timeoutMs = TestWaits::limitMs);

    ApiFixture& api() { return *_api; }
    BackendDouble& backend() { return _api->backend(); }
    PreferencesStore& store() { return _api->store(); }
    FakeSecretStore& secrets() { return _api->secrets(); }
    ApiClient& client() { return _api->client(); }

    FakeNavigator& navigator() { return *_navigator; }
    RecordingSnackbarSink& snackbars() { return *_snackbars; }
    FakeConnectivity& connectivity() { return *_connectivity; }
    FakeCodeSignature& codeSignature() { return *_codeSignature; }
    FakeProcessLauncher& processLauncher() { return *_processLauncher; }
    FakeImagePicker& imagePicker() { return *_imagePicker; }
    FakeTimePicker& timePicker() { return *_timePicker; }
    FakeDatePicker& datePicker() { return *_datePicker; }
    FakeSaveFileDialog& saveFileDialog() { return *_saveFileDialog; }
    FakeInAppBrowserFactory& inAppBrowsers() { return *_inAppBrowsers; }
    FakeExternalBrowser& externalBrowser() { return *_externalBrowser; }
    FakeDeviceInfo& deviceInfo() { return *_deviceInfo; }
    FakeAudioPlayerFactory& audio() { return *_audio; }

    // A sign-in as a stored token and user type leave it (no user type stored when empty), before
    // the features are registered: the ApiClient is made anew and reads the token.
    void signIn(const QString& token, const QString& userType = QStringLiteral("vendor"));

private:
    void registerCore();

    std::unique_ptr<ApiFixture> _api;
    std::unique_ptr<FakeNavigator> _navigator;
    std::unique_ptr<RecordingSnackbarSink> _snackbars;
    std::shared_ptr<FakeConnectivity> _connectivity;
    std::shared_ptr<FakeCodeSignature> _codeSignature;
    std::shared_ptr<FakeProcessLauncher> _processLauncher;
    std::shared_ptr<FakeImagePicker> _imagePicker;
    std::shared_ptr<FakeTimePicker> _timePicker;
    std::shared_ptr<FakeDatePicker> _datePicker;
    std::shared_ptr<FakeSaveFileDialog> _saveFileDialog;
    std::shared_ptr<FakeInAppBrowserFactory> _inAppBrowsers;
    std::unique_ptr<FakeExternalBrowser> _externalBrowser;
    std::shared_ptr<FakeDeviceInfo> _deviceInfo;
    std::shared_ptr<FakeAudioPlayerFactory> _audio;
};
