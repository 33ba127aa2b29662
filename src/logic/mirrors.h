#pragma once

#include <memory>

namespace game {

struct Services;

// Every logic module of one client. Their headers are left to whoever uses them, so that a change
// to one feature rebuilds little.
struct Mirrors {
  explicit Mirrors(Services& services);
  ~Mirrors();

  std::unique_ptr<class Bbs> bbs;
  std::unique_ptr<class Carnival> carnival;
  std::unique_ptr<class CheckIn> check_in;
  std::unique_ptr<class GameConfig> game_config;
  std::unique_ptr<class Login> login;
  std::unique_ptr<class Mail> mail;
  std::unique_ptr<class Merchant> merchant;
  std::unique_ptr<class Notice> notice;
  std::unique_ptr<class Payment> payment;
  std::unique_ptr<class Quest> quest;
  std::unique_ptr<class Social> social;
  std::unique_ptr<class Vip> vip;
};

}  // namespace game
