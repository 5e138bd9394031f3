/*
 * Drives the four settings toggles of a small scene and checks what each one stores, which art it
 * shows and what it changes in the music, sound and effects objects. The fixture adds those
 * objects first; a test then seeds the store if it needs to, and BuildPanel adds the toggles and
 * steps a frame. Clicks go through each button's event, and the results are read from the store,
 * the image and the audio objects. Seeding must come before BuildPanel, because the toggles start
 * from the stored values.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/audio_fixture.h"
#include "game/shell/button_effects_toggle.h"
#include "game/shell/button_music_toggle.h"
#include "game/shell/button_sound_toggle.h"
#include "game/shell/button_vibration_toggle.h"
#include "game/shell/effects_controller.h"
#include "support/scene_lookup.h"

namespace game::audio_test {
namespace {

// The settings panel: the four toggles with their on and off art, next to the game's music,
// sound and effects objects.
struct TogglesTest : AudioFixture {
  TogglesTest() {
    onArt = Art(1);
    offArt = Art(2);
    AddMusic();
    AddSound();
    effects = &scene.CreateObject("Effects").AddComponent<EffectsController>();
    effects->particleSprite = Art(4);
  }

  static engine::Sprite Art(int width) {
    engine::Sprite sprite;
    sprite.texture = std::make_shared<engine::Texture>(width, 1);
    sprite.rect = {0, 0, static_cast<float>(width), 1};
    return sprite;
  }

  template <class T>
  T& Toggle(const std::string& name) {
    // Click reaches the toggle through its button and ShowsOn reads the Image on the same object,
    // so both components have to be here beside the toggle.
    engine::GameObject& o = scene.CreateObject(name);
    o.AddComponent<engine::RectTransform>();
    o.AddComponent<engine::Image>();
    o.AddComponent<engine::Button>();
    auto& toggle = o.AddComponent<T>();
    toggle.on = onArt;
    toggle.off = offArt;
    return toggle;
  }

  struct Panel {
    ButtonMusicToggle* music;
    ButtonSoundToggle* sound;
    ButtonVibrationToggle* vibration;
    ButtonEffectsToggle* effects;
  };
  Panel BuildPanel() {
    // The pointers refer to components that live in the scene, so a Panel owns nothing and must
    // not outlive the fixture.
    Panel panel{&Toggle<ButtonMusicToggle>("MusicToggle"), &Toggle<ButtonSoundToggle>("SoundToggle"),
                &Toggle<ButtonVibrationToggle>("VibrationToggle"),
                &Toggle<ButtonEffectsToggle>("EffectsToggle")};
    Frame();
    return panel;
  }

  static void Click(TButton& toggle) { toggle.button->onClick.Invoke(); }
  // Compares texture pointers, not pixels. It works because every toggle gets a copy of the one
  // onArt made in the constructor; a second Art(1) would hold another texture and not match.
  bool ShowsOn(TButton& toggle) const {
    return test_support::ComponentOf<engine::Image>(toggle.gameObject()).sprite.texture == onArt.texture;
  }

  engine::Sprite onArt, offArt;
  EffectsController* effects = nullptr;
};

}  // namespace

TEST_F(TogglesTest, ANewPlayerHasMusicOffSoundOnVibrationOffAndEffectsOn) {
  Panel panel = BuildPanel();
  struct Case {
    TButton* toggle;
    bool on;
  };
  // Only the first element names Case: that fixes the list's type, and the others can then be bare
  // braces.
  for (auto [toggle, on] :
       {Case{panel.music, false}, {panel.sound, true}, {panel.vibration, false}, {panel.effects, true}}) {
    EXPECT_EQ(toggle->IsOn(), on) << toggle->gameObject().name();
    EXPECT_EQ(ShowsOn(*toggle), on) << toggle->gameObject().name();
  }
  // The toggle agrees with what a painted tile shows.
  EXPECT_TRUE(effects->effectsIsOn);
  EXPECT_NE(effects->ShowPaintedEffect({0, 0}, engine::Color::White()), nullptr);
}

TEST_F(TogglesTest, EachClickFlipsStoresAndSavesTheSettingAndRedraws) {
  Panel panel = BuildPanel();
  struct Case {
    TButton* toggle;
    const char* key;
    int afterFirstClick;
  };
  // The first value is the opposite of the new player's default. Music starts off, so its first
  // click stores 1 and its second stores 1 - 1 = 0; sound starts on and goes 0, then 1.
  for (auto [toggle, key, first] : {Case{panel.music, "music_enabled", 1},
                                    {panel.sound, "sound_enabled", 0},
                                    {panel.vibration, "vibration_enabled", 1},
                                    {panel.effects, "EffectsKey", 0}}) {
    Click(*toggle);
    // No frame is stepped between the click and these checks, so the click itself has to save and
    // redraw.
    EXPECT_EQ(StoredOnDisk(key), first) << key;
    EXPECT_EQ(ShowsOn(*toggle), first == 1) << key;
    Click(*toggle);
    EXPECT_EQ(StoredOnDisk(key), 1 - first) << key;
    EXPECT_EQ(ShowsOn(*toggle), first == 0) << key;
  }
}

TEST_F(TogglesTest, TogglesStartFromTheStoredSettings) {
  // Each stored value is the opposite of that setting's default, so a toggle that ignored the
  // store would fail here.
  prefs->SetInt("music_enabled", 1);
  prefs->SetInt("sound_enabled", 0);
  prefs->SetInt("vibration_enabled", 1);
  prefs->SetInt("EffectsKey", 0);
  Panel panel = BuildPanel();
  EXPECT_TRUE(panel.music->IsOn());
  EXPECT_FALSE(panel.sound->IsOn());
  EXPECT_TRUE(panel.vibration->IsOn());
  EXPECT_FALSE(panel.effects->IsOn());
}

TEST_F(TogglesTest, TheMusicToggleStartsAndStopsTheTrackAtOnce) {
  Panel panel = BuildPanel();
  // Asked for while music is off, the track stays silent. The click below starts it with no second
  // Play call, so the request has to be remembered.
  music->Play(Music::Type::MainMusic1);
  Wait(0.6);
  EXPECT_FALSE(music->audioSource->isPlaying());
  Click(*panel.music);
  Wait(0.6);
  EXPECT_TRUE(music->audioSource->isPlaying());
  Click(*panel.music);
  // Unlike the start, which is given 0.6 seconds, the stop is checked with no wait.
  EXPECT_FALSE(music->audioSource->isPlaying());
}

// The click is played before the setting changes: switching sound off is still heard, and
// switching it back on is not.
TEST_F(TogglesTest, TheSoundToggleClicksWithTheOldSettingThenMutes) {
  Panel panel = BuildPanel();
  Click(*panel.sound);
  // Fatal on failure, because the next line dereferences the last recorded play.
  ASSERT_EQ(Plays("button_click"), 1);
  EXPECT_FALSE(audio->LastPlay("button_click")->muted);
  EXPECT_TRUE(sound->audioSource->mute());
  // A play requested after the switch is still recorded, but as muted.
  sound->PlayButton(Sound::Button::Default);
  EXPECT_TRUE(audio->LastPlay("button_click")->muted);
  Click(*panel.sound);
  EXPECT_TRUE(audio->LastPlay("button_click")->muted);
  EXPECT_FALSE(sound->audioSource->mute());
}

TEST_F(TogglesTest, TheEffectsToggleSwitchesThePaintBurstsOffAndOn) {
  Panel panel = BuildPanel();
  Click(*panel.effects);
  EXPECT_FALSE(effects->effectsIsOn);
  // While effects are off a null result is the expected answer, so callers of ShowPaintedEffect
  // have to allow for it.
  EXPECT_EQ(effects->ShowPaintedEffect({0, 0}, engine::Color::White()), nullptr);
  Click(*panel.effects);
  EXPECT_TRUE(effects->effectsIsOn);
  EXPECT_NE(effects->ShowPaintedEffect({0, 0}, engine::Color::White()), nullptr);
}

}  // namespace game::audio_test
