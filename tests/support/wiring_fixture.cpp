/*
 * Empties the global container, builds one ApiFixture and a set of fakes, and registers them
 * through registerCore(). The container shares the platform fakes by shared_ptr, but the stores
 * and the client still belong to ApiFixture and go in as non-owning pointers. That split is why
 * the order matters when the fixture goes and when signIn() makes a new client.
 */
#include "support/wiring_fixture.h"

#include "api/auth_token_store.h"
#include "helper/get_di.h"
#include "util/app_constants.h"

namespace {

// The container keeps what it is given for its own life; the fixture keeps them for the case's.
template <class T>
std::shared_ptr<T> unowned(T& object) {
    // An aliasing pointer with an empty owner has no control block, so dropping its last copy
    // deletes nothing. The object must outlive its use through the container.
    return std::shared_ptr<T>(std::shared_ptr<T>(), &object);
}

}  // namespace

WiringFixture::WiringFixture(ApiClientOptions options)
    : _connectivity(std::make_shared<FakeConnectivity>()),
      _codeSignature(std::make_shared<FakeCodeSignature>()),
      _processLauncher(std::make_shared<FakeProcessLauncher>()),
      _imagePicker(std::make_shared<FakeImagePicker>()),
      _timePicker(std::make_shared<FakeTimePicker>()),
      _datePicker(std::make_shared<FakeDatePicker>()),
      _saveFileDialog(std::make_shared<FakeSaveFileDialog>()),
      _inAppBrowsers(std::make_shared<FakeInAppBrowserFactory>()),
      _deviceInfo(std::make_shared<FakeDeviceInfo>()),
      _audio(std::make_shared<FakeAudioPlayerFactory>()) {
    Get::reset();
    _api = std::make_unique<ApiFixture>(std::move(options));
    _navigator = std::make_unique<FakeNavigator>();
    _snackbars = std::make_unique<RecordingSnackbarSink>();
    _externalBrowser = std::make_unique<FakeExternalBrowser>();
    registerCore();
}

WiringFixture::~WiringFixture() {
    // The body runs before the members are destroyed, so the container lets go while _api still
    // owns what the pointers refer to.
    Get::reset();
}

void WiringFixture::registerCore() {
    Get::put<PreferencesStore>(unowned(_api->store()));
    Get::put<SecretStore>(unowned<SecretStore>(_api->secrets()));
    Get::putNew<AuthTokenStore>(&_api->secrets());
    Get::put<Connectivity>(_connectivity);
    Get::put<CodeSignature>(_codeSignature);
    Get::put<ProcessLauncher>(_processLauncher);
    Get::put<ImagePicker>(_imagePicker);
    Get::put<TimePicker>(_timePicker);
    Get::put<DatePicker>(_datePicker);
    Get::put<SaveFileDialog>(_saveFileDialog);
    Get::put<InAppBrowserFactory>(_inAppBrowsers);
    Get::put<DeviceInfo>(_deviceInfo);
    Get::put<AudioPlayerFactory>(_audio);
    Get::put<ApiClient>(unowned(_api->client()));
}

void WiringFixture::signIn(const QString& token, const QString& userType) {
    _api->storeToken(token);
    if (!userType.isEmpty()) _api->store().setString(AppConstants::userTypeKey, userType);
    // Registered again because the pointer put in earlier refers to the client from before the
    // restart.
    Get::put<ApiClient>(unowned(_api->restartClient()));
}

bool WiringFixture::settle(int timeoutMs) {
    return _api->settle(timeoutMs);
}
