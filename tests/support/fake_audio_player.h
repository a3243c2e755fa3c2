#pragma once

#include <QString>
#include <QStringList>

#include <memory>

#include "platform/audio_player.h"

// Records what every player it made did, as "create 1", "play 1 notification.mp3", "stop 1" and
// "release 1", in order. The record outlives the factory, as players may.
class FakeAudioPlayerFactory final : public AudioPlayerFactory {
public:
    struct Record {
        QStringList events;
        int created = 0;
        int alive = 0;
    };

    std::unique_ptr<AudioPlayer> create() override {
        const int number = ++record->created;
        ++record->alive;
        record->events.append(QStringLiteral("create %1").arg(number));
        return std::make_unique<Player>(record, number);
    }

    // The sounds played, in order, whatever player played them.
    QStringList played() const {
        QStringList out;
        for (const QString& e : record->events)
            if (e.startsWith(QLatin1String("play "))) out.append(e.section(QLatin1Char(' '), 2));
        return out;
    }
    int playCount() const { return static_cast<int>(played().size()); }

    std::shared_ptr<Record> record = std::make_shared<Record>();

private:
    class Player final : public AudioPlayer {
    public:
        Player(std::shared_ptr<Record> record, int number)
            : _record(std::move(record)), _number(number) {}
        ~Player() override {
            --_record->alive;
            _record->events.append(QStringLiteral("release %1").arg(_number));
        }
        void play(const QString& assetName) override {
            _record->events.append(QStringLiteral("play %1 %2").arg(_number).arg(assetName));
        }
        void stop() override { _record->events.append(QStringLiteral("stop %1").arg(_number)); }

    private:
        std::shared_ptr<Record> _record;
        int _number;
    };
};
