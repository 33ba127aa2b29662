/*
 * Feeds arbitrary bytes to the client's and the server's reading code and throws when a result
 * breaks a stated condition. Bytes that merely fail to decode are a normal outcome and end that
 * step quietly. The phone, the codecs and the server are each built at first use and then live on
 * from input to input; the server's constructor needs the codecs, and those need the phone's
 * settings. Most conditions are round trips: a value is read, written and read again, or the same
 * bytes are read in two ways, and the results must agree.
 */
#include "fuzz/targets.h"

#include <cstdlib>
#include <cstring>
#include <future>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "device/stand_in/phone.h"
#include "engine/engine.h"
#include "engine/files/credential_store.h"
#include "engine/files/file_system.h"
#include "protocol/codec.h"
#include "protocol/session.pb.h"
#include "protocol/user.pb.h"
#include "rules/block_codec.h"
#include "rules/constants.h"
#include "server/core/game_server.h"
#include "server/core/http_request.h"
#include "support/folders.h"
#include "util/audio_manager.h"
#include "util/build_settings.h"
#include "util/configuration.h"
#include "util/logger.h"
#include "util/process_state.h"
#include "util/system.h"

namespace fuzz {
namespace {

// Both arguments are evaluated before the check, even when the promise holds, so a message has to
// be valid to build in the good case too.
void Expect(bool promise, const std::string& broken) {
  if (!promise) throw std::logic_error(broken);
}

// A phone without a window, made once: loading it costs far more than one input.
struct Phone {
  // Declared first because the engine and the launch options below take its path: members are
  // built in order of declaration and destroyed in reverse, so the folder outlives them.
  support::ScratchFolder folder;
  engine::Engine engine{{.resource_root = support::BundleFolder(),
                         .writable_folder = folder.path(),
                         .offscreen = true,
                         .use_sound_card = false,
                         .device_clock = [] { return 1'804'651'200.0; }}};
  device::StandInPhone device{
      engine, {.platform = device::TargetPlatform::kAndroid}, std::make_unique<engine::MemoryCredentialStore>()};
  game::BuildSettings settings = game::BuildSettings::Read(device.quelt());
  game::LaunchOptions launch{.working_folder = folder.path()};
  game::System system{engine, device, settings, launch};
  game::Logger logger{engine, device, system};
  game::AudioMgr audio{engine};
  engine::MemoryCredentialStore credentials;

  static Phone& Get() {
    static Phone phone;
    return phone;
  }
};

// The client's and the server's codec, and one that leaves bodies plain, so that a fuzzer's bytes
// reach the messages and not only the cipher.
struct Codecs {
  protocol::Codec game;
  protocol::Codec plain{0, false};

  static const Codecs& Get() {
    // The seed and the switch come from the phone's settings, so the first call builds the phone
    // as well.
    static const Codecs codecs{{Phone::Get().settings.cipher_seed, Phone::Get().settings.SWITCH_ENC}};
    return codecs;
  }
};

// A body that does not decode is dropped. The log texts are built only to exercise the code that
// writes them, so their results are ignored.
void ReadBatch(const protocol::Codec& codec, std::string_view body) {
  pb::GS2CS batch;
  if (!codec.Decode(body, batch)) return;
  std::ignore = protocol::ToLogText(batch);
  for (const pb::GS2CS::Element& element : batch.gs2cs()) {
    const protocol::Message* message = protocol::Content(element);
    if (message == nullptr) continue;
    Expect(!protocol::NameOf(*message).empty(), "a message of the batch has no name");
    std::ignore = protocol::ToLogText(element);
  }
  pb::GS2CS again;
  // Compares the serialised forms of two parsed batches, not the input itself, since different
  // bytes can parse to the same batch.
  Expect(codec.Decode(codec.Encode(batch), again) && again.SerializeAsString() == batch.SerializeAsString(),
         "a batch does not survive its own encoding");
}

// One server on scratch data, and a player with a leader whose session a request may borrow.
struct Server {
  support::ScratchFolder folder;
  std::vector<std::string> faults;
  // Stands after the fault list because its callback keeps this object's address and appends to
  // that list.
  server::GameServer game{{.bundle = support::BundleFolder(),
                           .data_folder = folder.path(),
                           .clock = [] { return int64_t{1'804'651'200}; },
                           .seed = 1,
                           .password_rounds = 1,
                           .on_fault = [this](const std::string& fault) { faults.push_back(fault); }}};
  std::string user_id;
  std::string session;

  // Logs in with an empty envelope, keeps the user id and the token from the reply, and sends both
  // in the envelope that creates the leader. A missing id or a fault in either step ends
  // construction with an exception, so no input runs against a half-made player.
  Server() {
    pb::Login login;
    login.set_user("fuzz");
    login.set_password("a password");
    login.set_server_id(1);
    const pb::GS2CS logged_in = Ask(pb::C2GS(), login);
    for (const pb::GS2CS::Element& element : logged_in.gs2cs()) {
      if (!element.HasExtension(pb::login_ret)) continue;
      user_id = element.GetExtension(pb::login_ret).user_id();
      session = element.GetExtension(pb::login_ret).reconnect_token();
    }
    pb::C2GS envelope;
    envelope.set_uid(user_id);
    envelope.set_sid(session);
    pb::CreateLeader leader;
    leader.set_name("Fuzz");
    leader.set_mercenary_id(rules::kLeaderTemplateIds[0]);
    Ask(envelope, leader);
    if (user_id.empty() || !faults.empty()) throw std::runtime_error("the fuzzed server's player cannot log in");
  }

  // The envelope is taken by value, so the content set here does not reach the caller's copy.
  pb::GS2CS Ask(pb::C2GS envelope, const protocol::Message& request) {
    protocol::SetContent(envelope, request);
    pb::GS2CS batch;
    const auto reply = game.Answer(Codecs::Get().game.Encode(envelope));
    if (!reply || !Codecs::Get().game.Decode(*reply, batch)) throw std::logic_error("a request went unanswered");
    return batch;
  }

  // The list is emptied first, so that a fault counts against the input that caused it. Silence is
  // accepted only for a body that the game codec cannot decode; a reply must decode to a batch
  // with a time and at least one element.
  void Answer(std::string_view body) {
    faults.clear();
    const std::optional<std::string> reply = game.Answer(body);
    // The message is built even when there is no fault, and front() on an empty list is undefined,
    // hence the choice.
    Expect(faults.empty(), faults.empty() ? "" : "the server failed: " + faults.front());
    pb::C2GS request;
    if (!reply) return Expect(!Codecs::Get().game.Decode(body, request), "a request went unanswered");
    pb::GS2CS batch;
    Expect(Codecs::Get().game.Decode(*reply, batch) && batch.has_now() && batch.gs2cs_size() > 0,
           "the server's answer is no batch");
  }

  static Server& Get() {
    static Server server;
    return server;
  }
};

// What one connection makes of the bytes when they come in two pieces, split where given: each
// request whole, up to a refusal, if one came.
struct Framed {
  std::vector<server::HttpRequest> requests;
};

// A split equal to the length leaves the second piece empty, so all bytes come at once; a larger
// one would make substr throw.
Framed Frame(std::string_view bytes, size_t split) {
  Framed framed;
  server::HttpRequestReader reader;
  std::string waiting;
  for (const std::string_view piece : {bytes.substr(0, split), bytes.substr(split)}) {
    waiting += piece;
    for (;;) {
      // Feed answers how many bytes it used. The rest stays in waiting, to be completed by the
      // next piece or read as the next request.
      waiting.erase(0, reader.Feed(waiting));
      if (reader.state() == server::HttpRequestReader::State::kRefused) return framed;
      if (reader.state() != server::HttpRequestReader::State::kWhole) break;
      framed.requests.push_back(reader.Take());
      // Whatever follows a request that ends the connection is not read as another one.
      if (!framed.requests.back().keep_alive) return framed;
      // Each request gets a fresh reader, so a second one sent right behind the first is framed
      // from the bytes still waiting.
      reader = server::HttpRequestReader();
    }
  }
  return framed;
}

// The same requests taken. With more bytes at once the parser may see a fault sooner, or another
// one first (a bad chunk before an unknown coding), so a refusal may come earlier or with another
// status; but what either reading takes, the other takes too.
bool Same(const Framed& one, const Framed& other) {
  const auto same = [](const server::HttpRequest& a, const server::HttpRequest& b) {
    return a.method == b.method && a.path == b.path && a.body == b.body && a.keep_alive == b.keep_alive &&
           a.multipart == b.multipart;
  };
  return std::ranges::equal(one.requests, other.requests, same);
}

}  // namespace

void Replies(std::string_view bytes) {
  ReadBatch(Codecs::Get().plain, bytes);
  ReadBatch(Codecs::Get().game, bytes);
}

// Tries the bytes as they came. If they also parse as a plain message, that request is encoded and
// sent again, first with its own id and session and then with the logged-in player's in their
// place, which lets it act as that player.
void Requests(std::string_view bytes) {
  Server& server = Server::Get();
  server.Answer(bytes);
  pb::C2GS request;
  if (!request.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return;
  server.Answer(Codecs::Get().game.Encode(request));
  request.set_uid(server.user_id);
  request.set_sid(server.session);
  server.Answer(Codecs::Get().game.Encode(request));
}

void Http(std::string_view bytes) {
  // The first byte picks where the bytes are split.
  if (bytes.empty()) return;
  // Scales the first byte to a range from 0 to the number of bytes behind it, so the split cannot
  // pass the end. With 11 bytes in all, 0 gives 0, 128 gives 128 * 10 / 255 = 5, and 255 gives 10.
  const size_t split = static_cast<unsigned char>(bytes[0]) * (bytes.size() - 1) / 255;
  bytes.remove_prefix(1);
  const Framed framed = Frame(bytes, bytes.size());
  Expect(Same(framed, Frame(bytes, split)), "a request reads otherwise when its bytes come in two pieces");

  Server& server = Server::Get();
  const std::string& settings = Phone::Get().settings.dev_guest_password;
  for (const server::HttpRequest& request : framed.requests) {
    // The explicit length of 3 keeps the zero byte in the set; taken as a plain C string, the
    // literal would end before its first character.
    Expect(request.path.starts_with('/') &&
               request.path.find_first_of(std::string_view("\0\r\n", 3)) == std::string::npos,
           "a path that no route may see reached one");
    Expect(request.body.size() <= server::kLargestHttpBody, "a body beyond the limit was taken");
    server.faults.clear();
    // The get() below waits until the callback has set the answer, so the promise it holds by
    // reference is still alive at that point.
    std::promise<std::pair<int, std::string>> answer;
    server::AnswerHttp(server.game, request, "http://127.0.0.1:1/", "127.0.0.1", {},
                       [&answer](int status, std::string body) {
                         answer.set_value({status, std::move(body)});
                       });
    const auto [status, body] = answer.get_future().get();
    Expect(server.faults.empty() && status != 500,
           server.faults.empty() ? "a request failed" : server.faults.front());
    Expect(status == 200 || body.empty(), "a refusal carries a body");
    // An empty string is found in every text, so the search counts only when there is a password
    // to look for.
    Expect(settings.empty() || body.find(settings) == std::string::npos,
           "an answer gives the guest's password away");
  }
}

void MapPages(std::string_view bytes) {
  // A byte of switches and the page's first row, as the wire's int32 can carry it.
  if (bytes.size() < 1 + sizeof(int32_t)) return;
  const bool is_negative = (bytes[0] & 1) != 0;
  const bool is_ext = (bytes[0] & 2) != 0;
  int32_t y_offset = 0;
  // Copied rather than cast, as the bytes promise no alignment. Any value can come out, negative
  // ones included.
  std::memcpy(&y_offset, bytes.data() + 1, sizeof y_offset);
  bytes.remove_prefix(1 + sizeof y_offset);

  std::vector<rules::Block> read = rules::ReadBlockBytes(y_offset, bytes, is_negative, is_ext);
  for (const rules::Block& block : rules::ReadBlockText(bytes)) read.push_back(block);

  // Whatever a page can say, the mine's own pages must say again.
  rules::BlockMap map;
  for (const rules::Block& block : read) {
    // A negative row within the bounds passes the check below but stays out of the map, as does a
    // cell whose kind matches no BLOCK_TYPE.
    const bool fits = std::abs(block.cell.x) <= rules::kMaxBlockCoordinate && block.cell.y >= 0 &&
                      block.cell.y <= rules::kMaxBlockCoordinate;
    Expect(std::abs(block.cell.y) <= rules::kMaxBlockCoordinate &&
               std::abs(block.cell.x) <= rules::kMaxBlockCoordinate,
           "a cell lies outside the mine's bounds");
    const auto kind = rules::FromNumber<rules::BLOCK_TYPE>(block.kind);
    if (fits && kind) map.Set(block.cell, *kind);
  }
  // A set, so neither the order of the pages nor a repeated cell affects the comparison.
  std::set<rules::Block> again;
  for (const rules::BlockPage& page : rules::WriteBlockPages(map)) {
    for (const auto& [side, negative] : {std::pair{&page.negative, true}, std::pair{&page.positive, false}}) {
      for (const rules::Block& block : rules::ReadBlockBytes(page.y_offset, *side, negative, page.is_ext)) {
        // Column 0 travels on the side of the positive ones, and reads back on both.
        if (!(negative && block.cell.x == 0)) again.insert(block);
      }
    }
  }
  // The pages are held against what the map kept, not against the cells read, since some of those
  // were left out.
  const std::vector<rules::Block> known = map.blocks();
  Expect(again == std::set<rules::Block>(known.begin(), known.end()), "the pages do not carry the map");
  // Vectors are compared here, so the text form must keep the order of the cells too.
  Expect(rules::ReadBlockText(rules::WriteBlockText(known)) == known, "the text form does not carry the map");
}

void Settings(std::string_view bytes) {
  Phone& phone = Phone::Get();
  game::Configuration settings(phone.system, phone.launch, phone.logger, phone.audio, phone.credentials,
                               *phone.device.platform_sdk());
  const auto path = settings.GetConfigPath();
  // One load and one save. The first round may turn arbitrary input into whatever form Save
  // writes; the second starts from that form and must give it back byte for byte.
  const auto round = [&] {
    settings.Init();
    settings.Save();
    return engine::ReadFile(path).value_or("");
  };
  // Replaces any file that an earlier input left, as the phone is shared between inputs.
  Expect(engine::WriteFile(path, std::string(bytes)), "cannot write the settings file");
  const std::string saved = round();
  Expect(round() == saved, "the settings file changes when it is only loaded and saved");
}

}  // namespace fuzz
