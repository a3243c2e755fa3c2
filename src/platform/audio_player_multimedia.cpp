#include "platform/audio_player_multimedia.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace {

class MultimediaAudioPlayer final : public AudioPlayer {
public:
    explicit MultimediaAudioPlayer(QString soundFolder) : _soundFolder(std::move(soundFolder)) {}
    ~MultimediaAudioPlayer() override { stop(); }

    void play(const QString& assetName) override {
        // Without a sound output there is nothing to play on, and the media backends do not all
        // survive being asked to (a PC without a sound card, a headset not plugged in yet).
        if (!_player) {
            if (QMediaDevices::defaultAudioOutput().isNull()) return;
            _output = std::make_unique<QAudioOutput>();
            _player = std::make_unique<QMediaPlayer>();
            _player->setAudioOutput(_output.get());
        }
        const QUrl source = QUrl::fromLocalFile(QDir(_soundFolder).filePath(assetName));
        if (_player->source() != source) _player->setSource(source);
        _player->setPosition(0);
        _player->play();
    }
    void stop() override {
        if (_player) _player->stop();
    }

private:
    QString _soundFolder;
    std::unique_ptr<QAudioOutput> _output;
    std::unique_ptr<QMediaPlayer> _player;
};

}  // namespace

MultimediaAudioPlayerFactory::MultimediaAudioPlayerFactory(QString soundFolder)
    : _soundFolder(std::move(soundFolder)) {}

std::unique_ptr<AudioPlayer> MultimediaAudioPlayerFactory::create() {
    return std::make_unique<MultimediaAudioPlayer>(_soundFolder);
}

// The one symbol the program looks up when it loads this module (see AudioPlayerLoader).
extern "C" Q_DECL_EXPORT AudioPlayerFactory* quellixCreateAudioPlayerFactory(
    const QString* soundFolder) {
    return new MultimediaAudioPlayerFactory(*soundFolder);
}
