#pragma once

#include <memory>

namespace game {

struct Services;

// Every logic module of one client. Their headers are left to whoever uses them, so that a change
// to one feature rebuilds little.
struct Mirrors {
  explicit Mirrors(Services& services);
  // The mirrors keep references to one another and to these slots, so the whole stays where it was made.
  Mirrors(const Mirrors&) = delete;
  Mirrors& operator=(const Mirrors&) = delete;
  ~Mirrors();

  std::unique_ptr<class Achievement> achievement;
  std::unique_ptr<class Adventure> adventure;
  std::unique_ptr<class Arena> arena;
  std::unique_ptr<class Bag> bag;
  std::unique_ptr<class Bbs> bbs;
  std::unique_ptr<class Carnival> carnival;
  std::unique_ptr<class CheckIn> check_in;
  std::unique_ptr<class DestinyWeapon> destiny_weapon;
  std::unique_ptr<class GameConfig> game_config;
  std::unique_ptr<class Ladder> ladder;
  std::unique_ptr<class Login> login;
  std::unique_ptr<class Mail> mail;
  std::unique_ptr<class Merchant> merchant;
  std::unique_ptr<class Mining> mining;
  std::unique_ptr<class Notice> notice;
  std::unique_ptr<class Payment> payment;
  std::unique_ptr<class Quest> quest;
  std::unique_ptr<class Resource> resource;
  std::unique_ptr<class Reward> reward;
  std::unique_ptr<class Social> social;
  std::unique_ptr<class Store> store;
  std::unique_ptr<class Temple> temple;
  std::unique_ptr<class Troop> troop;
  std::unique_ptr<class User> user;
  std::unique_ptr<class Vip> vip;
};

}  // namespace game
