#pragma once

#include "protocol/codec.h"
#include "server/core/game_server.h"
#include "server/core/http_server.h"
#include "support/folders.h"

namespace rig {

// A standalone server on loopback over a scratch folder of its own, with the bundle's data and its
// real clock, and the codec that its peers speak: for those who post to it by hand, as any peer would.
struct StandaloneServer {
  explicit StandaloneServer(int password_rounds);

  support::ScratchFolder folder;
  server::GameServer game;
  server::HttpServer http;
  protocol::Codec codec;
};

}  // namespace rig
