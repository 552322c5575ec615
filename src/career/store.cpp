#include "career/store.h"

#include "controller/kelm.h"
#include "engine/scene/object.h"

namespace game {

void Store::ChangeState_Store() {}

void Store::DestroyStoreVehicles(bool /*keep*/) {}

void Store::SetStoreVehicleInfo(bool /*show*/) {}

void Store::UpdateWalker() {}

void Store::Step_Store() {}

void Store::DoKey_Store() {}

void Store::UpdateStore() {}

void Store::Exit() {
  if (ui.ui_store_back_b_go) ui.ui_store_back_b_go->SetActive(false);
  DestroyStoreVehicles(false);
}

void Store::ridesselect() {}

void Store::vehiclenextselect() {}

void Store::vehiclelastselect() {}

void Store::storebackselect() {}

}  // namespace game
