#pragma once

#include <initializer_list>
#include <string>

struct PetHuntReward;

/// The pet dialogs' texts from the language files.
namespace PetTexts {

/// The text of a key in the current language.
std::string text(const std::string& key);
/// The text of a key with each "%d" or "%s" in turn replaced by the next value ("%%" is one "%"); a text with
/// more or fewer places than values keeps the extra places empty or drops the extra values, never misreads them.
std::string format(const std::string& key, std::initializer_list<std::string> values);
/// The message of a collected hunt: "hunt_done", then each prize with its count, or "gain_nothing".
std::string rewardMessage(const PetHuntReward& reward);

} // namespace PetTexts
