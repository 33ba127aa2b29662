/*
 * Cuts a sprite sheet of three poses by four directions into walk cycles and plays one on a
 * caller's image. Init stores the image and sprite, has CreateSpriteFrame cut all four directions,
 * and shows the first front frame; WalkAnimation then loops one stored cycle.
 */
#include "lib/role.h"

#include "engine/engine.h"
#include "engine/render/pictures.h"

namespace game {
namespace {

constexpr int kWalkAction = 1;

engine::Frame Cell(engine::Frame sheet, int column, Facing facing) {
  const float width = sheet.rect.width / 3;
  const float height = sheet.rect.height / 4;
  // On a 96 by 192 sheet a cell is 32 by 48, so column 2 facing kRight, row 2, starts at (64, 96)
  // from the sheet's own corner.
  sheet.rect = {sheet.rect.x + static_cast<float>(column) * width,
                sheet.rect.y + static_cast<float>(facing) * height, width, height};
  return sheet;
}

}  // namespace

std::vector<engine::Frame> WalkFrames(engine::Engine& engine, const std::string& sprite, Facing facing) {
  const engine::Frame sheet = engine.pictures().Get("role/" + sprite + ".png");
  return {Cell(sheet, 0, facing), Cell(sheet, 1, facing), Cell(sheet, 2, facing), Cell(sheet, 1, facing)};
}

void UiRole::Init(engine::Image& image, std::string sprite) {
  image_ = engine::Share(image);
  sprite_ = std::move(sprite);
  CreateSpriteFrame();
  image.SetFrame(frames_[static_cast<int>(Facing::kFront)].front());
  image.SetScale(2);
  image.SetVisible(true);
}

void UiRole::CreateSpriteFrame() {
  for (const Facing facing : {Facing::kFront, Facing::kLeft, Facing::kRight, Facing::kBack})
    frames_[static_cast<int>(facing)] = WalkFrames(image_->engine(), sprite_, facing);
}

void UiRole::WalkAnimation(Facing facing, double seconds_per_frame) {
  using namespace engine::action;
  image_->StopAction(kWalkAction);
  image_->RunAction(Forever(Animate(frames_[static_cast<int>(facing)], seconds_per_frame)), kWalkAction);
}

}  // namespace game
