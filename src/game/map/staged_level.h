#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "game/map/level.h"

namespace game {

// What sets one level scene apart: its extra parts by picture and its hide stages.
struct LevelDesign {
  struct PictureParts {
    int picture;
    std::vector<std::string_view> names;
  };
  std::vector<PictureParts> parts;
  // Each stage fades these out: element numbers ("49") and part names ("el43_02").
  std::vector<std::vector<std::string_view>> stages;
  // The last stage refreshes the scene from the stored statuses `animTime` after it began.
  bool refreshAfterLastStage = false;
  // Elements are taken by their place in `elements` rather than looked up by name.
  bool elementsByPosition = false;
  // The parts are shown before the hide animation and revealed with their picture.
  bool partsFollowReveal = true;
};

// A level scene driven by its design table: refresh, hide stages and part reveals.
class StagedLevel : public Level {
 public:
  explicit StagedLevel(const LevelDesign& design) : design_(design) {}

  // Scene data: the extra part objects by name.
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> parts;

  const LevelDesign& design() const { return design_; }
  // Every part name of the design, in table order.
  std::vector<std::string_view> PartNames() const;

  void HideAnim() override { HideStage(0); }
  void ChangeStateElements() override;
  void AfterShowElementsBeforeAnimationScroll() override;
  void AfterShowAnimElement(int numberPicture) override;

  void HideStage(std::size_t stage);

 protected:
  engine::GameObject* Part(std::string_view name) const;
  // An element number or a part name of a stage.
  engine::GameObject* StageObject(std::string_view item) const;

 private:
  const LevelDesign& design_;
};

}  // namespace game
