/*
 * Checks how controllers create the game master from a template, announce their scene to the job
 * worker and save the store at intervals. MasterTest steps its scene by hand and counts how often
 * the template runs; AddController passes that template to each controller. The live master and
 * worker are found through TryInstance, so the tests watch both the objects and that shared
 * lookup.
 */
#include "game/shell/base_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/store/prefs.h"
#include "game/core/platform.h"
#include "game/shell/game_master.h"
#include "game/shell/job_worker.h"
#include "support/temp_folder.h"

namespace game::shell_test {
namespace {

struct MasterTest : testing::Test {
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      scene.Step(1.0 / 60);
      scene.EndFrame();
    }
  }
  // The master object's template.
  std::function<engine::GameObject*(engine::Scene&)> masterTemplate = [this](engine::Scene& s) {
    ++mastersMade;
    engine::GameObject& o = s.CreateObject("GameMaster");
    o.AddComponent<GameMaster>();
    return &o;
  };
  // Fields are set before the controller's object is first active, as the scene builder does.
  BaseController& AddController(const std::string& name) {
    engine::GameObject& o = scene.CreateObject(name);
    // While the object is inactive the controller can be given its template and scene name;
    // activating it first would let it wake with both unset.
    o.SetActive(false);
    auto& controller = o.AddComponent<BaseController>();
    controller.gameMaster = masterTemplate;
    controller.sceneName = "Main";
    o.SetActive(true);
    return controller;
  }
  int mastersMade = 0;
  engine::Scene scene;
};

TEST_F(MasterTest, ASecondGameMasterRemovesItself) {
  engine::GameObject* first = masterTemplate(scene);
  engine::GameObject* second = masterTemplate(scene);
  // The Ref can be asked after the frame whether the object still lives, which the plain pointer
  // cannot.
  engine::Ref<engine::GameObject> secondRef(second);
  Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(GameMaster::TryInstance(), first->GetComponent<GameMaster>());
}

TEST_F(MasterTest, ControllersMakeTheMasterOnceAndRaiseEnterSceneAtStart) {
  auto& worker = scene.CreateObject("JobWorker").AddComponent<JobWorker>();
  std::vector<std::string> entered;
  worker.onEnterScene.push_back([&](const std::string& name) { entered.push_back(name); });
  ASSERT_EQ(JobWorker::TryInstance(), &worker);

  AddController("Controller");
  AddController("OtherController");
  EXPECT_EQ(mastersMade, 1);
  EXPECT_NE(GameMaster::TryInstance(), nullptr);
  EXPECT_TRUE(entered.empty());  // at start, not at creation
  Frames(1);
  EXPECT_EQ(entered, (std::vector<std::string>{"Main", "Main"}));
}

TEST_F(MasterTest, EnterSceneWithoutAJobWorkerIsQuiet) {
  // A worker is made and destroyed first, so the lookup has to cope with one that has gone, not
  // just with one that never was.
  scene.Destroy(scene.CreateObject("Gone").AddComponent<JobWorker>().gameObject());
  Frames(1);
  EXPECT_EQ(JobWorker::TryInstance(), nullptr);
  AddController("Controller");
  Frames(2);
  EXPECT_EQ(mastersMade, 1);
}

TEST_F(MasterTest, SavePrefsCommitsTheStoreEveryFiveSeconds) {
  scene.time().SetFixedStep(1.0 / 60);
  test_support::TempFolder folder;
  const std::string path = folder / "prefs.db";
  engine::Prefs* store = &scene.AddService<engine::Prefs>(engine::Prefs::Open(path));
  // Opens the file anew on each call, so a value set but not yet committed reads as 0.
  auto saved = [&] { return engine::Prefs::Open(path)->GetInt("k"); };

  auto& controller = AddController("Controller");
  controller.StartTask(controller.SavePrefs());
  store->SetInt("k", 1);
  // 299 frames of 1/60 s come to about 4.98 s, just short of the save; the next frame completes
  // the five seconds.
  Frames(299);
  EXPECT_EQ(saved(), 0);
  Frames(1);
  EXPECT_EQ(saved(), 1);
  store->SetInt("k", 2);
  Frames(300);
  EXPECT_EQ(saved(), 2);  // and again, for ever
}

}  // namespace
}  // namespace game::shell_test
