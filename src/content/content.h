#pragma once

#include <filesystem>

#include "catalogs/vocabulary.h"

// All that the game looks and sounds like: the resources that it loads by path, and the scene that it starts with.
namespace content {

using namespace game;

// Makes every resource known. Nothing is built until it is used.
void AddResources(Resources& resources, const std::filesystem::path& assets);

// The parts of AddResources(), one a folder.
void AddPictures(Resources& resources, const std::filesystem::path& assets);
void AddSurfaces(Resources& resources);
void AddModels(Resources& resources);
void AddSounds(Resources& resources);

}  // namespace content
