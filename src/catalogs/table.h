#pragma once

// The shapes of the game's constant tables, and the steps that gather them from their rows at compile time.

#include <array>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>

#include "catalogs/vocabulary.h"

namespace game {

namespace catalog_rows {

inline constexpr std::size_t kTruckClasses = 5;
inline constexpr std::size_t kTrucksPerClass = 3;

// Not constexpr: a table whose rows are out of place, or too many for their list, stops the build where it reaches
// this. Nothing reaches it at run time, where the tables are already built.
[[noreturn]] inline void RowOutOfPlace() {
  std::abort();
}

}  // namespace catalog_rows

// A constant list of at most `Capacity` items, for table rows whose length differs from entry to entry (the axles of a
// truck, its exhaust emitters, the start slots of a venue). size() is the row length that readers loop over.
template <typename T, std::size_t Capacity>
class FixedList {
 public:
  constexpr FixedList() = default;
  constexpr FixedList(std::initializer_list<T> items) {
    for (const T& item : items) push_back(item);
  }

  constexpr void push_back(const T& item) {
    if (size_ == Capacity) catalog_rows::RowOutOfPlace();
    items_[size_++] = item;
  }

  constexpr std::size_t size() const { return size_; }
  constexpr bool empty() const { return size_ == 0; }
  static constexpr std::size_t capacity() { return Capacity; }

  constexpr const T& operator[](std::size_t index) const { return items_[index]; }
  constexpr const T* begin() const { return items_; }
  constexpr const T* end() const { return items_ + size_; }

  friend constexpr bool operator==(const FixedList& a, const FixedList& b) {
    if (a.size_ != b.size_) return false;
    for (std::size_t n = 0; n < a.size_; ++n) {
      if (!(a.items_[n] == b.items_[n])) return false;
    }
    return true;
  }

 private:
  T items_[Capacity]{};
  std::size_t size_ = 0;
};

template <typename T, std::size_t Rows, std::size_t Columns>
using Grid = std::array<std::array<T, Columns>, Rows>;

// One entry per truck, indexed [c][i]: five classes of three trucks.
template <typename T>
using PerTruck = Grid<T, catalog_rows::kTruckClasses, catalog_rows::kTrucksPerClass>;

// One entry per axle of a truck, front axle first: two axles, or three.
template <typename T>
using PerAxle = FixedList<T, 3>;

// One entry per side of an axle; side 0 has the positive x offset.
template <typename T>
using PerSide = std::array<T, 2>;

// One entry per ballast weight: 0 front, 1 rear.
template <typename T>
using PerBallast = std::array<T, 2>;

// One entry per engine type 1..6; entry 0 is empty and no truck selects it.
template <typename T>
using PerEngineType = std::array<T, 7>;

// One list of seven clips per engine sound set (engine type - 1), in the order of the truck's sound slots.
template <typename T>
using PerSoundSet = std::array<std::array<T, 7>, 6>;

namespace catalog_rows {

// Gathers one column of a table of rows, each keyed by its own index, into a list of `Count` entries. The keys must
// ascend; entries that no row names keep their default value.
template <std::size_t Count, typename Row, std::size_t N, typename T>
constexpr std::array<T, Count> ByIndex(const std::array<Row, N>& rows, int Row::*key, T Row::*column) {
  std::array<T, Count> table{};
  int previous = -1;
  for (const Row& row : rows) {
    const int index = row.*key;
    if (index <= previous || index >= static_cast<int>(Count)) RowOutOfPlace();
    table[static_cast<std::size_t>(index)] = row.*column;
    previous = index;
  }
  return table;
}

// Gathers one column of a table of rows keyed by (row, column) into a grid; the rows must fill it in reading order.
template <std::size_t Rows, std::size_t Columns, typename Row, std::size_t N, typename T>
constexpr Grid<T, Rows, Columns> ByCell(const std::array<Row, N>& rows, int Row::*row_key, int Row::*column_key,
                                        T Row::*column) {
  static_assert(N == Rows * Columns, "one row for every cell");
  Grid<T, Rows, Columns> table{};
  for (std::size_t n = 0; n < N; ++n) {
    const Row& row = rows[n];
    const auto r = static_cast<std::size_t>(row.*row_key);
    const auto k = static_cast<std::size_t>(row.*column_key);
    if (r * Columns + k != n) RowOutOfPlace();
    table[r][k] = row.*column;
  }
  return table;
}

// Gathers one column of a table of truck rows, (0, 0) to (4, 2), into a [c][i] table.
template <typename Row, std::size_t N, typename T>
constexpr PerTruck<T> ByTruck(const std::array<Row, N>& rows, T Row::*column) {
  return ByCell<kTruckClasses, kTrucksPerClass>(rows, &Row::c, &Row::i, column);
}

// Gathers one column of a table of axle rows, in the order truck by truck and front axle first, into a [c][i][axle]
// table.
template <typename Row, std::size_t N, typename T>
constexpr PerTruck<PerAxle<T>> ByAxle(const std::array<Row, N>& rows, T Row::*column) {
  PerTruck<PerAxle<T>> table{};
  int previous_truck = -1;
  for (const Row& row : rows) {
    const int truck = row.c * static_cast<int>(kTrucksPerClass) + row.i;
    PerAxle<T>& axles = table[static_cast<std::size_t>(row.c)][static_cast<std::size_t>(row.i)];
    if (truck < previous_truck || row.axle != static_cast<int>(axles.size())) RowOutOfPlace();
    axles.push_back(row.*column);
    previous_truck = truck;
  }
  return table;
}

// A [c][i] table that holds the same value for every truck.
template <typename T>
constexpr PerTruck<T> EveryTruck(const T& value) {
  PerTruck<T> table{};
  for (auto& trucks : table) trucks.fill(value);
  return table;
}

}  // namespace catalog_rows

}  // namespace game
