/*
 * Puts off loading the sound module until a sound is first played. The loader and its players
 * share one Module, which resolves the entry point and keeps the factory it returns. A player's
 * first play() gets its real player from that factory, and later calls are forwarded to it.
 */
#include "platform/audio_player_loader.h"

#include "platform/module_library.h"
#include "util/app_assets.h"
#include "util/app_logger.h"

// Shared by the loader and its players: a player may outlive the loader that made it.
struct AudioPlayerLoader::Module {
    QString folder;
    // Set before the attempt, so a failure is final: later calls return null without resolving or
    // logging again.
    bool tried = false;
    std::unique_ptr<AudioPlayerFactory> factory;

    AudioPlayerFactory* load() {
        if (tried) return factory.get();
        tried = true;
        QString error;
        using Create = AudioPlayerFactory* (*)(const QString*);
        // The cast is unchecked: Create must match the signature of the module's exported
        // function.
        const auto make = reinterpret_cast<Create>(ModuleLibrary::resolve(
            folder, AudioPlayerLoader::moduleName, AudioPlayerLoader::entryPoint, &error));
        if (!make) {
            AppLogger::instance().log(LogCategory::system,
                                      QStringLiteral("Som de alerta indisponível"), error,
                                      LogLevel::error);
            return nullptr;
        }
        const QString sounds = AppAssets::path(QStringLiteral("assets"));
        factory.reset(make(&sounds));
        return factory.get();
    }
};

namespace {

class DeferredAudioPlayer final : public AudioPlayer {
public:
    explicit DeferredAudioPlayer(std::shared_ptr<AudioPlayerLoader::Module> module)
        : _module(std::move(module)) {}
    DeferredAudioPlayer(const DeferredAudioPlayer&) = delete;
    DeferredAudioPlayer& operator=(const DeferredAudioPlayer&) = delete;
    ~DeferredAudioPlayer() override = default;

    void play(const QString& assetName) override {
        if (!_player) {
            if (AudioPlayerFactory* factory = _module->load()) _player = factory->create();
        }
        if (_player) _player->play(assetName);
    }
    void stop() override {
        // Stopping before the first play does not load the module.
        if (_player) _player->stop();
    }

private:
    // Declared before _player and so destroyed after it: the real player goes before its factory
    // can.
    std::shared_ptr<AudioPlayerLoader::Module> _module;
    std::unique_ptr<AudioPlayer> _player;
};

}  // namespace

AudioPlayerLoader::AudioPlayerLoader(QString folder) : _module(std::make_shared<Module>()) {
    _module->folder = std::move(folder);
}

AudioPlayerLoader::~AudioPlayerLoader() = default;

std::unique_ptr<AudioPlayer> AudioPlayerLoader::create() {
    return std::make_unique<DeferredAudioPlayer>(_module);
}

bool AudioPlayerLoader::isLoaded() const {
    // False before the first play, and also after a failed load.
    return _module->factory != nullptr;
}
