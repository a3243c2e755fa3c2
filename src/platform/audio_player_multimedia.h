#pragma once

#include <QString>

#include "platform/audio_player.h"

// The sound output of Windows and Linux desktops through Qt Multimedia. It lives in a module of
// its own (quellix_multimedia), which AudioPlayerLoader loads at the first sound: the multimedia
// stack and the sound server's libraries are not needed to start.
class MultimediaAudioPlayerFactory final : public AudioPlayerFactory {
public:
    // The sounds are the files of that name in `soundFolder`.
    explicit MultimediaAudioPlayerFactory(QString soundFolder);

    std::unique_ptr<AudioPlayer> create() override;

private:
    QString _soundFolder;
};
