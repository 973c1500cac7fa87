#include "InGame/LevelData.h"

#include <cstdlib>

int LevelData::usedColors() const
{
    // A count outside the palette would divide by zero or read past it.
    return randomColors >= 1 && randomColors <= PALETTE_SIZE ? randomColors : PALETTE_SIZE;
}

int LevelData::getColor(int index) const
{
    if (index < 0) index = static_cast<int>(lrand48());
    return palette[index % usedColors()];
}

int LevelData::getRandomColor() const { return palette[lrand48() % usedColors()]; }

std::unique_ptr<LevelData> LevelData::copy() const { return std::make_unique<LevelData>(*this); }
