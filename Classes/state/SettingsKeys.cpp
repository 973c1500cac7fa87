#include "state/SettingsKeys.h"

#include <algorithm>
#include <cstring>

namespace {

SettingsKey intKey(const char* name, int value = 0) { return {name, SettingsKey::type_int, value, ""}; }
SettingsKey boolKey(const char* name, bool value = false) { return {name, SettingsKey::type_bool, value ? 1 : 0, ""}; }
SettingsKey stringKey(const char* name, const char* value = "") { return {name, SettingsKey::type_string, 0, value}; }

const int kPowerCap = 5;

std::vector<SettingsKey> buildTable()
{
    std::vector<SettingsKey> keys = {
        intKey("KEY1001", 10),         // diamonds owned, never below 0
        intKey("KEY1002", kPowerCap),  // current power: a fresh install starts full
        intKey("KEY1003"),             // time of the last power regeneration step, seconds since the epoch
        intKey("KEY1004", kPowerCap),  // power cap
        intKey("KEY1005"),             // day counter of the VIP daily gift, 0 to 6
        intKey("KEY1007"),             // rainbow props owned
        intKey("KEY1008"),             // fireball props owned
        intKey("KEY1009"),             // energy tank props owned
        intKey("KEY1010"),             // level of character 1 (0 reads as 1)
        intKey("KEY1011"),             // level of character 2 (0 reads as 1)
        intKey("KEY1012"),             // level of character 0 (0 reads as 1)
        intKey("KEY1013"),             // launcher upgrade level
        intKey("KEY1014"),             // unlock status of character 1
        intKey("KEY1015"),             // unlock status of character 2
        intKey("KEY1016"),             // unlock status of character 0
        intKey("KEY1017"),             // character used last
        intKey("KEY1018"),             // cards of pet "p1" (type 0)
        intKey("KEY1019"),             // cards of pet "p2" (type 3)
        intKey("KEY1020"),             // cards of pet "p3" (type 2)
        intKey("KEY1021"),             // cards of pet "p4" (type 1)
        intKey("KEY1022"),             // cards of pet "p5" (type 4)
        intKey("KEY1023"),             // aim line upgrade level
        intKey("KEY1024"),             // step of the first-game launcher tutorial, 0 to 3
        boolKey("KEY2000", true),      // music on
        boolKey("KEY2001", true),      // sound effects on
        boolKey("KEY2004"),            // a diamond pack was taken in the diamond dialog
        boolKey("KEY2005"),            // first-pet tutorial pending
        boolKey("KEY2006"),            // pet-upgrade tutorial pending
        boolKey("KEY2007"),            // pet-skill tutorial of the bottom bar done
        boolKey("KEY2008"),            // in-game tutorial 13 shown
        boolKey("KEY2009"),            // shoot-bubble tutorial done
        boolKey("KEY2010"),            // new-player pack on the world map taken
        boolKey("KEY2011"),            // skip the home screen's opening video
        boolKey("KEY2012"),            // launcher-upgrade tutorial done
        boolKey("KEY2013"),            // follow-up tip of the first tutorial dialog shown
        boolKey("KEY2014"),            // the pet page's hunt tip shown
        boolKey("KEY2015"),            // one-time bubble of the launcher tutorial handed out
        boolKey("KEY2016"),            // time-mode tutorial done
        boolKey("KEY2017"),            // one-time special bubble of the launcher tutorial handed out
        boolKey("KEY2018"),            // cutting-phase tutorial done
        boolKey("KEY2019"),            // first guide on the world map shown
        boolKey("KEY2020"),            // pet-upgrade guide on the world map shown
        boolKey("KEY2021"),            // character-upgrade hint of stage index 16 (and the pet dialog's upgrade guide)
        boolKey("KEY2022"),            // character-upgrade hint of stage index 23 shown
        boolKey("KEY2023"),            // character-upgrade hint of stage index 30 shown
        boolKey("KEY2024"),            // character-upgrade hint of stage index 38 shown
        boolKey("KEY2025"),            // character-upgrade hint of stage index 52 shown
        boolKey("KEY2026"),            // the pet dialog's guided step is running
        boolKey("KEY2030"),            // colour-blind mode: bubbles show their colour's symbol
        stringKey("KEY5000", "1.0.0"), // application version recorded at first run
        stringKey("KEY5001"),          // device id recorded at first run
        stringKey("KEY5002", "1970-01-01"), // date of the last check-in
        stringKey("KEY5003"),               // saved stage progress (JSON text)
        stringKey("KEY5004"),               // saved pets (JSON text)
        stringKey("KEY5005"),               // UTC date the check-in reward was last collected
        stringKey("KEY5006"),               // server date the VIP daily gift was last collected
        stringKey("KEY5007"),               // time of the last lottery-wheel spin
        intKey("KEY5008"),                  // VIP level
        boolKey("KEY5009"),                 // the VIP dialog was opened during this run
    };
    // The win gift of one stage has been offered (only some of these stages have a gift).
    static const char* const winGifts[] = {"KEY5010", "KEY5011", "KEY5012", "KEY5013", "KEY5014",
                                           "KEY5015", "KEY5016", "KEY5017", "KEY5018", "KEY5019",
                                           "KEY5020", "KEY5021", "KEY5022", "KEY5023", "KEY5024"};
    for (const char* name : winGifts) keys.push_back(boolKey(name));
    keys.push_back(boolKey("KEY5027")); // every stage may be started regardless of its lock
    return keys;
}

bool nameLess(const SettingsKey& k, const std::string& name) { return std::strcmp(k.name, name.c_str()) < 0; }

} // namespace

const std::vector<SettingsKey>& SettingsKeys::all()
{
    static const std::vector<SettingsKey> table = buildTable();
    return table;
}

const SettingsKey* SettingsKeys::find(const std::string& name)
{
    const auto& table = all();
    auto it = std::lower_bound(table.begin(), table.end(), name, nameLess);
    if (it == table.end() || name != it->name) return nullptr;
    return &*it;
}
