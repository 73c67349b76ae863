#include "platform/headless/game_time_audio.h"

#include <utility>

namespace vk {

GameTimeAudio::GameTimeAudio(const AssetCatalog& assets, std::unique_ptr<AudioDevice> device)
    : HeadlessAudio(assets), device_(std::move(device)) {}

int GameTimeAudio::createVoice() {
  const int voice = HeadlessAudio::createVoice();
  deviceVoices_.push_back(device_->createVoice());
  return voice;
}

void GameTimeAudio::start(int voice, ClipId clip, float volume, float pitch, bool loop) {
  HeadlessAudio::start(voice, clip, volume, pitch, loop);
  device_->start(deviceVoice(voice), clip, volume, pitch, loop);
}

void GameTimeAudio::stop(int voice) {
  HeadlessAudio::stop(voice);
  device_->stop(deviceVoice(voice));
}

void GameTimeAudio::setVolume(int voice, float volume) {
  HeadlessAudio::setVolume(voice, volume);
  device_->setVolume(deviceVoice(voice), volume);
}

void GameTimeAudio::setPitch(int voice, float pitch) {
  HeadlessAudio::setPitch(voice, pitch);
  device_->setPitch(deviceVoice(voice), pitch);
}

void GameTimeAudio::advance(float dt) {
  HeadlessAudio::advance(dt);
  device_->advance(dt);
}

void GameTimeAudio::pauseAll() {
  HeadlessAudio::pauseAll();
  device_->pauseAll();
}

void GameTimeAudio::resumeAll() {
  HeadlessAudio::resumeAll();
  device_->resumeAll();
}

}  // namespace vk
