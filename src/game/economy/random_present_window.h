#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/image/texture.h"
#include "engine/ui/ui_event.h"

namespace engine {
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// TypePresentReward: what the random present gives, two bombs, two buckets or 30 gold.
enum class TypePresentReward { Bomb = 0, Bucket = 1, Gold = 2 };

// The gift window: every opening draws one of the three rewards, each with probability 1/3, and
// shows it; the player gets it by watching a rewarded video. Without a ready video the button
// just closes the window.
class RandomPresentWindow : public engine::Component {
 public:
  static constexpr float SLIDE_SECONDS = 0.3f;
  // The panel rests off screen to the right and slides to x = 0 to show.
  static constexpr float PARKED_X = 1200;
  static constexpr int REWARD_COUNT = 3;
  static constexpr int BOOSTERS = 2;
  static constexpr int GOLD = 30;

  // Scene data.
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> substrate;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> getPresentButton;
  engine::Ref<engine::Image> presentImage;
  engine::Sprite bombSprite, bucketSprite, goldSprite;
  engine::Ref<engine::Text> countRewardText;
  // Defaults to the AudioSource on the same object.
  engine::Ref<engine::AudioSource> soundSource;

  TypePresentReward typePresentReward = TypePresentReward::Bomb;

  RandomPresentWindow() { DisableUpdates(); }

  void OpenWindow();
  void HideWindow();
  void ClickGetPresent();
  bool isOpen() const { return isOpen_; }

  // "+2" for the boosters, "+30" for gold.
  static const char* Label(TypePresentReward reward);

 protected:
  void Start() override;

 private:
  void Pay();

  bool isOpen_ = false;
  // This window's callback on the rewarded video, replaced by a second tap so that one video
  // never pays twice.
  engine::UiEvent<>::Id rewardListener_ = 0;
};

}  // namespace game
