#pragma once

#include <string>
#include <vector>

struct LevelData;

/// The rules a stage's level must keep, checked by placing it on a real field of its mode: every bubble in a
/// cell of its row, no two in one cell, each animal over the save bubbles of its whole shape and every save
/// bubble under an animal, one monkey on a wheel, and nothing hanging from nothing.
namespace StageRules {

/// What the level breaks, one plain line each; empty when it keeps every rule.
std::vector<std::string> problems(const LevelData& level);

} // namespace StageRules
