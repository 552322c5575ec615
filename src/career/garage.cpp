#include "career/garage.h"

#include "controller/kelm.h"
#include "engine/engine.h"
#include "engine/math/random.h"
#include "engine/render/light.h"
#include "engine/scene/object.h"

namespace game {

namespace {

constexpr std::array kCategoriesMovedOut = {0, 1, 4};  // the category buttons that slide back on leaving
constexpr float kCategoryHomeX = -0.2f;                // of the screen width
constexpr float kDoorOpenHeight = 0.19f;
constexpr float kDaylight = 2;  // main light intensity outside the garage

void Hide(const Handle<Object>& object) {
  if (object) object->SetActive(false);
}

}  // namespace

void Garage::SetCarouselSizes(Vec2 screen) {
  CAROUSEL_SIZE = screen.x / 800 * 1.65f;
  CAROUSEL_OUT = screen.y / 600 * -80;
  CAROUSEL_RATE = screen.y / 600 * 18;
  CAROUSEL_X_MOVEMENT = screen.x / 800 * 20;
}

void Garage::SetCarouselCentre(Vec2 screen) {
  CAROUSEL_CENTER = screen.x * 0.42f;
  CAROUSEL_IN = screen.y * 0.4f;
}

void Garage::Enter() {
  auto_pull_in = true;
  auto_pull_in_first = true;
  shop_lights_on = false;
  SwitchLightsOff();
  ShowRepairOffer();
  Hide(ui.ui_buy_part_go);
  Hide(ui.ui_garage_setup_go);
  Hide(ui.ui_garage_setup_b_go);
}

void Garage::SwitchLightsOff() {
  Random& random = kelm_.GetEngine().random;
  for (int k = 0; k < 3; ++k) {
    shop_light_on[k] = false;
    if (ui.shop_light[k]) ui.shop_light[k]->enabled = false;
    shop_light_flicker[k] = random.Int(1, 4);
    shop_light_flicker_timer[k] = static_cast<float>(random.Int(0, 50)) / 100 + 0.5f;
  }
}

void Garage::ShowRepairOffer() {
  // The offer needs the farm truck's damage and value; until the truck is built it stays hidden.
  Hide(ui.ui_garage_repair_go);
}

void Garage::Exit() {
  Destroy(part_carousel_go);
  Hide(ui.ui_buy_part_go);
  Hide(ui.ui_garage_setup_go);
  const float home_x = kCategoryHomeX * kelm_.GetEngine().screen.x;
  for (const int k : kCategoriesMovedOut) {
    const Handle<Object>& button = ui.ui_garage_button_go[k];
    if (!button) continue;
    const Vec3 at = button->Position();
    button->SetPosition({home_x, at.y, at.z});
    button->SetActive(true);
  }
  if (ui.shop_door_go) {
    const Vec3 door = ui.shop_door_go->Position();
    ui.shop_door_go->SetPosition({door.x, kDoorOpenHeight, door.z});
  }
  shop_menu_slide_dir = 1;
  if (kelm_.light) kelm_.light->intensity = kDaylight;
}

void Garage::UpdateGarage() {}

void Garage::Step_Shop() {}

void Garage::garageselect() {}

void Garage::partbuyselect() {}

void Garage::garagerepairselect() {}

void Garage::repairselect() {}

void Garage::weightremoverearselect() {}

void Garage::weightaddrearselect() {}

void Garage::weightremovefrontselect() {}

void Garage::weightaddfrontselect() {}

void Garage::setuppanelcloseselect() {}

void Garage::rearsuspensionvaluechanged() {}

void Garage::frontsuspensionvaluechanged() {}

}  // namespace game
