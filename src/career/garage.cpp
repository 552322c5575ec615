#include "career/garage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "career/farm.h"
#include "catalogs/plib.h"
#include "controller/kelm.h"
#include "controller/screen_refs.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"
#include "events/hud.h"
#include "truck/truck_keys.h"
#include "truck/vehicle.h"

namespace game {

namespace {

constexpr std::array kCategoriesMovedOut = {0, 1, 4};  // the category buttons in use, put back on leaving
constexpr float kCategoryHomeX = -0.2f;                // of the screen width
constexpr float kDaylight = 2;                         // main light intensity outside the garage

// The door, in units of height.
constexpr float kDoorClosed = 0.19f;
constexpr float kDoorOpen = 3.5f;
constexpr float kDoorRate = 0.04f;  // a step

// The drive-in runs towards smaller x; these are the chassis x at which it changes.
constexpr float kDriveInStop = -22;
constexpr float kDoorCloseFrom = -16, kDoorCloseTo = -14;
constexpr float kTurnInFrom = -22, kTurnInTo = -17;
constexpr float kDriveInGas = 0.55f;
constexpr float kDriveInGasDir = 0.25f;
// The lane's little S past the door, as a share of full lock: the trucks turn on their sprung wheels far tighter
// than a nudge, and at full lock they would circle the shed instead of pulling up in it.
constexpr float kDriveInSteer = 0.15f;

// The light flicker, seconds.
constexpr float kLightOnFor = 0.1f;  // and up to 0.19 s more
constexpr int kLightOnSpread = 20;
constexpr float kLightOffFor = 0.3f;  // and up to 0.29 s more
constexpr int kLightOffSpread = 30;
constexpr float kLightBuzzVolume = 1;

// The slides, pixels or canvas units a step.
constexpr float kSlideRate = 12;
constexpr float kMenuInAt = 0.15f;  // of the screen width
constexpr float kSlideOutAt = -0.2f;
constexpr float kSetupInAt = 300;

// The carousel, as shares of the screen.
constexpr float kPartSpacing = 0.25f;      // of the width, between part images
constexpr float kPartHeight = 0.033f;      // of the height, above the carousel
constexpr float kPartShrinkSpan = 0.185f;  // of the width: the scale falls by 1 over this distance from the centre
constexpr float kTouchLow = 0.15f, kTouchHigh = 0.5f;      // of the height
constexpr float kTouchLeft = 0.15f, kTouchRight = 0.625f;  // of the width, either side of the centre
// The centred part's picture is this share of the screen's height, whatever the carousel's scale (which follows the
// width). The pictures hang from the carousel's line, below the truck's wheels.
constexpr float kCentredPartShare = 0.24f;

// The bought part's flight.
constexpr float kFlyShrink = 0.96f;    // a step
constexpr float kFlyDrift = 0.003f;    // of the width a step
constexpr float kFlyTop = 0.85f;       // of the height
constexpr float kFlyLandBelow = 0.8f;  // scale
constexpr float kFlyLandDrop = 0.1f;   // units that the truck settles under a fitted part
constexpr Color kPartFitted = kGreen;
constexpr int kPaySteps = 20;  // a charge is taken in about this many steps

// The repair.
constexpr float kRepairShare = 0.025f;  // of the truck's value, per unit of damage

constexpr float kSpringScale = 100000;  // a slider's value to a spring offset

void SetX(Object& object, float x) {
  const Vec3 at = object.Position();
  object.SetPosition({x, at.y, at.z});
}

void SetAnchoredX(const Handle<Object>& object, float x) {
  if (!object) return;
  if (const Handle<Rect> rect = object->Get<Rect>()) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

std::string Dollars(int amount) {
  return "$" + std::to_string(amount);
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

Handle<vehicle> Garage::FarmTruck() const {
  return kelm_.main_tractor;
}

// ---- Entering and leaving ----

void Garage::garageselect() {
  // The truck comes back standing in the garage zone, which must not send it here again before it has left.
  kelm_.farm->NavLightDisable(KelmIds::COLLIDER_GARAGE);
  part_carousel_loaded = false;
  shop_menu_slide_pos_left = -144;
  shop_setup_slide_pos_left = -144;
  shop_setup_slide_pos_right = 154;
  kelm_.ChangeState(kelm::STATE_SHOP);
  const std::array<void (Garage::*)(), kCategoryButtons> handlers = {&Garage::forceselect, &Garage::flowselect,
                                                                     &Garage::boltselect,  &Garage::tireselect,
                                                                     &Garage::setupselect, &Garage::engineselect};
  for (int k = 0; k < kCategoryButtons; ++k) {
    const Handle<Button>& button = ui.ui_garage_button[k];
    if (!button) continue;
    button->on_click.Clear();
    button->on_click.Add([this, handler = handlers[k]] { (this->*handler)(); });
  }
}

void Garage::Enter() {
  if (const Handle<vehicle> truck = FarmTruck()) truck->onDirt = false;
  auto_pull_in = true;
  auto_pull_in_first = true;
  shop_lights_on = false;
  SwitchLightsOff();
  ShowRepairPanel();
  Show(ui.ui_buy_part_go, false);
  Show(ui.ui_garage_setup_go, false);
  Show(ui.ui_garage_setup_b_go, false);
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

void Garage::ShowRepairPanel() {
  const Handle<vehicle> truck = FarmTruck();
  const bool damaged = truck && truck->damage > 0;
  Show(ui.ui_garage_repair_go, damaged);
  if (!damaged) return;
  SetText(ui.ui_garage_repair_cost_t, Dollars(static_cast<int>(truck->value * kRepairShare * truck->damage)));
  if (ui.ui_garage_repair_damage_bg_go) ui.ui_garage_repair_damage_bg_go->SetLocalScale({truck->damage, 1, 1});
}

void Garage::Exit() {
  ResetCarousel();
  Show(ui.ui_buy_part_go, false);
  Show(ui.ui_garage_setup_go, false);
  const float home_x = kCategoryHomeX * kelm_.GetEngine().screen.x;
  for (const int k : kCategoriesMovedOut) {
    const Handle<Object>& button = ui.ui_garage_button_go[k];
    if (!button) continue;
    SetX(*button, home_x);
    button->SetActive(true);
  }
  if (ui.shop_door_go) {
    const Vec3 door = ui.shop_door_go->Position();
    ui.shop_door_go->SetPosition({door.x, kDoorClosed, door.z});
  }
  garage_door_dir = 0;
  shop_menu_slide = false;
  shop_menu_slide_dir = 1;
  shop_setup_slide = false;
  if (kelm_.light) kelm_.light->intensity = kDaylight;
}

// Nothing of a carousel, a drag, a snap or a flight outlives a visit.
void Garage::ResetCarousel() {
  Destroy(part_carousel_go);
  part_carousel_go = nullptr;
  parts_go.clear();
  parts_ri.clear();
  part_carousel_loaded = false;
  part_carousel_out = false;
  carousel_category = -1;
  carousel_part = 0;
  touched_carousel = false;
  carousel_moved = false;
  carousel_movement = 0;
  carousel_snap_to_part = false;
  carousel_snap_to_part_set = false;
  move_bought_part = false;
  move_bought_part_up = true;
  shown_part_.reset();
  if (ui.ui_garage_buy) ui.ui_garage_buy->interactable = true;
}

// ---- The garage step ----

void Garage::Step_Shop() {
  StepBoughtPart();
  if (!shop_lights_on) StepLights();
  if (auto_pull_in) StepDriveIn();
  StepDoor();
  if (const Handle<vehicle> truck = FarmTruck(); truck && truck->truck) kelm_.Owner().LookAt(truck->truck->Position());
  if (shop_menu_slide) {
    SlideGarageLabels();
  } else if (shop_setup_slide) {
    SlideGarageSetup();
  }
  // The camera's shake joins here with the camera's own code.
}

void Garage::StepLights() {
  Engine& engine = kelm_.GetEngine();
  shop_lights_on = true;
  for (int k = 0; k < 3; ++k) {
    float& timer = shop_light_flicker_timer[k];
    timer -= kStepTime;
    if (!shop_light_on[k]) {
      shop_lights_on = false;
      if (timer > 0) continue;
      if (const Handle<AudioSource> audio = kelm_.crowd.audio) {
        audio->volume = kLightBuzzVolume;
        audio->PlayOneShot(light_buzz);
      }
      shop_light_on[k] = true;
      if (ui.shop_light[k]) ui.shop_light[k]->enabled = true;
      timer = kLightOnFor + static_cast<float>(engine.random.Int(0, kLightOnSpread)) / 100;
      --shop_light_flicker[k];
    } else if (timer > 0) {
      shop_lights_on = false;
    } else if (shop_light_flicker[k] >= 0) {
      shop_lights_on = false;
      shop_light_on[k] = false;
      if (ui.shop_light[k]) ui.shop_light[k]->enabled = false;
      timer = kLightOffFor + static_cast<float>(engine.random.Int(0, kLightOffSpread)) / 100;
    }
  }
}

void Garage::StepDriveIn() {
  const Handle<vehicle> truck = FarmTruck();
  if (!truck || !truck->chassis) return;
  vehicle& v = *truck;
  const float x = v.chassis->Position().x;
  if (x > kDriveInStop) {
    if (auto_pull_in_first) {
      auto_pull_in_first = false;
      garage_door_dir = 1;
      kelm_.controls.GasDown(truck);
    }
    v.do_brake = false;
    v.gear = 1;
    v.clutch = 1;
    v.switch_gas_dir = kDriveInGasDir;
    v.gas = kDriveInGas;
  } else {
    auto_pull_in = false;
    kelm_.controls.GasUp(truck);
    v.switch_steer = false;
    v.switch_steer_dir = 0;
    v.steer = 0;
    v.shutoff_timer = -1;  // the engine stops at its next step
    shop_menu_slide = true;
  }
  if (x > kDoorCloseFrom && x < kDoorCloseTo) {
    garage_door_dir = -1;
    v.switch_steer = true;
    v.switch_steer_dir = kDriveInSteer;
  }
  if (x > kTurnInFrom && x < kTurnInTo) {
    v.switch_steer = true;
    v.switch_steer_dir = -kDriveInSteer;
  }
}

void Garage::StepDoor() {
  if (!ui.shop_door_go) return;
  Object& door = *ui.shop_door_go;
  if (garage_door_dir == -1) {
    door.Translate({0, -kDoorRate, 0});
    if (door.Position().y < kDoorClosed) garage_door_dir = 0;
  } else if (garage_door_dir == 1) {
    door.Translate({0, kDoorRate, 0});
    if (door.Position().y > kDoorOpen) garage_door_dir = 2;
  }
}

void Garage::SlideGarageLabels() {
  const float width = kelm_.GetEngine().screen.x;
  if (shop_menu_slide_dir == 1) {
    shop_menu_slide_pos_left += kSlideRate;
    if (shop_menu_slide_pos_left >= kMenuInAt * width) {
      shop_menu_slide = false;
      shop_menu_slide_dir = 0;
      return;
    }
  } else {
    shop_menu_slide_pos_left -= kSlideRate;
    if (shop_menu_slide_pos_left <= kSlideOutAt * width) {
      shop_menu_slide = false;
      shop_menu_slide_dir = 1;
      return;
    }
  }
  for (const Handle<Object>& button : ui.ui_garage_button_go) {
    if (button) SetX(*button, shop_menu_slide_pos_left);
  }
}

void Garage::SlideGarageSetup() {
  if (shop_setup_slide_dir == 1) {
    shop_setup_slide_pos_left += kSlideRate;
    shop_setup_slide_pos_right -= kSlideRate;
    if (shop_setup_slide_pos_left >= kSetupInAt) {
      shop_setup_slide = false;
      shop_setup_slide_dir = 0;
      Show(ui.ui_garage_setup_b_go, true);
      return;
    }
  } else {
    shop_setup_slide_pos_left -= kSlideRate;
    shop_setup_slide_pos_right += kSlideRate;
    if (shop_setup_slide_pos_left <= kSlideOutAt * kelm_.GetEngine().screen.x) {
      shop_setup_slide = false;
      shop_setup_slide_dir = 1;
      shop_menu_slide_dir = 1;
      shop_menu_slide = true;
      Show(ui.ui_garage_setup_go, false);
      return;
    }
  }
  SetAnchoredX(ui.ui_garage_setup_left_go, shop_setup_slide_pos_left);
  SetAnchoredX(ui.ui_garage_setup_right_go, shop_setup_slide_pos_right);
}

// ---- The carousel ----

void Garage::LoadCarousel(int c) {
  carousel_part = 0;
  carousel_category = c;
  if (part_carousel_out) return;  // the carousel on its way out builds this one when it has gone
  if (part_carousel_loaded) {
    SetInfoShown(true);
    part_carousel_loaded = false;
    part_carousel_out = true;
    return;
  }
  BuildCarousel();
}

void Garage::BuildCarousel() {
  Engine& engine = kelm_.GetEngine();
  const Handle<Object> root = kelm_.ui.ui_go[kelm::STATE_SHOP];
  if (!root) return;
  part_carousel_loaded = true;
  carousel_movement = 0;  // a fresh carousel counts from its first part
  Destroy(part_carousel_go);
  parts_go.clear();
  parts_ri.clear();
  part_carousel_go = root->CreateChild("part_carousel");
  part_carousel_go->SetAsFirstChild();
  part_carousel_go->SetPosition({0, 0, 0});
  const Vec2 screen = engine.screen;
  const float side = kCentredPartShare * kCanvasHeight / std::max(CAROUSEL_SIZE, 1.0f);
  for (int k = 0; k < static_cast<int>(PLib::parts_string[carousel_category].size()); ++k) {
    const std::string name{PLib::parts_string[carousel_category][k]};
    Handle<Object> image = part_carousel_go->CreateChild(name);
    image->Add<Rect>(Layout{.size = Vec2{side}, .pivot = anchor::kTop});
    image->SetPosition({CAROUSEL_CENTER + kPartSpacing * screen.x * static_cast<float>(k), kPartHeight * screen.y, 0});
    image->SetLocalScale({0, 0, 1});
    const Handle<Picture> picture = image->Add<Picture>(engine.resources.textures.Load("Textures/parts/" + name));
    picture->keeps_aspect = true;
    parts_go.push_back(image);
    parts_ri.push_back(picture);
  }
  CarouselPartSize();
}

void Garage::CarouselPartSize() {
  const float span = kPartShrinkSpan * kelm_.GetEngine().screen.x;
  for (const Handle<Object>& image : parts_go) {
    if (!image) continue;
    localscaler = CAROUSEL_SIZE - std::abs(image->Position().x - CAROUSEL_CENTER) / span;
    if (localscaler > 0) image->SetLocalScale({localscaler, localscaler, 1});
  }
}

void Garage::UpdateGarage() {
  const Vec2 screen = kelm_.GetEngine().screen;
  const bool takes_touches = part_carousel_loaded && !part_carousel_out && !move_bought_part;
  for (const Touch& touch : kelm_.GetEngine().input.Touches()) {
    if (!takes_touches) break;
    const Vec2 at = touch.position;
    if (touch.phase == TouchPhase::kBegan) {
      const bool in_height = at.y > kTouchLow * screen.y && at.y < kTouchHigh * screen.y;
      const bool in_width =
          at.x > CAROUSEL_CENTER - kTouchLeft * screen.x && at.x < CAROUSEL_CENTER + kTouchRight * screen.x;
      if (!in_height || !in_width) continue;
      SetInfoShown(true);
      touched_carousel = true;
      tch_last = at;
    } else if (touch.phase == TouchPhase::kMoved && touched_carousel) {
      if (at.x != tch_last.x) {
        carousel_moved = true;
        carousel_movement = at.x - tch_last.x;
      }
      tch_last = at;
    } else if (touch.IsOver() && touched_carousel) {
      touched_carousel = false;
      carousel_snap_to_part = true;
      carousel_snap_to_part_set = false;
    }
  }
  UpdateCarousel();
}

void Garage::UpdateCarousel() {
  if (!part_carousel_go) return;
  Object& carousel = *part_carousel_go;
  const Vec3 at = carousel.Position();
  if (part_carousel_loaded && at.y < CAROUSEL_IN) {
    carousel.SetPosition({at.x, at.y + CAROUSEL_RATE, at.z});
    if (carousel.Position().y >= CAROUSEL_IN) {
      carousel_part = 0;
      SetGaragePartInfo(carousel_category, 0);
    }
  } else if (part_carousel_out) {
    carousel.SetPosition({at.x, at.y - CAROUSEL_RATE, at.z});
    if (carousel.Position().y <= CAROUSEL_OUT) {
      part_carousel_out = false;
      Destroy(part_carousel_go);
      part_carousel_go = nullptr;
      parts_go.clear();
      parts_ri.clear();
      if (carousel_category < 0) {
        SetInfoShown(false);
      } else {
        BuildCarousel();
      }
    }
    return;
  }
  if (touched_carousel && carousel_moved) {
    SetInfoShown(false);
    carousel_moved = false;
    carousel.Translate({carousel_movement, 0, 0});
    CarouselPartSize();
  } else if (carousel_snap_to_part) {
    SnapCarousel();
    CarouselPartSize();
  }
}

void Garage::SnapCarousel() {
  if (!carousel_snap_to_part_set) ChooseSnapTarget();
  if (!carousel_snap_to_part) return;
  const Handle<Object>& target = parts_go[carousel_snap_to_part_closest];
  if (!target) {
    carousel_snap_to_part = false;
    return;
  }
  part_carousel_go->Translate({CAROUSEL_X_MOVEMENT * static_cast<float>(carousel_snap_to_part_dir), 0, 0});
  const float x = target->Position().x;
  const bool arrived = carousel_snap_to_part_dir < 0 ? x < CAROUSEL_CENTER : x > CAROUSEL_CENTER;
  if (!arrived) return;
  carousel_snap_to_part = false;
  SetGaragePartInfo(carousel_category, carousel_part);
}

void Garage::ChooseSnapTarget() {
  const int last = static_cast<int>(parts_go.size()) - 1;
  int target = carousel_part;
  if (carousel_movement < 0 && target < last) ++target;
  if (carousel_movement > 0 && target > 0) --target;
  carousel_snap_to_part_closest = target;
  carousel_snap_to_part_set = true;
  carousel_part = target;
  const float x = parts_go[target] ? parts_go[target]->Position().x : CAROUSEL_CENTER;
  if (x > CAROUSEL_CENTER) {
    carousel_snap_to_part_dir = -1;
  } else if (x < CAROUSEL_CENTER) {
    carousel_snap_to_part_dir = 1;
  } else {
    carousel_snap_to_part = false;
    SetGaragePartInfo(carousel_category, carousel_part);
  }
}

// Showing the info panel by any other road than a part's info leaves the buy button without a part to buy.
void Garage::SetInfoShown(bool shown) {
  Show(ui.ui_buy_part_go, shown);
  if (!shown) shown_part_.reset();
}

void Garage::SetGaragePartInfo(int cc, int cp) {
  if (cc < 0 || cp < 0 || cp >= kPartsPerCategory) return;
  const Prefs& prefs = kelm_.GetEngine().prefs;
  const bool bought = truck_keys::ReadPartBought(prefs, kelm_.c, kelm_.i, cc, cp);
  Show(ui.ui_garage_buy_go, !bought);
  Show(ui.ui_part_loaded_b_go, bought);
  const int price = PLib::parts_cost[cc][cp];
  if (!bought && ui.ui_garage_buy) ui.ui_garage_buy->interactable = kelm_.money >= price;
  Show(ui.ui_buy_part_go, true);
  SetText(ui.ui_garage_name_text, std::string{PLib::parts_name[cc][cp]});
  SetText(ui.ui_garage_desc_text, std::string{PLib::parts_desc[cc][cp]});
  SetText(ui.ui_garage_cost_text, Dollars(price));
  shown_part_ = ShownPart{cc, cp};
}

// ---- Buying a part ----

void Garage::partbuyselect() {
  // Only the part that the panel names, once the carousel is at rest on it, and only with the money for it.
  if (!shown_part_ || move_bought_part || touched_carousel || carousel_snap_to_part) return;
  if (!part_carousel_loaded || part_carousel_out) return;
  const auto [category, part] = *shown_part_;
  if (category != carousel_category || part != carousel_part) return;
  if (truck_keys::ReadPartBought(kelm_.GetEngine().prefs, kelm_.c, kelm_.i, category, part)) return;
  if (kelm_.money < PLib::parts_cost[category][part]) return;
  PartBuy(category, part);
}

void Garage::PartBuy(int cc, int cp) {
  if (ui.ui_garage_buy) ui.ui_garage_buy->interactable = false;
  const int price = PLib::parts_cost[cc][cp];
  kelm_.wallet.QueuePayOut(price, price / kPaySteps, Wallet::Pending::kAdd);
  kelm_.GetEngine().prefs.Set(truck_keys::PartBought(kelm_.c, kelm_.i, cc, cp), 1);
  flying_part_ = {cc, cp};
  const Handle<Object> image = cp < static_cast<int>(parts_go.size()) ? parts_go[cp] : nullptr;
  move_bought_part = true;
  if (!image) return;
  move_bought_part_scale = image->LocalScale();
  move_bought_part_home = image->Position();
}

void Garage::StepBoughtPart() {
  if (!move_bought_part) return;
  const int part = flying_part_.part;
  const Handle<Object> image = part < static_cast<int>(parts_go.size()) ? parts_go[part] : nullptr;
  if (!image) {
    move_bought_part = false;
    return;
  }
  const Vec2 screen = kelm_.GetEngine().screen;
  image->SetLocalScale(image->LocalScale() * Vec3{kFlyShrink, kFlyShrink, 1});
  Vec3 at = image->Position();
  at.x += kFlyDrift * screen.x;
  if (move_bought_part_up) {
    at.y += move_bought_part_up_rate;
    if (at.y >= kFlyTop * screen.y) move_bought_part_up = false;
  } else {
    at.y -= move_bought_part_up_rate;
  }
  if (image->LocalScale().x < kFlyLandBelow) {
    LandBoughtPart(*image);
    at = move_bought_part_home;
  }
  image->SetPosition(at);
}

void Garage::LandBoughtPart(Object& image) {
  if (const Handle<vehicle> truck = FarmTruck(); truck && truck->chassis)
    truck->chassis->Translate({0, -kFlyLandDrop, 0});
  if (const Handle<AudioSource> audio = kelm_.crowd.audio) {
    audio->volume = Wallet::audio_vol;
    audio->PlayOneShot(partbuy_audio);
  }
  if (ui.ui_garage_buy) ui.ui_garage_buy->interactable = true;
  move_bought_part = false;
  move_bought_part_up = true;
  image.SetLocalScale(move_bought_part_scale);
  const auto [category, part] = flying_part_;
  if (const Handle<Picture>& light = ui.ui_garage_ppi[category][part]) light->color = kPartFitted;
  Show(ui.ui_buy_part_go, true);
  Show(ui.ui_part_loaded_b_go, true);
  Show(ui.ui_garage_buy_go, false);
}

// ---- The setup panel ----

void Garage::ShowSetup() {
  Show(ui.ui_garage_setup_go, true);
  shop_menu_slide_dir = 0;
  shop_menu_slide = true;
  shop_setup_slide_dir = 1;
  shop_setup_slide = true;
  if (part_carousel_loaded) {
    part_carousel_loaded = false;
    part_carousel_out = true;
    carousel_category = -1;
  } else if (part_carousel_out) {
    carousel_category = -1;  // the carousel on its way out is not followed by another
  }
  const Prefs& prefs = kelm_.GetEngine().prefs;
  ShowBallast(kRearBallast, truck_keys::ReadBallastBought(prefs, kelm_.c, kelm_.i, kRearBallast));
  ShowBallast(kFrontBallast, truck_keys::ReadBallastBought(prefs, kelm_.c, kelm_.i, kFrontBallast));
  if (ui.front_suspension) {
    ui.front_suspension->SetValue(truck_keys::ReadJointSpring(prefs, kelm_.c, kelm_.i, 0) / kSpringScale);
  }
  if (ui.rear_suspension) {
    ui.rear_suspension->SetValue(truck_keys::ReadJointSpring(prefs, kelm_.c, kelm_.i, 1) / kSpringScale);
  }
}

void Garage::setuppanelcloseselect() {
  Show(ui.ui_garage_setup_b_go, false);
  shop_setup_slide_dir = 0;
  shop_setup_slide = true;
}

void Garage::ShowBallast(int slot, int amount) {
  SetText(slot == kFrontBallast ? ui.weight_front_t : ui.weight_rear_t, std::to_string(amount));
}

// An add charges the new stored total and stores five steps, while the live truck gains one step of mass: the
// stored amount goes onto the weight's base mass at the next build.
void Garage::AddBallast(int slot) {
  Prefs& prefs = kelm_.GetEngine().prefs;
  const int n = truck_keys::ReadBallastBought(prefs, kelm_.c, kelm_.i, slot) + 5 * weight_increment;
  prefs.Set(truck_keys::BallastBought(kelm_.c, kelm_.i, slot), n);
  Wallet& wallet = kelm_.wallet;
  wallet.QueuePayOut(n, 0, Wallet::Pending::kAdd);
  wallet.rm_money_rate = wallet.rm_money_amt / kPaySteps;
  if (const Handle<vehicle> truck = FarmTruck(); truck && truck->weight_rb[slot]) {
    truck->weight_rb[slot]->SetMass(truck->weight_rb[slot]->Mass() + weight_increment);
  }
  ShowBallast(slot, n);
}

void Garage::RemoveBallast(int slot) {
  Prefs& prefs = kelm_.GetEngine().prefs;
  const int stored = truck_keys::ReadBallastBought(prefs, kelm_.c, kelm_.i, slot);
  if (stored <= 0) return;
  const int n = stored - weight_increment;
  prefs.Set(truck_keys::BallastBought(kelm_.c, kelm_.i, slot), n);
  if (const Handle<vehicle> truck = FarmTruck(); truck && truck->weight_rb[slot]) {
    truck->weight_rb[slot]->SetMass(truck->weight_rb[slot]->Mass() - weight_increment);
  }
  ShowBallast(slot, n);
}

void Garage::frontsuspensionvaluechanged() {
  const Handle<vehicle> truck = FarmTruck();
  if (truck && ui.front_suspension) truck->AdjustJointSpring(truck->FRONT, ui.front_suspension->Value() * kSpringScale);
}

void Garage::rearsuspensionvaluechanged() {
  const Handle<vehicle> truck = FarmTruck();
  if (truck && ui.rear_suspension) truck->AdjustJointSpring(truck->REAR, ui.rear_suspension->Value() * kSpringScale);
}

// ---- Repairs ----

void Garage::garagerepairselect() {
  const Handle<vehicle> truck = FarmTruck();
  if (!truck) return;
  const float price = truck->value * kRepairShare * truck->damage;
  const int whole = static_cast<int>(price);
  if (kelm_.money < whole) return;
  Show(ui.ui_garage_repair_go, false);
  kelm_.wallet.QueuePayOut(whole, static_cast<int>(price / kPaySteps), Wallet::Pending::kReplace);
  truck->damage = 0;
  kelm_.GetEngine().prefs.Set(truck_keys::Damage(kelm_.c, kelm_.i), 0.0f);
  WithdrawRepairOffer();
}

// A sound truck, or another one, owes nothing for the old wreck.
void Garage::WithdrawRepairOffer() {
  EndRepairOffer();
  kelm_.SetRepair(0, 0, false);
}

// Every way out of an offer lets the event's results go on.
void Garage::EndRepairOffer() {
  show_repair = false;
  kelm_.hud->show_repair = false;
}

void Garage::SetRepairOffer(int repair, int sell, bool show) {
  if (show) {
    show_repair = true;
    repair_cost = repair;
    sell_cost = sell;
  }
  for (const Handle<Label>& caption : ui.ui_damage_salvage_t) SetText(caption, kSalvageCaption);
  for (const Handle<Object>& price : ui.ui_damage_sell_cost_go) Show(price, false);
  // Trucks of the first class can't be given up for another.
  for (const Handle<Button>& button : ui.ui_damage_salvage_b) {
    if (button) button->Owner().SetActive(show && kelm_.c != 0);
  }
}

void Garage::StopWreckEffects() {
  for (const Handle<Object>& effect : {kelm_.effects.explosion_ps, kelm_.effects.burn_ps}) {
    if (!effect) continue;
    if (const Handle<ParticleSystem> particles = effect->GetInHierarchy<ParticleSystem>()) particles->Stop();
  }
}

void Garage::repairselect() {
  kelm_.wallet.QueuePayOut(repair_cost, repair_cost / kPaySteps, Wallet::Pending::kReplace);
  EndRepairOffer();
  StopWreckEffects();
  kelm_.GetEngine().prefs.Set(truck_keys::Damage(kelm_.c, kelm_.i), 0.0f);
  if (const Handle<vehicle> farm_truck = FarmTruck()) {
    farm_truck->damage = 0;
    kelm_.main_location = kelm::MAIN_SAVED;
    kelm_.main_tractor_pos = farm_truck->chassis->Position();
    kelm_.main_tractor_rot = farm_truck->chassis->EulerAngles();
    kelm_.DestroyVehicle(kelm_.main_tractor_go, kelm_.main_tractor);
    kelm_.farm->CreateMainVehicle(kelm_.c, kelm_.i, false);
  } else if (const Handle<vehicle> event_truck = kelm_.tractor[kelm_.me]) {
    event_truck->damage = 0;
  }
  kelm_.SetRepair(0, 0, false);
}

// The wreck is given up: nothing is paid for it, and an event left this way is not scored, so the calendar offers
// the race again.
void Garage::salvageselect() {
  kelm_.SetRepair(0, 0, false);
  EndRepairOffer();
  StopWreckEffects();
  // The wreck goes, on the farm or at the event; the farm builds its truck afresh when the player comes back.
  if (kelm_.main_tractor_go || kelm_.main_tractor) kelm_.DestroyVehicle(kelm_.main_tractor_go, kelm_.main_tractor);
  kelm_.main_tractor_go = nullptr;
  kelm_.main_tractor = nullptr;
  for (size_t slot = 0; slot < kelm_.tractor.size(); ++slot) {
    if (kelm_.tractor_go[slot] || kelm_.tractor[slot]) {
      kelm_.DestroyVehicle(kelm_.tractor_go[slot], kelm_.tractor[slot]);
    }
    kelm_.tractor_go[slot] = nullptr;
    kelm_.tractor[slot] = nullptr;
  }
  kelm_.ChangeState(kelm::STATE_STORE);
}

}  // namespace game
