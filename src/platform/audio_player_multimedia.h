#pragma once

#include "platform/audio_player.h"

// The sound output of Windows and Linux desktops through Qt Multimedia; the sounds are the assets
// beside the program ("assets/" + their name).
class MultimediaAudioPlayerFactory final : public AudioPlayerFactory {
public:
    std::unique_ptr<AudioPlayer> create() override;
};
