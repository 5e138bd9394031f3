/*
 * Checks the bucket, bomb and help controllers: their stored stocks, their button labels and the
 * rule that at most one booster is armed. A test seeds prefs if it needs other stocks than the
 * starting ones, calls Build and Frame, and then taps buttons or calls the paint methods directly.
 * A fill is a pair of calls: the Paint call spends the stock and the EndPaint call decides whether
 * the booster stays armed. Requests for offers are collected in opened, and stocks are also read
 * back from disk.
 */
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "game/economy/booster_fixture.h"

namespace game::economy_test {
namespace {

// Reads the store file as the next start of the game would.
int StoredOnDisk(const std::string& path, std::string_view key) {
  // Opens the file a second time beside the fixture's own store, so a value counts only if it has
  // already been written out.
  auto reopened = engine::Prefs::Open(path);
  // -1 marks a missing key, which keeps it apart from a stored stock of 0.
  return reopened->HasKey(key) ? reopened->GetInt(key) : -1;
}

float LabelScale(engine::Button* button) {
  return BoosterFixture::Label(button).transform().localScale().x;
}

}  // namespace

TEST_F(BoosterFixture, ANewPlayerGetsFiveBucketsFiveBombsSevenHelpsStoredAtOnce) {
  Build();
  Frame();
  EXPECT_EQ(bucket->counterBucket, 5);
  EXPECT_EQ(bomb->counterBomb, 5);
  EXPECT_EQ(help->freeHelps, 7);
  // All three starting stocks must be on disk after the first frame, before anything has been
  // spent.
  for (auto [key, count] : {std::pair{"Buckets", 5}, {"Bomb", 5}, {"CountFreeHelps", 7}})
    EXPECT_EQ(StoredOnDisk(StorePath(), key), count) << key;
  EXPECT_EQ(Label(bucketButton).text, "5");
  EXPECT_EQ(Label(helpButton).text, "7");
  EXPECT_FLOAT_EQ(LabelScale(bombButton), 1);
  EXPECT_EQ(Shown(bucketButton), normal.texture.get());
}

TEST_F(BoosterFixture, StoredStocksComeBackAndAnEmptyOneShowsALargePlus) {
  prefs->SetInt("Buckets", 2);
  // A stored 0 is not the same as a missing key: it must stay empty and not be refilled to the
  // starting 5.
  prefs->SetInt("Bomb", 0);
  prefs->SetInt("CountFreeHelps", 0);
  Build();
  Frame();
  EXPECT_EQ(Label(bucketButton).text, "2");
  EXPECT_FLOAT_EQ(LabelScale(bucketButton), 1);
  for (engine::Button* button : {bombButton, helpButton}) {
    EXPECT_EQ(Label(button).text, "+");
    EXPECT_EQ(Label(button).transform().localScale(), (engine::Vec3{2.5f, 2.5f, 2.5f}));
  }
}

TEST_F(BoosterFixture, ButtonTapsArmDisarmAndKeepAtMostOneBoosterArmed) {
  Build();
  Frame();
  struct Step {
    engine::Button* tap;
    bool bucketArmed, bombArmed;
  };
  // Each step starts from the state the one before it left, so the order of the rows is part of
  // the test.
  const Step steps[] = {
      {bucketButton, true, false},   // idle -> armed
      {bombButton, false, true},     // arming the bomb disarms the bucket
      {bucketButton, true, false},   // and back
      {bucketButton, false, false},  // a second tap disarms
      {bombButton, false, true},    {bombButton, false, false},
  };
  int i = 0;
  for (const Step& step : steps) {
    step.tap->onClick.Invoke();
    EXPECT_EQ(bucket->GetIsSelectedBucket(), step.bucketArmed) << "step " << i;
    EXPECT_EQ(bomb->GetIsSelectedBomb(), step.bombArmed) << "step " << i;
    EXPECT_EQ(Shown(bucketButton), (step.bucketArmed ? selected : normal).texture.get()) << "step " << i;
    EXPECT_EQ(Shown(bombButton), (step.bombArmed ? selected : normal).texture.get()) << "step " << i;
    ++i;
  }
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(bucket->counterBucket, 5);  // arming spends nothing
}

TEST_F(BoosterFixture, TheLastBucketTurnsToPlusDisarmsAtTheEndOfItsFillThenOpensTheOffers) {
  prefs->SetInt("Buckets", 1);
  Build();
  Frame();
  bucketButton->onClick.Invoke();
  // The stock is spent when the fill starts: 1 drops to 0 on the label and on disk, while the
  // bucket stays armed until the fill ends.
  bucket->PaintWithBucket();
  EXPECT_TRUE(bucket->GetIsPaintBucketNow());
  EXPECT_TRUE(bucket->GetIsSelectedBucket());
  EXPECT_EQ(Label(bucketButton).text, "+");
  EXPECT_FLOAT_EQ(LabelScale(bucketButton), 2.5f);
  EXPECT_EQ(StoredOnDisk(StorePath(), "Buckets"), 0);

  // With nothing left the end of the fill also disarms, which puts the normal picture back on the
  // button.
  bucket->EndPaintWithBucket();
  EXPECT_FALSE(bucket->GetIsPaintBucketNow());
  EXPECT_FALSE(bucket->GetIsSelectedBucket());
  EXPECT_EQ(Shown(bucketButton), normal.texture.get());

  // At stock 0 a tap opens the bucket offers instead of arming.
  bucketButton->onClick.Invoke();
  EXPECT_FALSE(bucket->GetIsSelectedBucket());
  EXPECT_EQ(opened, (std::vector<TypeBooster>{TypeBooster::Bucket}));

  // The bomb's empty stock opens the bomb offers the same way.
  prefs->SetInt("Bomb", 0);
  // The controller has already loaded its stock, so changing the stored value alone would not
  // empty it.
  bomb->counterBomb = 0;
  bombButton->onClick.Invoke();
  EXPECT_EQ(opened, (std::vector<TypeBooster>{TypeBooster::Bucket, TypeBooster::Bomb}));
}

TEST_F(BoosterFixture, WithStockLeftTheBoosterStaysArmedForTheNextTap) {
  Build();
  Frame();
  bombButton->onClick.Invoke();
  // With true the bomb is paid for, 5 to 4; what is left keeps it armed after the fill.
  bomb->PaintWithBomb(true);
  bomb->EndPaintWithBomb();
  EXPECT_TRUE(bomb->GetIsSelectedBomb());
  EXPECT_EQ(bomb->counterBomb, 4);
  EXPECT_EQ(Label(bombButton).text, "4");
  EXPECT_EQ(Shown(bombButton), selected.texture.get());
}

TEST_F(BoosterFixture, TheTestBombSpendsNoBomb) {
  Build();
  Frame();
  bombButton->onClick.Invoke();
  // With false the fill runs as usual, but neither the counter nor the stored stock changes.
  bomb->PaintWithBomb(false);
  EXPECT_TRUE(bomb->GetIsPaintBombNow());
  bomb->EndPaintWithBomb();
  EXPECT_EQ(bomb->counterBomb, 5);
  EXPECT_EQ(StoredOnDisk(StorePath(), "Bomb"), 5);
}

TEST_F(BoosterFixture, AGrantAddsStoresAndArmsAnIdleBoosterOrDisarmsAnArmedOne) {
  prefs->SetInt("Bomb", 0);
  Build();
  Frame();
  // 0 + 6 = 6, and the idle bomb becomes armed without a tap.
  bomb->GetRewardBomb(6);
  EXPECT_EQ(bomb->counterBomb, 6);
  EXPECT_TRUE(bomb->GetIsSelectedBomb());
  EXPECT_EQ(Label(bombButton).text, "6");
  EXPECT_EQ(StoredOnDisk(StorePath(), "Bomb"), 6);

  // The same grant on an armed bomb still adds, 6 + 6 = 12, but switches it off: a grant toggles
  // the way a tap does.
  bomb->GetRewardBomb(6);
  EXPECT_EQ(bomb->counterBomb, 12);
  EXPECT_FALSE(bomb->GetIsSelectedBomb());

  // A bucket grant arms the bucket and so disarms an armed bomb.
  bombButton->onClick.Invoke();
  // 5 + 2 = 7. The tap above armed the bomb, so this also shows that a grant keeps to the rule of
  // one armed booster.
  bucket->GetRewardBucket(2);
  EXPECT_EQ(bucket->counterBucket, 7);
  EXPECT_TRUE(bucket->GetIsSelectedBucket());
  EXPECT_FALSE(bomb->GetIsSelectedBomb());
  EXPECT_TRUE(opened.empty());
}

// Disarming halfway through a fill would leave the spent booster's tiles partly unpainted and let a
// second fill start beside the first, so button taps wait for the fill to end.
TEST_F(BoosterFixture, TapsOnEitherButtonDuringAFillChangeNothing) {
  Build();
  Frame();
  bucketButton->onClick.Invoke();
  bucket->PaintWithBucket();
  bucketButton->onClick.Invoke();
  bombButton->onClick.Invoke();
  EXPECT_TRUE(bucket->GetIsSelectedBucket());
  EXPECT_TRUE(bucket->GetIsPaintBucketNow());
  EXPECT_FALSE(bomb->GetIsSelectedBomb());
  // 4 buckets are left, so the bucket is still armed here; the bomb tap that follows works again
  // and disarms it.
  bucket->EndPaintWithBucket();
  bombButton->onClick.Invoke();
  EXPECT_TRUE(bomb->GetIsSelectedBomb());
  EXPECT_FALSE(bucket->GetIsSelectedBucket());
}

TEST_F(BoosterFixture, ShowAndHideSwitchTheButtonsAndCancelDisarms) {
  Build();
  Frame();
  bucket->HideBucketButton();
  bomb->HideBombButton();
  help->HideHelpButton();
  for (engine::Button* button : {bucketButton, bombButton, helpButton})
    EXPECT_FALSE(button->gameObject().activeSelf());
  bucket->ShowBucketButton();
  bomb->ShowBombButton();
  help->ShowHelpButton();
  for (engine::Button* button : {bucketButton, bombButton, helpButton})
    EXPECT_TRUE(button->gameObject().activeSelf());

  bucketButton->onClick.Invoke();
  bucket->PaintWithBucket();
  // Four buckets remain, so a normal end of the fill would keep the bucket armed. Cancelling stops
  // the fill and disarms regardless of stock.
  bucket->CancelPaint();
  EXPECT_FALSE(bucket->GetIsSelectedBucket());
  EXPECT_FALSE(bucket->GetIsPaintBucketNow());
  EXPECT_EQ(Shown(bucketButton), normal.texture.get());
}

// The scene builder may hand the buttons over before or after the controllers awoke; either way a
// tap acts once, and a new button takes the click from the old one.
TEST_F(BoosterFixture, ButtonsSetAfterAwakeBindOnceAndRebindingMovesTheClick) {
  engine::GameObject& holder = scene.CreateObject("Boosters");
  bucket = &holder.AddComponent<BucketController>();
  // The controller goes through a frame without any button, so SetButton has to bring the label
  // and click up to date by itself.
  Frame();
  bucketButton = &BoosterButton("BucketButton");
  bucket->SetButton(bucketButton, nullptr, normal, selected);
  // Setting the same button again must not add a second click handler: one tap would then arm and
  // disarm at once.
  bucket->SetButton(bucketButton, nullptr, normal, selected);
  EXPECT_EQ(Label(bucketButton).text, "5");
  bucketButton->onClick.Invoke();
  EXPECT_TRUE(bucket->GetIsSelectedBucket());

  engine::Button& other = BoosterButton("OtherBucketButton");
  bucket->SetButton(&other, nullptr, normal, selected);
  // The bucket is armed at this point, so if the old button were still bound this tap would disarm
  // it.
  bucketButton->onClick.Invoke();
  EXPECT_TRUE(bucket->GetIsSelectedBucket());
  other.onClick.Invoke();
  EXPECT_FALSE(bucket->GetIsSelectedBucket());
}

TEST_F(BoosterFixture, AddHelpStoresTheCounterAndShowsIt) {
  prefs->SetInt("CountFreeHelps", 0);
  Build();
  Frame();
  EXPECT_EQ(Label(helpButton).text, "+");
  // Leaving stock 0 swaps the plus for the number, 0 + 3 = 3, and with it the label's resting
  // scale from 2.5 to 1.
  help->AddHelp(3);
  EXPECT_EQ(help->freeHelps, 3);
  EXPECT_EQ(Label(helpButton).text, "3");
  // The grant is seen: the count swells, then settles back.
  EXPECT_GT(LabelScale(helpButton), 1.2f);
  // 30 frames let the swelling finish, so the scale can be compared with its resting value of 1.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FLOAT_EQ(LabelScale(helpButton), 1);
  EXPECT_EQ(StoredOnDisk(StorePath(), "CountFreeHelps"), 3);
}

}  // namespace game::economy_test
