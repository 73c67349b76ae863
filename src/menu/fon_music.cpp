/*
 * Starts or stops the track only when musicOn and onMusic disagree, so play() is not repeated each
 * frame.
 */
#include "menu/fon_music.h"

#include "platform/game_object.h"

namespace vk::game {

void FonMusic::perFrame(Context&) {
  SoundSource& music = *object().sound();
  if (s_.BasicModule.musicOn == 1 && !onMusic) {
    music.play();
    onMusic = true;
  }
  if (s_.BasicModule.musicOn != 1 && onMusic) {
    music.stop();
    onMusic = false;
  }
}

}  // namespace vk::game
