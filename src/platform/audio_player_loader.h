#pragma once

#include <QString>

#include <memory>

#include "platform/audio_player.h"

// The alert sounds from the module that holds Qt Multimedia, loaded the first time a sound plays
// rather than at the start: most of a day no order rings, and the multimedia stack brings the
// sound server's libraries with it.
class AudioPlayerLoader final : public AudioPlayerFactory {
public:
    // The module's file name without "lib" and ".so" (as QLibrary takes it), beside the program.
    static constexpr const char* moduleName = "quellix_multimedia";
    static constexpr const char* entryPoint = "quellixCreateAudioPlayerFactory";

    // The folder the module is looked for in; the program's own folder when empty.
    explicit AudioPlayerLoader(QString folder = QString());
    ~AudioPlayerLoader() override;
    AudioPlayerLoader(const AudioPlayerLoader&) = delete;
    AudioPlayerLoader& operator=(const AudioPlayerLoader&) = delete;

    // A player that loads the module when it first plays. Without the module it stays silent:
    // an alert never fails for its sound (the reason is logged once).
    std::unique_ptr<AudioPlayer> create() override;
    // Whether the module is loaded now.
    bool isLoaded() const;

    struct Module;

private:
    std::shared_ptr<Module> _module;
};
