#pragma once

#include "rules/constants.h"

namespace rules {

// The four properties of a mercenary, an artifact or a whole troop. Any of them may be negative.
struct Properties {
  int speed = 0;
  int defense = 0;
  int dodge = 0;
  int authority = 0;

  int& operator[](PROPERTY_TYPE type) { return this->*MemberOf(type); }
  int operator[](PROPERTY_TYPE type) const { return this->*MemberOf(type); }

  Properties& operator+=(const Properties& other) {
    speed += other.speed;
    defense += other.defense;
    dodge += other.dodge;
    authority += other.authority;
    return *this;
  }

  bool operator==(const Properties&) const = default;

 private:
  static constexpr int Properties::*MemberOf(PROPERTY_TYPE type) {
    switch (type) {
      case PROPERTY_TYPE::speed: return &Properties::speed;
      case PROPERTY_TYPE::defense: return &Properties::defense;
      case PROPERTY_TYPE::dodge: return &Properties::dodge;
      case PROPERTY_TYPE::authority: break;
    }
    return &Properties::authority;
  }
};

}  // namespace rules
