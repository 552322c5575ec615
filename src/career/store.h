#pragma once

#include <array>

#include "catalogs/vocabulary.h"

namespace game {

class kelm;

// The truck store, walked through on foot.
class Store {
 public:
  struct Ui {
    std::array<Handle<Button>, 3> store_button_bar;  // 0 the farm, 2 the garage
    Handle<Button> ui_store_vehicle_next_b, ui_store_vehicle_last_b, ui_store_back_b;
    Handle<Object> ui_store_back_b_go;
  };

  explicit Store(kelm& k) : kelm_(k) {}

  Ui ui;
  std::array<std::array<int, 3>, 5> vehicle_owned{};  // [c][i]: 1 when bought
  std::array<Clip, 4> footfall;

  void ChangeState_Store();
  void DestroyStoreVehicles(bool keep);
  void SetStoreVehicleInfo(bool show);
  void UpdateWalker();
  void Step_Store();
  void DoKey_Store();
  void UpdateStore();
  // Leaving the store.
  void Exit();

  void ridesselect();
  void vehiclenextselect();
  void vehiclelastselect();
  void storebackselect();

 private:
  kelm& kelm_;
};

}  // namespace game
