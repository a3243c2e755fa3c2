#pragma once

#include <QString>

#include <memory>

// One player of the alert sounds. Playing again restarts the sound from its start; destroying the
// player stops it and releases what it holds. Errors of playback are the player's own business:
// an alert never fails because a sound could not be played.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // Plays the sound asset of that name (for example "notification.mp3") from its start.
    virtual void play(const QString& assetName) = 0;
    virtual void stop() = 0;
};

// Makes players; the container's AudioPlayerFactory is the program's sound output.
class AudioPlayerFactory {
public:
    virtual ~AudioPlayerFactory() = default;
    virtual std::unique_ptr<AudioPlayer> create() = 0;
};
