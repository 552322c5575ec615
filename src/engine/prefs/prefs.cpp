/*
 * Reads are answered from one map in memory, while a second map gathers what has changed since the
 * last commit. Set and Delete update both maps, and Commit hands the second to the writer, whose
 * thread puts it on the disk. With an empty path there is no writer, and the same calls work on
 * memory alone.
 */
#include "engine/prefs/prefs.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/prefs/prefs_writer.h"
#include "engine/prefs/save_file.h"

namespace engine {
namespace {

// The held type must match exactly: with 3 stored as an int, GetFloat gives its fallback, not 3.0.
// Fallback is a type of its own so that a string_view is made into a string only when it is
// needed.
template <class T, class Fallback>
T Read(const PrefsValues& values, std::string_view key, Fallback fallback) {
  const auto found = values.find(key);
  if (found == values.end()) return T(fallback);
  const T* held = std::get_if<T>(&found->second);
  return held != nullptr ? *held : T(fallback);
}

}  // namespace

struct Prefs::State {
  PrefsValues values;
  PrefsChanges changed;                 // since the last commit
  std::unique_ptr<PrefsWriter> writer;  // none when kept in memory
};

Prefs::Prefs(const std::filesystem::path& file) : state_(std::make_unique<State>()) {
  if (file.empty()) return;
  state_->writer = std::make_unique<PrefsWriter>(file);
  state_->values = state_->writer->TakeLoaded();
}

// Commit only queues the changes; the wait comes from the writer's destructor, which runs as
// state_ is destroyed.
Prefs::~Prefs() {
  Commit();
}

int Prefs::GetInt(std::string_view key, int fallback) const {
  return Read<int>(state_->values, key, fallback);
}

float Prefs::GetFloat(std::string_view key, float fallback) const {
  return Read<float>(state_->values, key, fallback);
}

std::string Prefs::GetString(std::string_view key, std::string_view fallback) const {
  return Read<std::string>(state_->values, key, fallback);
}

std::optional<Prefs::Value> Prefs::Get(std::string_view key) const {
  const auto found = state_->values.find(key);
  if (found == state_->values.end()) return std::nullopt;
  return found->second;
}

void Prefs::Set(std::string_view key, Value value) {
  // SQLite stores a NaN as NULL, which the table refuses: one such write would stop every later commit.
  if (const float* number = std::get_if<float>(&value); number != nullptr && !std::isfinite(*number)) {
    log::Warning("not saving {}: {} is not a number that can be kept", key, *number);
    return;
  }
  // The game sets much of its progress every frame; only a change goes to the disk.
  const auto found = state_->values.find(key);
  // The type counts as well: an int 1 set over a float 1 is a change.
  if (found != state_->values.end() && found->second == value) return;
  state_->changed.insert_or_assign(std::string{key}, value);
  state_->values.insert_or_assign(std::string{key}, std::move(value));
}

void Prefs::Delete(std::string_view key) {
  const auto found = state_->values.find(key);
  if (found == state_->values.end()) return;
  state_->values.erase(found);
  // The empty value marks a deletion, and replaces any value set since the last commit.
  state_->changed.insert_or_assign(std::string{key}, std::nullopt);
}

void Prefs::Commit() {
  // Called even when nothing has changed, since that makes the writer retry a batch that failed.
  if (state_->writer) state_->writer->Commit(std::move(state_->changed));
  // A moved-from map has no promised contents, and without a writer nothing else empties this one.
  state_->changed.clear();
}

bool Prefs::Flush() {
  Commit();
  return state_->writer ? state_->writer->Wait() : true;
}

}  // namespace engine
