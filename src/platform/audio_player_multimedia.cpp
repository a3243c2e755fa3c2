#include "platform/audio_player_multimedia.h"

#include <QAudioOutput>
#include <QDir>
#include <QMediaPlayer>
#include <QUrl>

namespace {

class MultimediaAudioPlayer final : public AudioPlayer {
public:
    explicit MultimediaAudioPlayer(QString soundFolder) : _soundFolder(std::move(soundFolder)) {
        _player.setAudioOutput(&_output);
    }
    ~MultimediaAudioPlayer() override { _player.stop(); }

    void play(const QString& assetName) override {
        const QUrl source = QUrl::fromLocalFile(QDir(_soundFolder).filePath(assetName));
        if (_player.source() != source) _player.setSource(source);
        _player.setPosition(0);
        _player.play();
    }
    void stop() override { _player.stop(); }

private:
    QString _soundFolder;
    QAudioOutput _output;
    QMediaPlayer _player;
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
