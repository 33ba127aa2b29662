#pragma once

#include "bake/tables/sheet.h"

// The bulk of the tables. Each generator adds rows and fills blank cells; none changes what was written by hand.
namespace bake {

// Experience, the price of forging luck, and each mercenary's strength and worth.
void GenerateGrowth(Book& book);

// Descriptions that quote numbers, composed from those numbers so that tuning cannot make them lie.
void GenerateDescriptions(Book& book);

// Income rows, mazes, their events and monsters, and the fights of the mine.
void GenerateWorld(Book& book);

}  // namespace bake
