/*
 * Looks up the pet dialogs' texts and fills in their places by hand instead of passing translated
 * patterns to printf, so a wrong place in a translation cannot read a missing argument.
 */
#include "ui/dialogs/PetTexts.h"

#include "services/LanguageUtil.h"
#include "ui/dialogs/PetHuntReward.h"

namespace PetTexts {

std::string text(const std::string& key) { return LanguageUtil::getInstance()->getLocalizedString(key); }

std::string format(const std::string& key, std::initializer_list<std::string> values)
{
    const std::string pattern = text(key);
    std::string out;
    auto next = values.begin();
    // Only the pattern is scanned, so a "%" inside a value stays as it is. "%d x %s" with "3" and
    // "Max" gives "3 x Max". A "%" at the very end is copied.
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        const char kind = pattern[i + 1];
        if (kind == '%') {
            out += '%';
        } else if (kind == 'd' || kind == 's') {
            if (next != values.end()) out += *next++;
        } else {
            // For an unknown kind only the "%" is written; the next turn handles the character
            // after it, so "%a" stays "%a".
            out += '%';
            continue;
        }
        ++i;
    }
    return out;
}

std::string rewardMessage(const PetHuntReward& reward)
{
    std::string message = text("hunt_done");
    const std::pair<const char*, int> prizes[] = {{"props_rainbow", reward.rainbow},
                                                  {"props_fireball", reward.fireball},
                                                  {"props_tank", reward.tank},
                                                  {"diamond", reward.diamonds}};
    for (const auto& [name, count] : prizes)
        if (count > 0) message += " " + text(name) + " x " + std::to_string(count);
    if (reward.empty()) message += text("gain_nothing");
    return message;
}

} // namespace PetTexts
