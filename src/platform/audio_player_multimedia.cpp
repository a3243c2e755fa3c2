#include "platform/audio_player_multimedia.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

#include "util/app_assets.h"

namespace {

class MultimediaAudioPlayer final : public AudioPlayer {
public:
    MultimediaAudioPlayer() { _player.setAudioOutput(&_output); }
    ~MultimediaAudioPlayer() override { _player.stop(); }

    void play(const QString& assetName) override {
        const QUrl source =
            QUrl::fromLocalFile(AppAssets::path(QStringLiteral("assets/") + assetName));
        if (_player.source() != source) _player.setSource(source);
        _player.setPosition(0);
        _player.play();
    }
    void stop() override { _player.stop(); }

private:
    QAudioOutput _output;
    QMediaPlayer _player;
};

}  // namespace

std::unique_ptr<AudioPlayer> MultimediaAudioPlayerFactory::create() {
    return std::make_unique<MultimediaAudioPlayer>();
}
